"""The fridge's objects and the ingredients' places on the table.

Each ingredient is drawn in its own box (w x h px, origin top-left).  From one drawing come
up to three sprites of the same canvas, so that a place that switches its sprite keeps its
size: the object as it stands in the fridge, its silhouette place on the table (lavender,
dashed rim) and the placed look (the object on a mint "done" glow).
"""

from style import (GHOST_EDGE, GHOST_FILL, GLOW_DONE, INK, LINE, TONES, Sprite, base, circle,
                   ellipse, fmt, light, poly, rrect, shade, star)

PAD_X, PAD_TOP, PAD_BOTTOM = 8, 8, 16   # room round the box for outline and ground ellipse


class Ingredient:
    def __init__(self, w, h, parts, draw):
        self.w, self.h = w, h
        self.parts = parts      # function -> list of path data: the outer silhouette
        self.draw = draw        # function(sp): the full drawing in box coordinates


def _canvas(name, ing):
    return Sprite(name, ing.w + 2 * PAD_X, ing.h + PAD_TOP + PAD_BOTTOM)


def _ground(sp, ing, colour, opacity):
    cx, cy = PAD_X + ing.w / 2, PAD_TOP + ing.h + 2
    sp.fill(ellipse(cx, cy, ing.w * 0.52, 9), colour, opacity)


def object_sprite(name, ing):
    sp = _canvas(name, ing)
    _ground(sp, ing, INK, 0.18)
    sp.begin_group("translate(%s,%s)" % (PAD_X, PAD_TOP))
    ing.draw(sp)
    sp.end()
    return sp


def placed_sprite(name, ing):
    sp = _canvas(name, ing)
    cx, cy = PAD_X + ing.w / 2, PAD_TOP + ing.h + 2
    sp.fill(ellipse(cx, cy, ing.w * 0.62, 13), GLOW_DONE)
    sp.line(ellipse(cx, cy, ing.w * 0.62, 13), TONES["mint"][2], 4)
    sp.begin_group("translate(%s,%s)" % (PAD_X, PAD_TOP))
    ing.draw(sp)
    sp.end()
    return sp


def silhouette_sprite(name, ing):
    """The waiting place: the union of the object's outer parts, flat, with a dashed rim.

    The rim is a wide dashed stroke of every part drawn first and covered by the fills, so
    only its outer half shows and the inner seams between parts vanish.
    """
    sp = _canvas(name, ing)
    cx, cy = PAD_X + ing.w / 2, PAD_TOP + ing.h + 2
    sp.fill(ellipse(cx, cy, ing.w * 0.58, 11), GHOST_FILL, 0.8)
    sp.begin_group("translate(%s,%s)" % (PAD_X, PAD_TOP))
    draw_ghost(sp, ing.parts())
    sp.end()
    return sp


def draw_ghost(sp, parts):
    """Flat lavender-grey parts with one dashed rim round their union."""
    for d in parts:
        sp.line(d, GHOST_EDGE, 2 * LINE, dash="13 9", cap="butt")
    for d in parts:
        sp.fill(d, GHOST_FILL)


# ---- the drawings ----------------------------------------------------------------------

def _flour_bag():
    return ("M8,22 L16,6 L26,16 L36,4 L46,16 L56,4 L66,16 L76,6 L80,22 "
            "C88,50 86,84 80,100 C60,106 26,106 6,100 C0,84 0,50 8,22 Z")


def wheat(sp, x, y, s, colour):
    k = s / 40.0
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (fmt(x), fmt(y + 30 * k), fmt(x + 2 * k), fmt(y + 14 * k),
                                            fmt(x), fmt(y + 4 * k), fmt(x), fmt(y - 8 * k)), INK, 4)
    for i in range(3):
        yy = y + (i * 9 - 4) * k
        for side in (-1, 1):
            sp.fill(ellipse(x + side * 6 * k, yy, 5 * k, 8 * k), colour)
            sp.line(ellipse(x + side * 6 * k, yy, 5 * k, 8 * k), INK, 3)
    sp.fill(ellipse(x, y - 12 * k, 4.5 * k, 7 * k), colour)
    sp.line(ellipse(x, y - 12 * k, 4.5 * k, 7 * k), INK, 3)


