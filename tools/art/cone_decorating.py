"""The cone decorating scene: the three unicorn icons, ten pairs of ears, tails and unicorn pieces,
the five topping jars, the ice cream items, the syrup drops, the hint that shows where to tap,
the unicorn panel and the scene's backdrop.  Candies, fruit and sprinkles are the cake
decorating scene's own; the topping panels are its "Decorating_Panel" with "Item_Slot"s.

Where the pieces sit (100 px = 1 unit).  Every piece is a clone that the scene's script jumps to
a fixed place inside its container; the pivots below are set so that the picture lands on the
scoop from there:

- Ears: "Ear_Container" lies on the top of the scoop.  An ear pair lands JUMP[name] above it
  (10 for "Ear-1" and "Ear-2", 2 for "Ear-3" to "Ear-6", 0 for the rest), so each pivot is that
  far above the ears' feet, which sink EAR_SINK into the scoop.
- Tails and unicorn pieces: they land at twice the world place of "Tail_Container", which the
  scene's opening sets halfway to the middle of the scoop of the chosen cone; their pivot is that
  middle.
- Ice cream items: "Ice_Cream_Container" lies on the top of the scoop at half scale and the
  items are scaled to 2, so they show at the size drawn; their pivot is their foot.
"""

import math

from style import INK, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star
import decorating
import kitchen
from menu import sprinkles

EAR_W, EAR_H = 150, 100
EAR_FOOT = 12                  # px above the canvas bottom where an ear meets the scoop
EAR_SINK = 0.05                # units the ears' feet sink into the scoop
JUMP = {"Ear-1": 10, "Ear-2": 10, "Ear-3": 2, "Ear-4": 2, "Ear-5": 2, "Ear-6": 2,
        "Ear-7": 0, "Ear-8": 0, "Ear-9": 0, "Ear-10": 0}

SCOOP_TOP = 0.50               # units from the middle of the scoop up to its top


# ---- ears ------------------------------------------------------------------------------------

def _ear_outline(kind, cx, foot, side):
    """One ear standing on (cx, foot), leaning outwards on the side given (-1 left, 1 right)."""
    s = side
    if kind == "pointy":      # a unicorn's leaf-shaped ear
        return "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            cx - 16, foot, cx - 20, foot - 40, cx + s * 4, foot - 70, cx + s * 12, foot - 82,
            cx + 22, foot - 52, cx + 20, foot - 20, cx + 16, foot)
    if kind == "bunny":       # long and rounded
        return "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            cx - 13, foot, cx - 22, foot - 50, cx + s * 2 - 14, foot - 88, cx + s * 6, foot - 88,
            cx + s * 10 + 14, foot - 88, cx + 22, foot - 50, cx + 13, foot)
    if kind == "round":       # a teddy's round ear
        return "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            cx - 20, foot, cx - 34, foot - 30, cx - 18, foot - 52, cx, foot - 52,
            cx + 18, foot - 52, cx + 34, foot - 30, cx + 20, foot)
    if kind == "cat":         # a kitten's triangle
        return "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
            cx - 22, foot, cx + s * 6 - 6, foot - 58, cx + s * 6, foot - 66, cx + s * 6 + 6, foot - 58,
            cx + 22, foot)
    # "floppy": a puppy's ear folding over outwards
    return "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 16, foot, cx - 18, foot - 40, cx + s * 6, foot - 60, cx + s * 22, foot - 50,
        cx + s * 32, foot - 40, cx + s * 28, foot - 16, cx + s * 18, foot - 20,
        cx + s * 8, foot - 22, cx + 16, foot - 16, cx + 16, foot)


def _inner(d_outer, cx, foot):
    """The ear's inner part: the outline shrunk towards its foot."""
    return '<path d="%s" transform="translate(%s,%s) scale(0.55)"/>' % (d_outer, fmt(cx * 0.45), fmt(foot * 0.45))


