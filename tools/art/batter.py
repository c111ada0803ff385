"""The batter scene: the work table, the mixing bowl and what goes into it, the spoons, the
egg, the hand mixers to choose from and their panel, the mixture as it is stirred.

Where a sprite has to meet a place the scene's script moves it to (a spoon dipping into its
tin, then into the bowl; the milk jug tipped over the bowl), its pivot is set so that the
script's position lands the right part in the right place; the numbers are world units from
the pivot, noted beside each drawing.
"""

import math

from icons import round_button
from ingredients import draw_ghost, egg_shape, powder_label, strawberry, wheat
from style import (INK, LINE, MARK_ROOM, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect)

STEEL = TONES["steel"]


def _rot(points, cx, cy, deg):
    """Points turned by deg (screen degrees, clockwise) about (cx, cy)."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# ---- the table and the bowl -------------------------------------------------------------

TABLE_W, TABLE_H = 640, 450     # stands at (0, -3.05): its top runs from world y -0.8 down to -4.1


def work_table():
    sp = Sprite("Batter_Table", TABLE_W, TABLE_H)
    for lx in (60, TABLE_W - 100):
        sp.shape(rrect(lx, 360, 40, 88, 12), "waffle", band=6)
    top = "M26,6 H%s C%s,6 %s,10 %s,24 L%s,318 C%s,334 %s,340 %s,340 H16 C6,340 0,334 2,318 L14,24 C16,10 20,6 26,6 Z" % (
        TABLE_W - 26, TABLE_W - 20, TABLE_W - 16, TABLE_W - 14, TABLE_W - 2, TABLE_W - 0, TABLE_W - 6, TABLE_W - 16)
    sp.drop(top, 0, 8)
    sp.shape(top, "waffle", band=8, gloss=rrect(40, 16, TABLE_W - 200, 8, 4))
    sp.begin_clip(top)
    sp.fill(rrect(0, 12, TABLE_W, 320, 0), TONES["waffle"][1])
    for i, y in enumerate((70, 140, 214, 292)):                 # planks, wider towards the front
        sp.line("M0,%s H%s" % (y, TABLE_W), TONES["waffle"][0], 5)
        for x in ((120 + 170 * i) % 600 + 20, (420 + 130 * i) % 600 + 20):
            sp.line("M%s,%s V%s" % (x, y - 60 - 6 * i, y), TONES["waffle"][0], 4)
    sp.end()
    sp.outline(top)
    skirt = "M4,326 H%s V372 %s Z" % (TABLE_W - 4, "".join(
        " Q%s,%s %s,372" % (fmt(TABLE_W - 4 - 42 * i - 21), 400, fmt(TABLE_W - 4 - 42 * (i + 1))) for i in range(15)))
    sp.shape(skirt, "pink", band=7)
    sp.begin_clip(skirt)
    for col in range(18):
        sp.fill(circle(24 + col * 36, 352, 6), TONES["pink"][1])
    sp.end()
    sp.outline(skirt)
    sp.line("M10,330 H%s" % (TABLE_W - 10), TONES["cream"][1], 5)
    return sp


BOWL_W, BOWL_H = 256, 156      # stands at (0.1, -1.925); its opening's middle is world (0.1, -1.45)
RIM = (128, 30, 115, 26)        # the opening: centre x, y, half width, half height (px)


def _bowl_body():
    cx, cy, rx, _ = RIM
    return "M%s,%s C%s,100 60,135 %s,135 C196,135 %s,100 %s,%s Z" % (
        cx - rx, cy, cx - rx, cx, cx + rx, cx + rx, cy)


def _bowl_front():
    cx, cy, rx, ry = RIM
    return "M%s,%s A%s,%s 0 0 0 %s,%s C%s,100 196,135 %s,135 C60,135 %s,100 %s,%s Z" % (
        cx - rx, cy, rx, ry, cx + rx, cy, cx + rx, cx, cx - rx, cx - rx, cy)


def _bowl_outside(sp, path):
    sp.shape(path, "sky", band=10)
    sp.begin_clip(path)
    for i in range(9):                                          # a band of little hearts-dots
        x = 30 + i * 25
        sp.fill(circle(x, 88 + 14 * math.sin(i / 8.0 * math.pi), 5), TONES["sky"][1])
    sp.end()
    sp.outline(path)


def mixing_bowl():
    cx, cy, rx, ry = RIM
    sp = Sprite("Mixing_Bowl", BOWL_W, BOWL_H)
    foot = rrect(cx - 46, 128, 92, 18, 8)
    sp.drop(_bowl_body(), 0, 8)
    sp.shape(foot, "sky", band=4)
    _bowl_outside(sp, _bowl_body())
    opening = ellipse(cx, cy, rx, ry)
    sp.fill(opening, "#eef8ff")
    sp.begin_clip(opening)
    sp.fill(ellipse(cx, cy - 10, rx, ry), TONES["sky"][1])       # the far inner wall in shade
    sp.end()
    sp.line(opening, "#ffffff", 10)
    sp.outline(opening)
    return sp


def mixing_bowl_front():
    """The bowl's near side, drawn again over what is in the bowl (same canvas as the bowl)."""
    cx, cy, rx, ry = RIM
    sp = Sprite("Mixing_Bowl_Front", BOWL_W, BOWL_H)
    _bowl_outside(sp, _bowl_front())
    sp.line("M%s,%s A%s,%s 0 0 0 %s,%s" % (cx - rx + 4, cy + 3, rx - 4, ry - 2, cx + rx - 4, cy + 3), "#ffffff", 7)
    sp.outline(_bowl_front())
    sp.gloss_arc(cx, cy + 30, 96, 160, 172, 8, "#ffffff", 0.8)
    return sp