def draw_flour(sp):
    bag = _flour_bag()
    sp.shape(bag, "cream", band=9, gloss="M14,30 C12,50 12,70 16,88 L22,88 C18,70 18,50 22,30 Z")
    sp.line("M10,24 C30,30 58,30 78,24", TONES["cream"][2], 4)
    label = rrect(18, 42, 52, 46, 14)
    sp.shape(label, "sky", band=5)
    wheat(sp, 44, 66, 34, TONES["lemon"][0])
    sp.outline(bag)


FLOUR = Ingredient(86, 104, lambda: [_flour_bag()], draw_flour)


def _powder_tin():
    return [rrect(4, 14, 62, 76, 14), rrect(0, 2, 70, 20, 9)]


def draw_baking_powder(sp):
    body, lid = _powder_tin()
    sp.shape(body, "lavender", band=8, gloss=rrect(10, 26, 8, 52, 4))
    powder_label(sp)
    sp.shape(lid, "sky", band=5, gloss=rrect(8, 6, 30, 5, 2.5))


def powder_label(sp, dy=0):
    """The baking powder's label: a little cake puffing up, which is what baking powder does."""
    label = rrect(11, 34 + dy, 48, 40, 12)
    sp.flat(label, TONES["cream"][0])
    sp.shape("M20,%s L22,%s L48,%s L50,%s Z" % (66 + dy, 54 + dy, 54 + dy, 66 + dy), "waffle", band=3)
    sp.shape("M19,%s C19,%s 51,%s 51,%s Z" % (55 + dy, 40 + dy, 40 + dy, 55 + dy), "pink", band=4)
    for x, y in ((28, 44), (40, 46), (34, 40)):
        sp.fill(circle(x, y + dy, 2.6), TONES["lemon"][0])


BAKING_POWDER = Ingredient(70, 90, _powder_tin, draw_baking_powder)


def _jug_parts():
    body = ("M14,14 L66,14 C70,40 76,70 72,92 C70,100 64,104 56,104 L22,104 C14,104 8,100 8,92 "
            "C6,70 10,40 14,14 Z")
    rim = rrect(6, 4, 70, 16, 8)
    spout = "M8,6 L-2,0 L10,18 Z"
    handle = "M68,30 C94,30 94,76 70,80 L70,68 C82,64 82,42 68,42 Z"
    return [handle, body, rim, spout]


def draw_water_jug(sp):
    handle, body, rim, spout = _jug_parts()
    sp.shape(handle, "sky", band=5)
    sp.fill(body, "#eaf6ff")
    sp.begin_clip(body)
    sp.shape("M0,44 C20,38 40,50 80,40 L80,110 L0,110 Z", "sky", band=8, outline=False)
    sp.line("M0,44 C20,38 40,50 80,40", "#ffffff", 4, 0.8)
    sp.fill("M16,22 L24,22 L20,92 L13,92 Z", "#ffffff", 0.7)
    sp.end()
    sp.outline(body)
    sp.shape(spout, "steel", band=2)
    sp.shape(rim, "steel", band=4)
    for x, y in ((40, 66), (52, 80), (32, 84)):
        sp.line(circle(x, y, 4), "#ffffff", 3, 0.8)


WATER_JUG = Ingredient(86, 104, _jug_parts, draw_water_jug)


def _cream_parts():
    return [rrect(4, 34, 50, 76, 12), rrect(10, 20, 38, 18, 6), "M22,2 L36,2 L38,22 L20,22 Z"]


def draw_cream(sp):
    can, cap, nozzle = _cream_parts()
    sp.shape(can, "pink", band=8, gloss=rrect(10, 44, 7, 56, 3.5))
    sp.shape(nozzle, "white", band=3)
    sp.shape(cap, "white", band=4)
    # a fluffy cloud of whipped cream with a cherry on it
    cloud = ("M12,86 C6,86 6,74 14,74 C14,64 26,62 30,68 C34,60 46,64 44,74 C52,74 52,86 46,86 Z")
    sp.shape(cloud, "white", band=3, width=4)
    sp.line("M30,64 C30,56 34,52 38,50", INK, 3)
    sp.shape(circle(30, 62, 6), "red", band=2, width=4)


CREAM = Ingredient(58, 110, _cream_parts, draw_cream)


def egg_shape():
    return "M30,2 C48,2 60,34 60,52 C60,68 47,76 30,76 C13,76 0,68 0,52 C0,34 12,2 30,2 Z"


