"""The ice cream machine scene: the soft-serve machine with its button, handle and the holder
that lowers the cone, the bowl of mix and the board of fruit with their marks, the cone and
flavour choice panels and the bits that drop into the machine.

The machine's sprites share its coordinates: px (0, 0) of "Ice_Cream_Machine" is world
(-1.15, 2.95), so the scene puts the body at (0.725, 0.125) and each part at the world place
named beside it below.  The hopper's mouth is at world (0.95, 2.78), under the bowl's and the
board's lips as they tip; the nozzle's tip is at (0.6, 0.0), over the cone in its holder.
"""

import math

from baking import B_H, B_W, _bowl_body, bowl, bowl_batter, shape_panel
from fruit import cutting_board
from icons import round_button
from ingredients import draw_ghost
from style import INK, LINE, TONES, Sprite, circle, ellipse, fmt, poly, rrect

ORIGIN = (-1.15, 2.95)      # world place of the body's px (0, 0)
M_W, M_H = 375, 565


def px(x, y):
    """World (x, y) in the body's px."""
    return (x - ORIGIN[0]) * 100, (ORIGIN[1] - y) * 100


# The ice cream mix: strawberry cream, the scoop colour of the fridge's ice cream powder.
MIX = ("#ffd3e3", "#fff0f5", "#f6a9c6")
# the scene draws the bowl and the board at these sizes
BOWL_SCALE = 0.8
BOARD_SCALE = 0.6


def _scaled(src, name, k, pivot=None):
    """`src` drawn again at k times its size under a new name."""
    sp = Sprite(name, src.w * k, src.h * k, pivot if pivot is not None else src.pivot)
    sp.defs = list(src.defs)
    sp._ids = src._ids
    sp.body = ['<g transform="scale(%s)">' % fmt(k)] + src.body + ["</g>"]
    return sp


# ---- the machine -------------------------------------------------------------------------------

def _hopper():
    """The mix goes in here: a steel funnel on the body's top, right of the middle, so that the
    bowl and the board tipped over it stay clear of the pause button on the screen's top left."""
    (lx, ty), (rx, _) = px(0.45, 2.85), px(1.45, 2.85)
    _, by = px(0, 2.42)
    return "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(lx), fmt(ty), fmt(rx), fmt(ty), fmt(rx - 16), fmt(by),
                                             fmt(lx + 16), fmt(by))