EARS = {
    # name: (kind, outer tone, inner tone, extra)
    "Ear-1": ("pointy", "white", "pink", "sparkle"),
    "Ear-2": ("bunny", "lavender", "pink", None),
    "Ear-3": ("round", "choco", "peach", None),
    "Ear-4": ("cat", "pink", "white", None),
    "Ear-5": ("pointy", "lemon", "peach", "sparkle"),
    "Ear-6": ("floppy", "sky", "white", None),
    "Ear-7": ("bunny", "white", "pink", "bow"),
    "Ear-8": ("round", "mint", "white", None),
    "Ear-9": ("cat", "lavender", "lemon", "bow"),
    "Ear-10": ("floppy", "peach", "cream", "flower"),
}


def ear_pair(name):
    kind, outer, inner, extra = EARS[name]
    foot = EAR_H - EAR_FOOT
    pivot_y = (JUMP[name] + EAR_SINK) * 100 + EAR_FOOT
    sp = Sprite(name, EAR_W, EAR_H, pivot=(0.5, pivot_y / EAR_H))
    for cx, side in ((40, -1), (EAR_W - 40, 1)):
        # the left ear is the right one mirrored
        if side < 0:
            sp.begin_group("translate(%s,0) scale(-1,1)" % fmt(2 * cx))
        d = _ear_outline(kind, cx, foot, 1)
        sp.drop(d, 0, 5)
        sp.shape(d, outer, band=5, width=5)
        sp.begin_clip(d)
        sp.add('<g fill="%s">%s</g>' % (TONES[inner][0], _inner(d, cx, foot)))
        sp.end()
        sp.outline(d, 5)
        if side < 0:
            sp.end()
    if extra == "sparkle":
        for x, y, r in ((EAR_W / 2, 30, 9), (20, 16, 6), (EAR_W - 18, 22, 6)):
            sp.shape(star(x, y, r, r * 0.4, 4, rot=-90), "lemon", band=2, width=3)
    elif extra == "bow":
        bx, by = EAR_W - 34, foot - 16
        for dx in (-1, 1):
            sp.shape(poly([(bx, by), (bx + dx * 22, by - 12), (bx + dx * 22, by + 12)]), "pink", band=3, width=4)
        sp.shape(circle(bx, by, 7), "pink", band=2, width=4)
    elif extra == "flower":
        fx, fy = 38, foot - 26
        for i in range(5):
            a = math.radians(i * 72 - 90)
            sp.shape(circle(fx + 9 * math.cos(a), fy + 9 * math.sin(a), 7), "white", band=2, width=3)
        sp.shape(circle(fx, fy, 6), "lemon", band=2, width=3)
    return sp


# ---- tails and unicorn pieces ----------------------------------------------------------------

def _slot_sprite(name, left, right, below, above):
    """A canvas reaching `left`/`right`/`below`/`above` units from the middle of the scoop, which is
    its pivot.  Returns the sprite and the middle's place on the canvas in px."""
    w, h = (left + right) * 100, (below + above) * 100
    sp = Sprite(name, w, h, pivot=(left / (left + right), below / (below + above)))
    return sp, left * 100, above * 100


TAILS = {
    "Tail-1": ["pink", "lemon", "sky", "mint", "lavender"],
    "Tail-2": ["pink", "lavender", "pink"],
    "Tail-3": ["sky", "mint", "sky"],
    "Tail-4": ["lemon", "peach", "pink"],
}


def tail(name):
    """A flowing mane tail sweeping out from the right side of the scoop."""
    sp, cx, cy = _slot_sprite(name, 0.1, 1.5, 1.0, 0.5)
    tones = TAILS[name]
    x0, y0 = cx + 55, cy - 5
    d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        x0, y0 - 18, x0 + 40, y0 - 52, x0 + 84, y0 - 22, x0 + 70, y0 + 18,
        x0 + 60, y0 + 46, x0 + 92, y0 + 66, x0 + 74, y0 + 86,
        x0 + 40, y0 + 70, x0 + 34, y0 + 30, x0 + 22, y0 + 14,
        x0 + 12, y0 + 4, x0 - 4, y0 + 10, x0, y0 - 18))
    sp.drop(d, 0, 6)
    sp.shape(d, tones[0], band=6, width=5)
    sp.begin_clip(d)
    for i, t in enumerate(tones[1:]):
        off = 14 + i * 14
        sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (x0 + 6, y0 - 10 + off * 0.3, x0 + 60 - off * 0.3, y0 - 30 + off,
                                           x0 + 52, y0 + 30 + off * 0.5, x0 + 70 - off * 0.4, y0 + 80),
                TONES[t][0], 10)
    sp.end()
    sp.outline(d, 5)
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (x0 + 20, y0 - 20, x0 + 46, y0 - 32, x0 + 62, y0 - 16, x0 + 60, y0 + 4),
            "#ffffff", 4, 0.8)
    return sp