def draw_egg(sp):
    egg = egg_shape()
    sp.shape(egg, "cream", band=8, gloss="M14,30 C16,18 22,12 26,12 C22,20 19,28 18,38 Z")
    for x, y in ((38, 30), (44, 48), (30, 58), (20, 50)):
        sp.fill(circle(x, y, 2.4), TONES["waffle"][1])


EGG = Ingredient(60, 78, lambda: [egg_shape()], draw_egg)


def _yogurt_parts():
    return ["M2,14 L70,14 L60,84 C58,88 56,88 52,88 L20,88 C16,88 14,88 12,84 Z",
            rrect(0, 4, 72, 14, 6)]


def strawberry(sp, x, y, s):
    k = s / 40.0
    berry = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        fmt(x), fmt(y + 20 * k), fmt(x - 20 * k), fmt(y + 6 * k), fmt(x - 18 * k), fmt(y - 14 * k),
        fmt(x), fmt(y - 12 * k), fmt(x + 18 * k), fmt(y - 14 * k), fmt(x + 20 * k), fmt(y + 6 * k),
        fmt(x), fmt(y + 20 * k)))
    sp.shape(berry, "red", band=4 * k)
    for dx, dy in ((-7, -3), (6, -4), (0, 5), (-4, 10), (5, 9)):
        sp.fill(ellipse(x + dx * k, y + dy * k, 1.6 * k, 2.4 * k), TONES["lemon"][1])
    leaf = poly([(x - 10 * k, y - 14 * k), (x - 4 * k, y - 18 * k), (x, y - 24 * k), (x + 4 * k, y - 18 * k),
                 (x + 10 * k, y - 14 * k), (x, y - 10 * k)])
    sp.shape(leaf, "green", band=2)


def draw_yogurt(sp):
    cup, lid = _yogurt_parts()
    sp.shape(cup, "white", band=8, gloss="M10,22 L18,22 L22,76 L16,76 Z")
    sp.band_inside(cup, "M0,30 L80,30 L80,42 L0,42 Z", TONES["pink"][1])
    strawberry(sp, 37, 60, 28)
    sp.shape(lid, "pink", band=4, gloss=rrect(8, 7, 24, 4, 2))


YOGURT = Ingredient(72, 88, _yogurt_parts, draw_yogurt)


def _milk_parts():
    return ["M4,36 L34,8 L64,36 L64,104 C64,108 62,110 58,110 L10,110 C6,110 4,108 4,104 Z",
            rrect(24, 0, 20, 14, 4)]


def draw_milk(sp):
    carton, top = _milk_parts()
    sp.shape(carton, "white", band=8, gloss="M10,44 L17,44 L17,98 L10,98 Z")
    sp.fill("M4,36 L34,8 L64,36 Z", TONES["sky"][1])
    sp.line("M4,36 L64,36", INK, 4)
    sp.band_inside(carton, "M0,74 C20,68 44,80 70,70 L70,114 L0,114 Z", TONES["sky"][0])
    drop = "M34,46 C40,56 46,62 46,68 C46,75 40,80 34,80 C28,80 22,75 22,68 C22,62 28,56 34,46 Z"
    sp.shape(drop, "white", band=3)
    sp.fill(circle(29, 68, 3), TONES["sky"][1])
    sp.shape(top, "sky", band=3)


MILK = Ingredient(68, 110, _milk_parts, draw_milk)


def _plate_parts():
    return [ellipse(55, 56, 55, 16), circle(36, 36, 18), circle(62, 30, 20), circle(82, 40, 14)]


def draw_fruit_plate(sp):
    plate = ellipse(55, 56, 55, 16)
    sp.shape(plate, "white", band=5)
    sp.line(ellipse(55, 54, 40, 9), TONES["sky"][1], 4)
    # orange slice, grapes, strawberry
    sp.shape(circle(62, 30, 20), "peach", band=4)
    sp.fill(circle(62, 30, 14), TONES["lemon"][1])
    for i in range(6):
        import math
        a = math.radians(i * 60)
        sp.line("M62,30 L%s,%s" % (fmt(62 + 13 * math.cos(a)), fmt(30 + 13 * math.sin(a))),
                TONES["peach"][0], 2.5)
    for x, y in ((30, 40), (42, 40), (36, 30), (26, 30), (32, 20)):
        sp.shape(circle(x, y, 7.5), "lavender", band=2.5)
    sp.line("M32,14 C32,8 36,4 40,4", INK, 4)
    strawberry(sp, 84, 42, 26)