# ---- what goes into the bowl ------------------------------------------------------------

SURFACE = (214, 48, 100, 20)      # the liquid's canvas and half axes; stands at (0.1, -1.52)


def _surface(name, base, rim, shine=True):
    W, H, rx, ry = SURFACE
    sp = Sprite(name, W, H)
    d = ellipse(W / 2, H / 2, rx, ry)
    sp.fill(d, base)
    if shine:
        sp.fill(ellipse(W / 2 - 30, H / 2 - 6, 34, 5), "#ffffff", 0.75)
    sp.line(d, rim, 4)
    return sp


def milk_in_bowl():
    sp = _surface("Milk_in_Bowl", "#fbfdff", TONES["sky"][1])
    for x, y in ((150, 20), (164, 28), (60, 30)):
        sp.line(circle(x, y, 4), TONES["sky"][1], 3)
    return sp


def _heap(name, w, h, tone_base, tone_shade, rim, dots=()):
    """A soft mound with a flat foot, sitting on the liquid."""
    sp = Sprite(name, w, h)
    d = "M4,%s C4,%s %s,4 %s,4 C%s,4 %s,%s %s,%s C%s,%s %s,%s 4,%s Z" % (
        h - 10, h * 0.45, w * 0.3, w / 2, w * 0.7, w - 4, h * 0.45, w - 4, h - 10, w - 4, h - 4, 4, h - 4, h - 10)
    sp.fill(d, tone_shade)
    sp.begin_clip(d)
    sp.fill(d, tone_base, extra=' transform="translate(-3,-4)"')
    sp.end()
    sp.line(d, rim, 4)
    for x, y, r, c in dots:
        sp.fill(circle(x, y, r), c)
    return sp


def bp_in_bowl():
    return _heap("Bp_in_Bowl", 70, 34, "#ffffff", TONES["lavender"][1], TONES["lavender"][0],
                 [(24, 16, 2.4, TONES["lavender"][1]), (44, 20, 2.4, TONES["lavender"][1]), (34, 11, 2.4, TONES["lemon"][1])])