def unicorn_horn(name):
    sp, cx, cy = _slot_sprite(name, 0.35, 0.35, 0.05, 1.45)
    base = cy - (SCOOP_TOP - 0.12) * 100
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 20, base, cx - 14, base - 40, cx - 6, base - 70, cx, base - 84,
        cx + 6, base - 70, cx + 14, base - 40, cx + 20, base)
    sp.drop(d, 0, 5)
    sp.shape(d, "lemon", band=5, width=5)
    for t in (0.22, 0.45, 0.68):
        y = base - 84 * t
        half = 20 * (1 - t)
        sp.line("M%s,%s L%s,%s" % (cx - half, y + 4, cx + half, y - 6), TONES["lemon"][2], 4)
    sp.shape(star(cx + 22, base - 78, 9, 3.5, 4), "white", band=2, width=3)
    return sp


def unicorn_wings(name):
    sp, cx, cy = _slot_sprite(name, 1.3, 1.3, 0.45, 0.55)
    for side in (-1, 1):
        x = cx + side * 55
        d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            x, cy + 10, x + side * 20, cy - 40, x + side * 60, cy - 54, x + side * 72, cy - 44,
            x + side * 62, cy - 24, x + side * 68, cy - 10, x + side * 54, cy + 4,
            x + side * 44, cy + 28, x + side * 20, cy + 30, x, cy + 10)
        sp.drop(d, 0, 5)
        sp.shape(d, "white", band=5, width=5)
        for k in (0, 1):
            sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (x + side * 10, cy + 4 + k * 10, x + side * 26, cy - 10 + k * 12,
                                               x + side * 40, cy - 16 + k * 14, x + side * 54, cy - 16 + k * 18),
                    TONES["sky"][1], 4)
    return sp


def unicorn_star(name):
    sp, cx, cy = _slot_sprite(name, 0.5, 0.5, 0.05, 1.5)
    sc = (cx, cy - (SCOOP_TOP + 0.4) * 100)
    sp.line("M%s,%s L%s,%s" % (cx, cy - (SCOOP_TOP - 0.1) * 100, sc[0], sc[1] + 20), TONES["lavender"][2], 6)
    s = star(sc[0], sc[1], 38, 17, 5)
    sp.drop(s, 0, 5)
    sp.shape(s, "lemon", band=5, width=5)
    sp.fill(circle(sc[0] - 10, sc[1] - 8, 5), "#ffffff")
    for dx, dy in ((-40, -26), (38, -34), (34, 22)):
        sp.shape(star(sc[0] + dx, sc[1] + dy, 8, 3, 4), "pink", band=2, width=3)
    return sp


def unicorn_rainbow(name):
    """A rainbow arching over the whole top of the cone, its feet in two clouds beside the scoop:
    it stands above the scoop's top, clear of every pair of ears (whose tips reach about 1.35
    above the middle of the scoop), so that a rainbow hides none of them."""
    sp, cx, cy = _slot_sprite(name, 1.75, 1.75, 0.05, 2.2)
    base = cy - 58
    for i, t in enumerate(("red", "lemon", "mint", "sky", "lavender")):
        r = 150 - i * 11
        sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - r, base, r, r, cx + r, base), TONES[t][0], 12)
    sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - 158, base, 158, 158, cx + 158, base), INK, 4)
    sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - 98, base, 98, 98, cx + 98, base), INK, 4)
    for x in (cx - 128, cx + 128):
        c = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            x - 36, base + 10, x - 46, base - 16, x - 14, base - 32, x, base - 16,
            x + 18, base - 34, x + 48, base - 14, x + 36, base + 10)
        sp.shape(c, "white", band=4, width=5)
    return sp