FRUIT_PLATE = Ingredient(110, 72, _plate_parts, draw_fruit_plate)


def _pouch_parts():
    """A soft stand-up pouch: a pillow that bulges at its sides, under a seal with a zigzag top
    edge; the sugar jar beside it is round with a neck and a knob, so their places differ."""
    body = "M8,16 L72,16 C80,44 82,80 74,100 L6,100 C-2,80 0,44 8,16 Z"
    seal = ("M4,22 L4,10 L10,2 L16,10 L22,2 L28,10 L34,2 L40,10 L46,2 L52,10 L58,2 L64,10 L70,2 "
            "L76,10 L76,22 Z")
    return [body, seal]


def scoop_cone(sp, x, y, s, flavour="pink"):
    """A small ice cream cone icon, s px tall, (x, y) its middle."""
    k = s / 60.0
    cone = poly([(x - 14 * k, y - 4 * k), (x + 14 * k, y - 4 * k), (x, y + 30 * k)])
    sp.shape(cone, "waffle", band=3, width=4)
    sp.line("M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(x - 9 * k), fmt(y + 2 * k), fmt(x + 4 * k), fmt(y + 16 * k),
                                             fmt(x + 9 * k), fmt(y + 2 * k), fmt(x - 4 * k), fmt(y + 16 * k)),
            TONES["waffle"][2], 2.5)
    ball = "M%s,%s C%s,%s %s,%s %s,%s Z" % (fmt(x - 18 * k), fmt(y - 2 * k), fmt(x - 22 * k), fmt(y - 34 * k),
                                          fmt(x + 22 * k), fmt(y - 34 * k), fmt(x + 18 * k), fmt(y - 2 * k))
    sp.shape(ball, flavour, band=3, width=4)
    sp.fill(circle(x - 6 * k, y - 16 * k, 3 * k), TONES[flavour][1])


def draw_ice_cream_powder(sp):
    pouch, seal = _pouch_parts()
    sp.shape(pouch, "lavender", band=8, gloss="M12,24 L19,24 L17,90 L10,90 Z")
    sp.band_inside(pouch, "M0,70 C20,62 50,78 80,66 L80,110 L0,110 Z", TONES["pink"][0])
    sp.flat(circle(40, 56, 24), TONES["cream"][1])
    scoop_cone(sp, 40, 56, 40, "mint")
    for i, (x, y) in enumerate(((24, 88), (40, 92), (56, 86))):
        sp.fill(rrect(x - 5, y - 2, 10, 4, 2), [TONES["lemon"][0], TONES["sky"][1], "#ffffff"][i])
    sp.shape(seal, "pink", band=4)
    sp.line("M8,16 L72,16", TONES["pink"][1], 3, dash="5 5", cap="butt")


ICE_CREAM_POWDER = Ingredient(80, 100, _pouch_parts, draw_ice_cream_powder)


def _jar_parts():
    """A round sweet jar: a wide belly, a short neck, a domed lid with a knob on top."""
    belly = "M16,38 C-2,46 -2,86 10,92 C22,98 54,98 66,92 C78,86 78,46 60,38 Z"
    neck = rrect(18, 28, 40, 14, 4)
    lid = "M8,32 C8,14 68,14 68,32 Z"
    knob = circle(38, 10, 8)
    return [belly, neck, lid, knob]


def draw_sugar_jar(sp):
    jar, neck, lid, knob = _jar_parts()
    sp.fill(jar, "#eef8ff")
    sp.begin_clip(jar)
    cubes = [(12, 70), (34, 72), (54, 68), (22, 50), (44, 50), (30, 34)]
    for x, y in cubes:
        cube = rrect(x, y, 20, 20, 4)
        sp.shape(cube, "white", band=4)
    sp.fill("M12,32 L19,32 L17,86 L11,86 Z", "#ffffff", 0.75)
    sp.end()
    sp.outline(jar)
    sp.flat(neck, "#eef8ff")
    sp.shape(lid, "mint", band=5, gloss="M16,26 C17,20 24,17 32,16 C26,19 22,22 21,27 Z")
    sp.shape(knob, "mint", band=3)
    sp.fill(star(38, 25, 6, 2.8), TONES["lemon"][0])


SUGAR_JAR = Ingredient(76, 96, _jar_parts, draw_sugar_jar)