def flour_in_bowl():
    return _heap("Flour_in_Bowl", 92, 40, TONES["cream"][1], TONES["cream"][2], TONES["waffle"][1],
                 [(30, 18, 2.4, "#ffffff"), (56, 14, 2.4, "#ffffff"), (66, 26, 2.4, "#ffffff")])


def yogurt_in_bowl():
    sp = Sprite("Yogurt_in_Bowl", 78, 36)
    d = ("M6,26 C4,14 18,8 28,12 C32,2 52,2 56,12 C68,8 76,18 72,26 C70,32 10,32 6,26 Z")
    sp.fill(d, TONES["pink"][0])
    sp.begin_clip(d)
    sp.fill(d, TONES["pink"][1], extra=' transform="translate(-3,-4)"')
    sp.end()
    sp.line(d, TONES["pink"][2], 4)
    sp.fill(ellipse(30, 14, 7, 3), "#ffffff", 0.8)
    return sp


def egg_in_bowl():
    sp = Sprite("Egg_in_Bowl", 66, 32)
    white = "M6,18 C2,8 20,4 30,6 C44,2 64,8 60,18 C58,28 12,30 6,18 Z"
    sp.fill(white, "#ffffff")
    sp.line(white, TONES["white"][2], 4)
    yolk = ellipse(34, 15, 13, 9)
    sp.shape(yolk, "lemon", band=3, width=4)
    sp.fill(ellipse(30, 12, 4, 2.4), "#ffffff", 0.9)
    return sp


def mixture_frame(name, frame, bases, bits, swirl, edge):
    """One of the five pictures of a mixture stirred smooth, seen from above: frame 1 still shows
    the ingredients apart as `bits`, fewer and smaller each frame; the whisks' swirl turns a
    little further each frame and the surface gains its gloss. `bases` are the five surface
    colours, `swirl` the swirl's and `edge` the rim line's."""
    W, H, rx, ry = SURFACE
    t = (frame - 1) / 4.0
    sp = Sprite("%s-%d" % (name, frame), W, H)
    d = ellipse(W / 2, H / 2, rx, ry)
    sp.fill(d, bases[frame - 1])
    sp.begin_clip(d)
    for i, (x, y, c) in enumerate(bits[:max(0, 6 - frame)]):
        sp.fill(ellipse(x, y, 14 * (1 - t * 0.6), 5 * (1 - t * 0.5)), c, 0.9)
    turn = frame * 38
    for k in range(3):
        pts = []
        for j in range(26):
            a = math.radians(turn + k * 120 + j * 12)
            r = 12 + j * 3.2
            pts.append((W / 2 + r * math.cos(a), H / 2 + r * 0.2 * math.sin(a)))
        sp.line(poly(pts, closed=False), swirl, 3.5, 0.5 + 0.4 * t)
    sp.fill(ellipse(W / 2 - 34, H / 2 - 7, 30, 4), "#ffffff", 0.35 + 0.4 * t)
    sp.end()
    sp.line(d, edge, 4)
    return sp


def mixture(frame):
    """Frame 1 still shows the ingredients apart; by frame 5 it is smooth golden batter."""
    return mixture_frame("Mixxing", frame, ["#fff1cf", "#ffedc2", "#ffe8b4", "#ffe4a6", "#ffe099"],
                         [(40, 22, "#ffffff"), (150, 18, TONES["pink"][1]), (96, 30, TONES["lemon"][0]),
                          (170, 30, "#ffffff"), (64, 14, TONES["pink"][1]), (124, 14, TONES["cream"][1])],
                         TONES["waffle"][1], TONES["waffle"][1])


# ---- packaging on the table -------------------------------------------------------------