UNICORN = {"Unicorn-1": unicorn_horn, "Unicorn-2": unicorn_wings, "Unicorn-3": unicorn_star,
           "Unicorn-4": unicorn_rainbow}


# ---- ice cream items and syrup ---------------------------------------------------------------

ITEMS = {
    "Ice_Cream-1": ("swirl", "white"),
    "Ice_Cream-2": ("scoop", "pink"),
    "Ice_Cream-3": ("scoop", "choco"),
    "Ice_Cream-4": ("swirl", "mint"),
    "Ice_Cream-5": ("scoop", "lemon"),
}


def ice_cream_item(name):
    """A little scoop with a cherry, or a whipped swirl, that sits on top of the big scoop."""
    kind, tone = ITEMS[name]
    W, H = 90, 85
    foot = H - 12
    sp = Sprite(name, W, H, pivot=(0.5, 12 / H))
    if kind == "scoop":
        d = ("M8,%s C4,%s 10,%s 18,%s C18,%s 72,%s 72,%s C80,%s 86,%s 82,%s "
             "C70,%s 60,%s 45,%s C30,%s 20,%s 8,%s Z" % (
                 foot, foot - 10, foot - 20, foot - 22, foot - 62, foot - 62, foot - 22, foot - 20, foot - 10,
                 foot, foot + 6, foot - 2, foot + 5, foot - 2, foot + 6, foot))
        sp.drop(d, 0, 5)
        sp.shape(d, tone, band=6, width=5, gloss="M24,%s C24,%s 34,%s 42,%s C34,%s 30,%s 30,%s Z" % (
            foot - 28, foot - 40, foot - 48, foot - 48, foot - 42, foot - 36, foot - 28))
        sp.line("M45,%s C46,%s 52,%s 58,%s" % (foot - 60, foot - 70, foot - 76, foot - 80), INK, 4)
        sp.shape(circle(45, foot - 64, 10), "red", band=3, width=4)
        sp.fill(circle(41, foot - 68, 3), "#ffffff")
    else:
        for i, (w, h) in enumerate(((40, 22), (31, 20), (21, 18))):
            y = foot - i * 18
            d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
                45 - w, y, 45 - w - 6, y - h, 45 + w * 0.3, y - h - 4, 45 + w, y - h * 0.6,
                45 + w + 8, y - h * 0.2, 45 + w, y, 45 - w, y)
            sp.shape(d, tone, band=4, width=5)
        sp.shape("M45,%s C40,%s 44,%s 50,%s C52,%s 48,%s 45,%s Z" % (
            foot - 56, foot - 62, foot - 72, foot - 76, foot - 68, foot - 62, foot - 56), tone, band=2, width=4)
        sprinkles(sp, 14, foot - 50, 62, 40, 6, seed=len(name) * 3, size=0.5)
    return sp


SYRUPS = {
    "Syrup_Chocolate": ("#7a4529", "#a0643f", "#5a311c"),
    "Syrup_Strawberry": TONES["red"],
    "Syrup_Caramel": ("#e6a14a", "#f6cf8d", "#b8742a"),
    "Syrup_Blueberry": ("#8d8cf2", "#c9c8ff", "#6664cc"),
}


def syrup_drop(name):
    """A glossy splash of syrup with a drip running down."""
    sp = Sprite(name, 56, 56)
    d = ("M10,22 C8,12 18,6 28,8 C38,4 50,10 48,22 C52,30 46,36 40,34 L40,46 C40,52 32,52 32,46 "
         "L32,36 C24,40 16,38 14,32 C6,32 4,26 10,22 Z")
    sp.shape(d, SYRUPS[name], band=4, width=4)
    sp.fill(ellipse(22, 16, 6, 3.5), "#ffffff", 0.85)
    return sp