def machine():
    sp = Sprite("Ice_Cream_Machine", M_W, M_H)
    # the base with its drip grate, on the table
    base = rrect(4, px(0, -2.33)[1], M_W - 8, 36, 16)
    sp.drop(base, 0, 8)
    sp.shape(base, "lavender", band=6)
    for x in range(40, 300, 22):
        sp.line("M%s,%s h12" % (fmt(x), fmt(px(0, -2.33)[1] + 10)), TONES["lavender"][2], 5)
    # the back of the bay the cone stands in, and the column the holder slides on
    bay = rrect(24, px(0, 0.4)[1], 300, px(0, -2.33)[1] - px(0, 0.4)[1] + 10, 18)
    sp.shape(bay, ("#f7c9dc", "#fde3ee", "#eaa9c4"), band=6)
    column = rrect(px(1.88, 0)[0], px(0, 0.4)[1], 62, px(0, -2.3)[1] - px(0, 0.4)[1], 18)
    sp.shape(column, "pink", band=8, gloss=rrect(px(1.88, 0)[0] + 10, px(0, 0.2)[1], 8, 150, 4))
    slot_x = px(1.94, 0)[0]
    sp.flat(rrect(slot_x, px(0, 0.05)[1], 16, px(0, -2.2)[1] - px(0, 0.05)[1], 8), TONES["plum"][2], width=4)
    # the hopper, its mouth open at the top
    hop = _hopper()
    sp.shape(hop, "steel", band=6, gloss=rrect(px(0.55, 0)[0], px(0, 2.8)[1], 8, 30, 4))
    mx, my = px(0.95, 2.85)
    sp.fill(ellipse(mx, my, 50, 10), TONES["plum"][2])
    sp.outline(ellipse(mx, my, 50, 10), 5)
    # the head: a candy-pink box with a cream front
    head = rrect(6, px(0, 2.5)[1], M_W - 12, px(0, 0.25)[1] - px(0, 2.5)[1], 34)
    sp.drop(head, 0, 10)
    sp.shape(head, "pink", band=12, gloss=rrect(22, px(0, 2.38)[1], 140, 9, 4))
    front = rrect(26, px(0, 2.25)[1], M_W - 52, px(0, 0.58)[1] - px(0, 2.25)[1], 24)
    sp.flat(front, TONES["cream"][1], width=5)
    # a row of sprinkles along the head's foot, and a snowflake: it makes things cold
    for i, x in enumerate(range(40, M_W - 30, 28)):
        tone = ("lemon", "mint", "sky", "lavender")[i % 4]
        sp.line("M%s,%s l10,-5" % (fmt(x), fmt(px(0, 0.42)[1])), INK, 10)
        sp.line("M%s,%s l10,-5" % (fmt(x), fmt(px(0, 0.42)[1])), TONES[tone][0], 5)
    fx, fy = px(1.6, 2.0)
    for a in range(0, 180, 60):
        r = math.radians(a)
        sp.line("M%s,%s L%s,%s" % (fmt(fx - 18 * math.cos(r)), fmt(fy - 18 * math.sin(r)), fmt(fx + 18 * math.cos(r)),
                                   fmt(fy + 18 * math.sin(r))), TONES["sky"][0], 6)
    # the sockets of the two buttons and of the light
    for wx, wy, r in ((-0.3, 1.6, 52), (0.85, 1.6, 52)):
        sx, sy = px(wx, wy)
        sp.flat(circle(sx, sy + 3, r), TONES["steel"][2], width=5)
    lx, ly = px(2.1, 2.0)
    sp.flat(circle(lx, ly, 22), TONES["steel"][2], width=5)
    sp.flat(circle(lx, ly, 13), "#c9bfd9", width=3)
    # the nozzle under the head, a fluted steel star
    nx, ny = px(0.6, 0.3)
    tip = px(0.6, 0.0)[1]
    noz = poly([(nx - 40, ny), (nx + 40, ny), (nx + 22, tip), (nx - 22, tip)])
    sp.shape(noz, "steel", band=4)
    for dx in (-10, 0, 10):
        sp.line("M%s,%s L%s,%s" % (fmt(nx + dx * 1.6), fmt(ny + 3), fmt(nx + dx), fmt(tip - 3)), TONES["steel"][2], 3)
    # the handle's hinge
    hx, hy = px(*HINGE)
    sp.flat(circle(hx, hy, 16), TONES["steel"][2], width=5)
    return sp


# ---- the handle: its pivot is the hinge ---------------------------------------------------------

HINGE = (1.3, 0.42)
H_W, H_H = 130, 130


def handle(name, down):
    """The lever beside the nozzle, up and ready or pulled down."""
    sp = Sprite(name, H_W, H_H, (20 / H_W, 1 - (110 if not down else 20) / H_H))
    if down:
        hx, hy, kx, ky = 20, 20, 100, 96
    else:
        hx, hy, kx, ky = 20, 110, 96, 32
    bar = "M%s,%s L%s,%s" % (hx, hy, kx, ky)
    sp.line(bar, INK, 22)
    sp.line(bar, TONES["steel"][0], 12)
    sp.line(bar, TONES["steel"][1], 4)
    knob = circle(kx, ky, 22)
    sp.drop(knob, 0, 5)
    sp.shape(knob, "red", band=5, gloss=circle(kx - 7, ky - 7, 6))
    sp.flat(circle(hx, hy, 14), TONES["steel"][0], width=5)
    return sp


# ---- the holder that lowers the cone: its pivot is the cone's place -------------------------------

HOLD_W, HOLD_H = 215, 100
HOLD_PIVOT_X = 70      # px: the cone's middle, 0.6 right of which the arm reaches the column


def cone_holder():
    sp = Sprite("Cone_Holder", HOLD_W, HOLD_H, (HOLD_PIVOT_X / HOLD_W, 1.0))
    arm = rrect(HOLD_PIVOT_X + 30, 52, HOLD_W - HOLD_PIVOT_X - 40, 22, 10)
    sp.shape(arm, "steel", band=4)
    cup = "M%s,46 L%s,46 L%s,92 Q%s,98 %s,98 L%s,98 Q%s,98 %s,92 Z" % (
        HOLD_PIVOT_X - 65, HOLD_PIVOT_X + 65, HOLD_PIVOT_X + 50, HOLD_PIVOT_X + 48, HOLD_PIVOT_X + 40,
        HOLD_PIVOT_X - 40, HOLD_PIVOT_X - 48, HOLD_PIVOT_X - 50)
    sp.shape(cup, "sky", band=6, gloss=rrect(HOLD_PIVOT_X - 50, 56, 8, 26, 4))
    sp.shape(rrect(HOLD_PIVOT_X - 70, 40, 140, 14, 7), TONES["sky"], band=3)
    for dx in (-30, 0, 30):
        sp.fill(circle(HOLD_PIVOT_X + dx, 76, 5), TONES["sky"][1])
    return sp