def milk_jug():
    """A glass jug of milk. Pivot (0.58, 0.2): right of the middle, so that its handle stays on
    the narrowest screen at the script's x 2.37, and low, so that its spout tip, (-0.48, +0.98)
    from it, pours left of the baking powder tin into the bowl, at world (-0.74, -0.13), when
    the jug is tipped 73 degrees at its pouring place."""
    sp = Sprite("Milk_Jug", 86, 132, pivot=JUG_PIVOT)
    body, rim, spout, handle = _jug_parts()
    sp.drop(body, 0, 8)
    sp.shape(handle, "sky", band=4)
    sp.fill(body, "#eaf6ff")
    sp.begin_clip(body)
    sp.shape("M0,40 C16,34 34,46 90,36 L90,140 L0,140 Z", "white", band=8, outline=False)
    sp.line("M0,40 C16,34 34,46 90,36", TONES["sky"][1], 4)
    sp.fill("M18,26 L25,26 L22,112 L15,112 Z", "#ffffff", 0.8)
    sp.end()
    sp.outline(body)
    drop = "M40,66 C46,76 52,82 52,88 C52,95 46,100 40,100 C34,100 28,95 28,88 C28,82 34,76 40,66 Z"
    sp.shape(drop, "sky", band=3)
    sp.fill(circle(36, 88, 3), TONES["sky"][1])
    sp.shape(spout, "steel", band=2)
    sp.shape(rim, "steel", band=3)
    return sp


JUG_PIVOT = (50 / 86.0, 1 - 106 / 132.0)


def _jug_parts():
    body = ("M14,18 L64,18 C66,40 70,80 66,112 C64,120 58,124 50,124 L28,124 C20,124 14,120 12,112 "
            "C8,80 10,40 14,18 Z")
    rim = rrect(10, 10, 58, 14, 7)
    spout = "M14,12 L2,8 L12,26 Z"
    handle = "M62,34 C86,34 86,88 64,92 L64,80 C74,76 74,48 62,46 Z"
    return body, rim, spout, handle


def milk_ghost():
    sp = Sprite("Milk_Ghost", 86, 132, pivot=JUG_PIVOT)
    body, rim, spout, handle = _jug_parts()
    draw_ghost(sp, [handle, body, rim, spout])
    return sp


def baking_powder_open():
    """The tin with its lid off (a spoon dips into it from above, drawn behind it)."""
    sp = Sprite("Baking_Powder_Open", 86, 114)
    body = rrect(12, 26, 62, 80, 14)
    sp.fill(ellipse(43, 108, 36, 8), INK, 0.18)
    sp.shape(body, "lavender", band=8, gloss=rrect(18, 38, 8, 52, 4))
    sp.begin_group("translate(8,4)")
    powder_label(sp, dy=4)
    sp.end()
    top = ellipse(43, 27, 31, 9)
    sp.fill(top, "#ffffff")
    sp.fill(ellipse(46, 26, 18, 5), TONES["white"][2])
    sp.line(top, INK, 5)
    return sp


def yogurt_open():
    """The cup with its lid peeled back. Pivot (0.36, 0.5), so that it stays on the narrowest
    screen where the script puts it, at x -2.48."""
    sp = Sprite("Yogurt_Open", 88, 112, pivot=(0.364, 0.5))
    cup = "M10,26 L78,26 L68,96 C66,100 64,100 60,100 L28,100 C24,100 22,100 20,96 Z"
    sp.fill(ellipse(44, 102, 36, 7), INK, 0.18)
    foil = "M52,28 C54,10 70,2 82,6 C78,14 74,22 72,28 Z"
    sp.shape(foil, "pink", band=3)
    sp.shape(cup, "white", band=8, gloss="M18,34 L26,34 L30,88 L24,88 Z")
    sp.band_inside(cup, "M0,42 L90,42 L90,54 L0,54 Z", TONES["pink"][1])
    strawberry(sp, 45, 72, 28)
    top = ellipse(44, 27, 34, 8)
    sp.fill(top, TONES["pink"][1])
    sp.fill(ellipse(38, 25, 14, 3), "#ffffff", 0.8)
    sp.line(top, INK, 5)
    return sp