# ---- jars ------------------------------------------------------------------------------------

def _jar(name, lid, fill_contents, pivot=None):
    W, H = 90, 100
    sp = Sprite(name, W, H, pivot=pivot)
    body = rrect(10, 26, 70, 66, 22)
    sp.drop(body, 0, 6)
    sp.fill(body, "#f4f8fd")
    sp.begin_clip(body)
    fill_contents(sp)
    sp.fill(rrect(16, 32, 10, 44, 5), "#ffffff", 0.8)
    sp.end()
    sp.outline(body)
    sp.shape(rrect(14, 8, 62, 22, 8), lid, band=4, width=5)
    sp.line("M24,19 H66", TONES[lid][1], 4)
    return sp


def fruit_jar():
    def contents(sp):
        sp.fill(rrect(0, 48, 90, 60, 0), TONES["pink"][1])
        for x, y, t in ((28, 62, "red"), (50, 58, "green"), (64, 72, "peach"), (36, 80, "lavender"),
                        (58, 86, "red")):
            sp.shape(circle(x, y, 9), t, band=2, width=3)
    return _jar("Fruit_Jar", "mint", contents)


def ice_cream_jar():
    def contents(sp):
        sp.fill(rrect(0, 44, 90, 60, 0), TONES["cream"][1])
        for x, y, t in ((30, 78, "pink"), (58, 76, "mint"), (44, 56, "choco")):
            sp.shape(circle(x, y, 14), t, band=3, width=4)
    return _jar("Ice_Cream_Candy", "pink", contents)


def candy_jar():
    def contents(sp):
        for x, y, t in ((26, 60, "pink"), (46, 56, "lemon"), (64, 62, "sky"), (32, 80, "mint"),
                        (54, 78, "lavender"), (70, 84, "red")):
            sp.shape(circle(x, y, 10), t, band=2, width=3)
            sp.fill(circle(x - 3, y - 3, 2.5), "#ffffff")
    # The scene puts this jar so near the left edge that, drawn about its place, it would leave
    # the narrowest screen: it is drawn 0.15 to the right of its place instead.
    return _jar("Candy_Jar", "lavender", contents, pivot=(0.33, 0.5))


def sprinkle_jar():
    def contents(sp):
        sp.fill(rrect(0, 50, 90, 60, 0), TONES["cream"][0])
        sprinkles(sp, 14, 50, 62, 38, 14, seed=11, size=0.8)
    return _jar("Sprinkle_Jar", "sky", contents)


def syrup_jar():
    """A squeeze bottle, so that it reads as syrup, not as one more jar of bits."""
    W, H = 90, 100
    sp = Sprite("Syrup_Jar", W, H)
    body = "M22,36 C22,28 30,26 45,26 C60,26 68,28 68,36 L72,84 C72,92 64,94 45,94 C26,94 18,92 18,84 Z"
    sp.drop(body, 0, 6)
    sp.shape(body, ("#a0643f", "#c98b5f", "#74432a"), band=6)
    sp.fill(rrect(28, 50, 34, 26, 10), TONES["cream"][1])
    sp.shape(heart(45, 64, 18), "red", band=2, width=3)
    sp.shape(rrect(32, 14, 26, 14, 5), "red", band=3, width=5)
    sp.shape(poly([(40, 14), (45, 2), (50, 14)]), "red", band=2, width=4)
    return sp


# ---- icons, hint, panel, backdrop ------------------------------------------------------------

def ear_icon():
    sp, cx, cy = decorating._icon_disc("Ear-Icon", "pink")
    sp.begin_group("translate(%s,%s) scale(0.6)" % (fmt(cx * 0.4), fmt(cy * 0.4)))
    for x, side in ((cx - 28, -1), (cx + 28, 1)):
        d = _ear_outline("pointy", x, cy + 42, side)
        sp.shape(d, "white", band=4, width=7)
        sp.begin_clip(d)
        sp.add('<g fill="%s">%s</g>' % (TONES["pink"][0], _inner(d, x, cy + 42)))
        sp.end()
        sp.outline(d, 7)
    sp.end()
    return sp