# ---- buttons, the light ---------------------------------------------------------------------------

def _power(colour):
    def draw(sp, cx, cy, s):
        r = s * 0.36
        arc = "M%s,%s A%s,%s 0 1 0 %s,%s" % (fmt(cx + r * math.sin(math.radians(40))),
                                              fmt(cy - r * math.cos(math.radians(40))), fmt(r), fmt(r),
                                              fmt(cx - r * math.sin(math.radians(40))),
                                              fmt(cy - r * math.cos(math.radians(40))))
        for d in (arc, "M%s,%s V%s" % (fmt(cx), fmt(cy - s * 0.46), fmt(cy - s * 0.08))):
            sp.line(d, INK, s * 0.14 + 2 * LINE)
            sp.line(d, colour, s * 0.14)
    return draw


def _scoop_icon(sp, cx, cy, s):
    k = s / 100.0
    c = poly([(cx - 22 * k, cy + 2 * k), (cx + 22 * k, cy + 2 * k), (cx, cy + 48 * k)])
    sp.shape(c, "waffle", band=3, width=5)
    sp.shape("M%s,%s C%s,%s %s,%s %s,%s Z" % (fmt(cx - 30 * k), fmt(cy + 4 * k), fmt(cx - 34 * k), fmt(cy - 44 * k),
                                             fmt(cx + 34 * k), fmt(cy - 44 * k), fmt(cx + 30 * k), fmt(cy + 4 * k)),
             "white", band=4, width=5)
    sp.fill(circle(cx, cy - 40 * k, 7 * k), TONES["red"][0])
    sp.outline(circle(cx, cy - 40 * k, 7 * k), 4)


def machine_light():
    """The machine's lamp lit: it is making ice cream."""
    sp = Sprite("Machine_Light", 60, 60)
    sp.fill(circle(30, 30, 28), TONES["lemon"][1], 0.7)
    sp.shape(circle(30, 30, 15), "lemon", band=3, width=4, gloss=circle(25, 25, 4))
    return sp


# ---- the bowl of mix and the board of fruit, and their marks --------------------------------------

BOWL_TILT = 42.85      # the scene tips the bowl to z -42.85 over the hopper
BOARD_TILT = 27.4


def mix_bowl():
    return _scaled(bowl(), "Mix_Bowl", BOWL_SCALE)


def ice_cream_mix():
    return _scaled(bowl_batter("Ice_Cream_Mix_Raw", MIX), "Ice_Cream_Mix", BOWL_SCALE)


def machine_board():
    return _scaled(cutting_board(), "Machine_Board", BOARD_SCALE)


def _tilted_ghost(name, w, h, k, tilt, parts):
    """The silhouette of a shape drawn w x h px, shown at k times that size and turned by
    `tilt` degrees (clockwise) about its middle, on a canvas that hugs it."""
    a = math.radians(tilt)
    cw = (w * math.cos(a) + h * math.sin(a)) * k + 16
    ch = (w * math.sin(a) + h * math.cos(a)) * k + 16
    sp = Sprite(name, cw, ch)
    sp.begin_group("translate(%s,%s) rotate(%s) scale(%s) translate(%s,%s)" % (
        fmt(cw / 2), fmt(ch / 2), fmt(tilt), fmt(k), fmt(-w / 2), fmt(-h / 2)))
    draw_ghost(sp, parts)
    sp.end()
    return sp


def bowl_ghost():
    """Where the bowl pours: tipped over the hopper as it will be."""
    parts = [rrect(66, 118, 68, 16, 8), _bowl_body(), ellipse(100, 40, 92, 22)]
    return _tilted_ghost("Mix_Bowl_Ghost", B_W, B_H, BOWL_SCALE, BOWL_TILT, parts)