def flour_open():
    """The paper bag rolled open, flour heaped in its mouth (the scoop rests on it)."""
    sp = Sprite("Flour_Open", 102, 104)
    bag = "M10,26 L92,26 C98,52 96,80 90,94 C70,100 32,100 12,94 C6,80 4,52 10,26 Z"
    sp.fill(ellipse(51, 96, 44, 8), INK, 0.18)
    sp.shape(bag, "cream", band=9, gloss="M18,34 C16,52 16,70 20,86 L26,86 C22,70 22,52 26,34 Z")
    sp.shape(rrect(22, 40, 58, 44, 14), "sky", band=5)
    wheat(sp, 51, 64, 30, TONES["lemon"][0])
    heap = "M12,28 C16,10 40,6 52,12 C66,4 90,12 90,28 Z"
    sp.fill(heap, TONES["cream"][1])
    sp.line(heap, TONES["cream"][2], 4)
    sp.shape(rrect(6, 22, 90, 12, 6), "cream", band=3)            # the rolled paper edge
    return sp


def egg_cup():
    """A pink egg cup; the egg the scene cracks stands in it, drawn behind. Pivot (0.31, 0.5):
    the cup's middle is 0.1 right of the script's x -2.48, inside the narrowest screen."""
    sp = Sprite("Egg_Cup", 70, 62, pivot=(0.314, 0.5))
    sp.fill(ellipse(32, 56, 28, 5), INK, 0.18)
    base = ellipse(32, 52, 22, 6)
    sp.shape(base, "pink", band=3)
    sp.shape(rrect(25, 34, 14, 18, 5), "pink", band=3)
    cup = "M6,8 L58,8 C58,28 48,38 32,38 C16,38 6,28 6,8 Z"
    sp.shape(cup, "pink", band=5, gloss="M12,12 L18,12 C18,22 20,28 24,32 C16,30 12,22 12,12 Z")
    for x in (20, 32, 44):
        sp.fill(circle(x, 22, 3), TONES["pink"][1])
    sp.line("M6,8 H58", INK, LINE)
    return sp


EGG_CANVAS = (90, 120)      # the egg at the middle, room round it for the shells and the yolk


def _egg_at(sp, dx, dy, angle=0, half=None):
    """The whole egg (its shape from the fridge's egg, drawn smaller), or one half of it."""
    W, H = EGG_CANVAS
    sp.begin_group("translate(%s,%s) rotate(%s 25 33) scale(0.84)" % (fmt(W / 2 - 25 + dx), fmt(H / 2 - 33 + dy),
                                                                     fmt(angle)))
    egg = egg_shape()
    if half:
        zig = "M-4,40 L10,34 L18,44 L28,34 L38,44 L48,34 L64,40"
        keep = (zig + " L64,-4 L-4,-4 Z") if half == "top" else (zig + " L64,84 L-4,84 Z")
        sp.begin_clip(keep)
        sp.shape(egg, "cream", band=6, gloss="M14,30 C16,18 22,12 26,12 C22,20 19,28 18,38 Z")
        sp.end()
        sp.line(zig, INK, 4)
    else:
        sp.shape(egg, "cream", band=6, gloss="M14,30 C16,18 22,12 26,12 C22,20 19,28 18,38 Z")
        for x, y in ((38, 30), (44, 48), (30, 58), (20, 50)):
            sp.fill(circle(x, y, 2.4), TONES["waffle"][1])
    sp.end()