def tail_icon():
    sp, cx, cy = decorating._icon_disc("Tail-Icon", "sky")
    d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 26, cy - 14, cx + 4, cy - 36, cx + 30, cy - 10, cx + 16, cy + 12,
        cx + 10, cy + 24, cx + 26, cy + 30, cx + 14, cy + 34,
        cx - 10, cy + 30, cx - 2, cy + 2, cx - 26, cy - 14))
    sp.shape(d, "pink", band=4, width=5)
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (cx - 18, cy - 14, cx + 4, cy - 22, cx + 14, cy - 6, cx + 8, cy + 18),
            TONES["lemon"][0], 6)
    return sp


def unicorn_icon():
    sp, cx, cy = decorating._icon_disc("Unicorn-icon", "lavender")
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 14, cy + 30, cx - 10, cy, cx - 4, cy - 20, cx, cy - 34, cx + 4, cy - 20, cx + 10, cy, cx + 14, cy + 30)
    sp.shape(d, "lemon", band=4, width=5)
    for t in (0.3, 0.55, 0.8):
        y = cy + 30 - 64 * t
        half = 14 * (1 - t)
        sp.line("M%s,%s L%s,%s" % (cx - half, y + 3, cx + half, y - 4), TONES["lemon"][2], 3.5)
    return sp


def unicorn_panel():
    """The unicorn stage's panels: the topping panel's frame in pink."""
    return decorating.panel("Unicorn_Panel", "pink")


def backdrop():
    """A dreamy sky behind the table: pink to lavender, a rainbow, clouds and twinkles."""
    W, H = kitchen.BG_W, kitchen.BG_H
    sp = Sprite("Cone_Decorating_Background", W, H)
    sp.fill(rrect(0, 0, W, H, 0), sp.gradient([(0, TONES["lavender"][1]), (0.6, TONES["pink"][1]),
                                                (1, TONES["cream"][1])]))
    cx, base = W / 2, 660
    for i, t in enumerate(("red", "lemon", "mint", "sky", "lavender")):
        r = 470 - i * 34
        sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - r, base, r, r, cx + r, base), TONES[t][1], 34)
    for x, y, s in ((150, 640, 1.4), (1050, 630, 1.3), (600, 150, 0.9), (260, 300, 0.8), (960, 280, 0.8)):
        c = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            x - 70 * s, y, x - 80 * s, y - 30 * s, x - 40 * s, y - 50 * s, x - 20 * s, y - 34 * s,
            x, y - 66 * s, x + 50 * s, y - 56 * s, x + 50 * s, y - 26 * s,
            x + 86 * s, y - 26 * s, x + 86 * s, y, x - 70 * s, y)
        sp.fill(c, "#ffffff", 0.9)
    for x, y, r in ((90, 120, 14), (420, 80, 10), (760, 110, 12), (1110, 150, 14), (330, 470, 9),
                    (880, 460, 10), (60, 420, 9), (1150, 420, 10)):
        sp.fill(star(x, y, r, r * 0.4, 4), "#ffffff", 0.9)
    sp.fill(rrect(0, 760, W, H - 760, 0), TONES["lavender"][1])
    sp.line("M0,760 H%s" % W, TONES["lavender"][0], 8)
    return sp


def sprites():
    out = [ear_pair(n) for n in EARS]
    out += [tail(n) for n in TAILS]
    out += [draw(n) for n, draw in UNICORN.items()]
    out += [ice_cream_item(n) for n in ITEMS]
    out += [syrup_drop(n) for n in SYRUPS]
    out += [fruit_jar(), ice_cream_jar(), candy_jar(), sprinkle_jar(), syrup_jar()]
    out += [ear_icon(), tail_icon(), unicorn_icon(), unicorn_panel(), backdrop()]
    out += [kitchen.hint_hand("Decorate_Hint", "lavender")]
    return out