def board_ghost():
    """Where the board tips the fruit in."""
    return _tilted_ghost("Board_Ghost", 360, 180, BOARD_SCALE, BOARD_TILT, [rrect(6, 20, 348, 154, 34)])


# ---- the bits that drop into the machine -----------------------------------------------------------

def fruit_bit(name, skin, flesh):
    """A little chunk of cut fruit, 0.3 units: its flesh with a rim of skin."""
    sp = Sprite(name, 30, 30)
    d = "M5,20 C3,10 10,4 17,5 C25,6 28,13 26,20 C24,27 9,28 5,20 Z"
    sp.fill(d, skin)
    sp.fill("M9,18 C8,12 12,9 17,9 C22,10 23,14 22,19 C20,23 11,23 9,18 Z", flesh)
    sp.line(d, INK, 3)
    return sp


def berry_bit(name, tone):
    sp = Sprite(name, 30, 30)
    sp.shape(circle(15, 15, 11), tone, band=3, gloss=circle(11, 11, 3), width=3)
    return sp


BLUE = ("#5b6fd6", "#9aa8f0", "#3c4aa6")


def bits():
    return [fruit_bit("Apple_Bit", TONES["red"][0], "#fff4c7"),
            berry_bit("Blueberry_Bit", BLUE),
            fruit_bit("Kiwi_Bit", "#a67a4a", "#8fd14f"),
            fruit_bit("Pineapple_Bit", TONES["lemon"][2], "#fff07a"),
            berry_bit("Raspberry_Bit", "red"),
            berry_bit("Grape_Bit", "lavender")]


# ---- the choice panels ----------------------------------------------------------------------------

def _badge(draw):
    def badge(sp, c):
        rib = "M%s,34 H%s L%s,58 L%s,82 H%s L%s,58 Z" % (c - 120, c + 120, c + 140, c + 120, c - 120, c - 140)
        sp.shape(rib, "pink", band=6)
        draw(sp, c)
    return badge


def _badge_cone(sp, c):
    sp.shape(poly([(c - 18, 46), (c + 18, 46), (c, 84)]), "waffle", band=3, width=4)
    sp.shape("M%s,48 C%s,22 %s,22 %s,48 Z" % (c - 22, c - 20, c + 20, c + 22), "mint", band=3, width=4)


def _badge_scoops(sp, c):
    for dx, tone in ((-34, "pink"), (0, "cream"), (34, "choco")):
        sp.shape("M%s,72 C%s,38 %s,38 %s,72 Z" % (c + dx - 18, c + dx - 20, c + dx + 20, c + dx + 18), tone,
                 band=3, width=4)


def cone_panel():
    return shape_panel("Cone_Panel", _badge(_badge_cone), (500, 440), (80, 100, 340, 284))


def flavour_panel():
    return shape_panel("Flavour_Panel", _badge(_badge_scoops), (520, 420), (30, 100, 460, 280))


def scoop_cup():
    """A paper cup each flavour of the choice sits in, its rim on the scoop's foot (the pivot)."""
    W, H = 120, 56
    sp = Sprite("Scoop_Cup", W, H, (0.5, 1 - 8 / H))
    cup = "M4,8 H116 L100,50 Q98,54 94,54 H26 Q22,54 20,50 Z"
    sp.shape(cup, "white", band=6)
    sp.begin_clip(cup)
    for x in range(-10, W + 20, 24):
        sp.fill(poly([(x, 8), (x + 10, 8), (x + 4, 56), (x - 6, 56)]), TONES["lavender"][1])
    sp.end()
    sp.outline(cup)
    sp.shape("M2,6 H118 Q120,6 120,9 Q120,14 116,14 H4 Q0,14 0,9 Q0,6 2,6 Z", "lavender", band=2, width=4)
    return sp


def sprites():
    return [machine(), handle("Machine_Handle_Up", False), handle("Machine_Handle_Down", True), cone_holder(),
            round_button("off button", 0.9, "plum", _power("#ffffff")),
            round_button("on button", 0.9, "green", _power(TONES["lemon"][1])),
            round_button("Flavour_Button", 0.9, "sky", _scoop_icon, icon_scale=0.7),
            machine_light(), mix_bowl(), ice_cream_mix(), machine_board(), bowl_ghost(), board_ghost(),
            cone_panel(), flavour_panel(), scoop_cup()] + bits()