def egg_crack(frame):
    """Whole, cracked, opening, the yolk falling, the empty shells."""
    W, H = EGG_CANVAS
    sp = Sprite("Egg_Crack_%d" % frame, W, H)
    if frame == 1:
        _egg_at(sp, 0, 0)
    elif frame == 2:
        _egg_at(sp, 0, 0)
        sp.line("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s" % (W / 2 - 18, H / 2 + 2, W / 2 - 8, H / 2 - 4, W / 2,
                                                       H / 2 + 4, W / 2 + 8, H / 2 - 4, W / 2 + 16, H / 2 + 2), INK, 4)
        for x, y in ((W / 2 - 22, H / 2 - 10), (W / 2 + 22, H / 2 - 8)):
            sp.line("M%s,%s l-6,-6 M%s,%s l6,-6" % (x, y, x + 4, y - 2), TONES["lemon"][0], 3)
    else:
        spread = {3: 8, 4: 18, 5: 22}[frame]
        tilt = {3: 10, 4: 30, 5: 38}[frame]
        if frame in (3, 4):
            sp.shape(ellipse(W / 2, H / 2 + (8 if frame == 3 else 34), 9, 11 if frame == 4 else 6), "lemon",
                     band=3, width=4)
        _egg_at(sp, -spread, -4, -tilt, "top")
        _egg_at(sp, spread, 4, tilt, "bottom")
        if frame == 4:
            sp.fill(ellipse(W / 2 - 2, H / 2 + 48, 14, 5), "#ffffff")
            sp.line(ellipse(W / 2 - 2, H / 2 + 48, 14, 5), TONES["white"][2], 3)
    return sp


# ---- spoons --------------------------------------------------------------------------------

# The spoon's pivot is the end of its handle; its tip is world (-0.6, -0.85) from there, so that
# dropped at its tin it dips in, and dropped at the bowl it reaches into the batter. The canvas
# hugs the spoon: the marks it is dropped on are its own shape, and the tin's mark and the
# bowl's, 0.98 apart, must not overlap.
SPOON_W, SPOON_H = 78, 101
SPOON_PIVOT = (70, 8)
SPOON_TIP = (10, 93)
SPOON_ANGLE = math.degrees(math.atan2(11 - 93, 68 - 10))    # about -55: up and to the right


def _spoon_parts():
    """Bowl and handle in the spoon's own frame: x along the spoon from its tip."""
    bowl = ellipse(18, 0, 19, 13)
    handle = "M32,-4 C52,-5 80,-6 96,-6 C102,-6 104,0 96,6 C80,6 52,5 32,4 Z"
    return bowl, handle


def _spoon_frame(sp):
    sp.begin_group("translate(%s,%s) rotate(%s)" % (fmt(SPOON_TIP[0]), fmt(SPOON_TIP[1]), fmt(SPOON_ANGLE)))


def draw_spoon(sp, content=None, handle="mint"):
    """The spoon in its own frame (x along it from its tip), empty or with powder or yoghurt on it."""
    bowl, handle_d = _spoon_parts()
    sp.shape(handle_d, handle, band=3, gloss="M40,-2 L88,-3 L88,0 L40,1 Z")
    sp.shape(bowl, "steel", band=4)
    sp.fill(ellipse(18, 0, 13, 8), STEEL[2])
    if content == "powder":
        sp.fill(ellipse(18, -2, 13, 9), "#ffffff")
        sp.line(ellipse(18, -2, 13, 9), TONES["lavender"][1], 3)
        for x, y in ((13, -4), (22, 0), (18, -7)):
            sp.fill(circle(x, y, 1.8), TONES["lavender"][1])
    elif content == "yogurt":
        sp.fill(ellipse(18, -2, 13, 9), TONES["pink"][1])
        sp.line(ellipse(18, -2, 13, 9), TONES["pink"][2], 3)
        sp.fill(ellipse(14, -5, 4, 2.2), "#ffffff", 0.85)
    else:
        sp.gloss_arc(18, 0, 10, 200, 260, 3, "#ffffff", 0.9)


def spoon(name, content=None):
    sp = Sprite(name, SPOON_W, SPOON_H, pivot=(SPOON_PIVOT[0] / SPOON_W, 1 - SPOON_PIVOT[1] / SPOON_H))
    sp.room_round_pivot(MARK_ROOM)
    _spoon_frame(sp)
    draw_spoon(sp, content)
    sp.end()
    return sp


def spoon_ghost():
    sp = Sprite("Spoon_Ghost", SPOON_W, SPOON_H, pivot=(SPOON_PIVOT[0] / SPOON_W, 1 - SPOON_PIVOT[1] / SPOON_H))
    sp.room_round_pivot(MARK_ROOM)
    bowl, handle = _spoon_parts()
    _spoon_frame(sp)
    draw_ghost(sp, [handle, bowl])
    sp.end()
    return sp


# The flour scoop: a steel cup with a lemon handle up to the left, drawn at SCOOP_K times its
# box. Pivot at the cup's middle.
SCOOP_K = 1.25
SCOOP_W, SCOOP_H = 100 * SCOOP_K, 80 * SCOOP_K
SCOOP_PIVOT = (72 * SCOOP_K, 56 * SCOOP_K)


def _scoop_parts():
    cup = "M50,40 L94,40 L88,70 C86,74 84,76 80,76 L64,76 C60,76 58,74 56,70 Z"
    handle = "M56,44 L14,10 C10,6 4,10 6,16 L50,54 Z"
    return cup, handle


def _scoop_sprite(name):
    sp = Sprite(name, SCOOP_W, SCOOP_H, pivot=(SCOOP_PIVOT[0] / SCOOP_W, 1 - SCOOP_PIVOT[1] / SCOOP_H))
    sp.begin_group("scale(%s)" % fmt(SCOOP_K))
    return sp


def flour_spoon():
    sp = _scoop_sprite("Flour_Spoon")
    cup, handle = _scoop_parts()
    sp.shape(handle, "lemon", band=3)
    sp.shape(cup, "steel", band=5, gloss="M60,46 L64,46 L66,68 L62,68 Z")
    sp.fill(ellipse(72, 40, 22, 5), STEEL[2])
    sp.line(ellipse(72, 40, 22, 5), INK, 4)
    sp.end()
    return sp


def flour_spoon_ghost():
    sp = _scoop_sprite("Flour_Spoon_Ghost")
    cup, handle = _scoop_parts()
    draw_ghost(sp, [handle, cup, ellipse(72, 40, 22, 5)])
    sp.end()
    return sp


def flour_in_spoon():
    """The flour heaped in the scoop; pivot at its foot, so it sinks into the scoop as it goes."""
    sp = Sprite("Flour_in_Spoon", 50 * SCOOP_K, 24 * SCOOP_K, pivot=(0.5, 0.2))
    sp.begin_group("scale(%s)" % fmt(SCOOP_K))
    d = "M4,19 C6,6 16,2 25,3 C36,2 46,8 46,19 Z"
    sp.fill(d, TONES["cream"][2])
    sp.begin_clip(d)
    sp.fill(d, TONES["cream"][1], extra=' transform="translate(-2,-3)"')
    sp.end()
    sp.line(d, TONES["waffle"][1], 3)
    sp.end()
    return sp


# ---- hand mixers ---------------------------------------------------------------------------

MIXER_W, MIXER_H = 132, 96      # pivot at the middle; the whisks hang 0.36 below it


def _mixer_body(style):
    if style == "round":
        return "M10,76 C4,54 16,36 40,34 L96,34 C118,34 128,50 124,70 C122,84 110,88 96,88 L26,88 C18,88 12,84 10,76 Z"
    if style == "boxy":
        return "M8,44 C8,38 12,34 18,34 L112,34 C120,34 124,38 124,46 L124,80 C124,86 120,88 114,88 L18,88 C12,88 8,86 8,80 Z"
    return "M6,70 C4,48 22,34 46,34 L104,34 C118,34 126,42 126,58 L126,78 C126,86 120,88 112,88 L20,88 C10,88 6,80 6,70 Z"


def mixer(name, tone, style, trim):
    sp = Sprite(name, MIXER_W, MIXER_H)
    body = _mixer_body(style)
    handle = "M36,36 C34,4 100,2 100,36 L86,36 C86,18 50,18 50,36 Z"
    sp.drop(body, 0, 6)
    sp.shape(handle, "white", band=4)
    sp.shape(body, tone, band=7, gloss=rrect(26, 42, 50, 6, 3))
    sp.begin_clip(body)
    if trim == "stripe":
        sp.fill(rrect(0, 66, MIXER_W, 10, 0), TONES["lemon"][0])
    elif trim == "hearts":
        for x in (40, 66, 92):
            sp.fill(heart(x, 70, 16), "#ffffff", 0.9)
    else:
        for x in (44, 70, 96):
            sp.fill(circle(x, 70, 5), "#ffffff", 0.9)
    sp.end()
    sp.outline(body)
    sp.shape(circle(104, 50, 8), "lemon", band=2, width=4)        # the speed button
    for x in (54, 78):                                           # where the whisks go in
        sp.flat(rrect(x - 7, 84, 14, 8, 3), STEEL[2], width=4)
    return sp


def mixer_whisks():
    """The two whisks; pivot at their top, which tucks under the mixer's body."""
    W, H = 56, 108
    sp = Sprite("Blender_Bottom", W, H, pivot=(0.5, 1 - 4 / float(H)))
    for x in (16, 40):
        sp.line("M%s,4 V48" % x, INK, 5 + LINE)
        sp.line("M%s,4 V48" % x, STEEL[0], 5)
        for rx in (11, 5):
            loop = "M%s,46 C%s,64 %s,102 %s,102 C%s,102 %s,64 %s,46" % (x, x - rx * 1.6, x - rx, x, x + rx, x + rx * 1.6, x)
            sp.line(loop, INK, 4 + LINE)
            sp.line(loop, STEEL[0], 4)
    return sp


def mixer_panel():
    """The choice of mixers: a panel with three little stages the mixers stand on."""
    W, H = 500, 240
    sp = Sprite("Blender_Panel", W, H)
    d = rrect(8, 8, W - 16, H - 22, 44)
    sp.drop(d, 0, 8)
    sp.shape(d, "lavender", band=10, gloss=rrect(40, 18, W - 200, 9, 4.5))
    sp.shape(rrect(26, 30, W - 52, H - 62, 32), "cream", band=6)
    for x in (W / 2 - 160, W / 2, W / 2 + 160):
        sp.fill(ellipse(x, H - 52, 56, 12), TONES["lavender"][1])
        sp.line(ellipse(x, H - 52, 56, 12), TONES["lavender"][0], 4)
    return sp


MIXERS = [("Blender_Pink", "pink", "round", "dots"), ("Blender_Mint", "mint", "boxy", "stripe"),
          ("Blender_Sky", "sky", "nose", "hearts")]


def sprites():
    out = [work_table(), mixing_bowl(), mixing_bowl_front(), milk_in_bowl(), bp_in_bowl(), yogurt_in_bowl(),
           flour_in_bowl(), egg_in_bowl()]
    out += [mixture(i) for i in range(1, 6)]
    out += [milk_jug(), milk_ghost(), baking_powder_open(), yogurt_open(), flour_open(), egg_cup()]
    out += [egg_crack(i) for i in range(1, 6)]
    out += [spoon("Spoon-1"), spoon("Spoon-2", "powder"), spoon("Spoon", "yogurt"), spoon_ghost(),
            flour_spoon(), flour_spoon_ghost(), flour_in_spoon()]
    out += [mixer(*m) for m in MIXERS]
    out += [mixer_whisks(), mixer_panel(), round_button("Blender_Icon", 0.85, "pink", "mixer", 0.68)]
    return out
