"""The fruit cutting scene: six fruits (whole, and as they come apart on the board), the cutting
board, the knife and its mark.

Every fruit is drawn once, lying on its side.  The choice sprite ("Apple") is the whole fruit;
on the board the same picture is split at the knife's cuts into pieces that share its canvas and
its pivot, so that stacked on one place they make the whole fruit again: the slices ("Apple_Slice1",
"Apple_Slice2", "Apple_Slice4" from the left) and the rest ("Apple_Board").  A slice shows the
fruit's flesh on its cut side, under the piece beside it (drawn above it) until it slides away.
"""

import math
from style import (INK, LINE, MARK_ROOM, TONES, Sprite, circle, ellipse, fmt, poly, rrect, star)

# Canvas of every fruit sprite; the pivot is its middle.
F_W, F_H = 200, 150
CX, CY = F_W / 2, F_H / 2

# Where the knife comes down, in px from the fruit's middle (the scene's cut places less the
# fruit's place on the board, x -0.15).
CUTS = {
    "Apple": [-54.5, 0.3, 56],
    "Kiwi": [-57, -10, 59],
    "Pineapple": [-63, -14, 37],
    "Blueberry": [12],
    "Raspberry": [18],
    "Grapes": [4],
}
SLICE_NAMES = {"Apple": "Apple_Slice", "Kiwi": "Kiwi_Slice", "Pineapple": "Pineapple_Slice",
               "Blueberry": "Blueberry_Slice", "Raspberry": "Raspberry_Slice", "Grapes": "Grape_Slice"}
SLICE_NUMBERS = [1, 2, 4]     # the third slice of a fruit is number 4
FACE = 9                      # px of flesh a slice shows on its cut side


# ---- the fruits, drawn into a sprite -------------------------------------------------------

def _apple(sp):
    # round, with a dip at the stalk and a softer one underneath
    pts = [(0, -40), (30, -66), (80, -50), (78, -5), (76, 40), (40, 62), (18, 58), (8, 56), (-8, 56), (-18, 58),
           (-40, 62), (-76, 40), (-78, -5), (-80, -50), (-30, -66), (0, -40)]
    p = ["%s,%s" % (fmt(CX + x), fmt(CY + 4 + y)) for x, y in pts]
    body = "M" + p[0] + "".join(" C%s %s %s" % tuple(p[k:k + 3]) for k in range(1, len(p), 3)) + " Z"
    sp.line("M%s,%s Q%s,%s %s,%s" % (fmt(CX), fmt(CY - 42), fmt(CX + 4), fmt(CY - 62), fmt(CX + 12),
                                     fmt(CY - 70)), TONES["choco"][0], 9)
    leaf = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        fmt(CX + 10), fmt(CY - 60), fmt(CX + 34), fmt(CY - 84), fmt(CX + 52), fmt(CY - 66),
        fmt(CX + 32), fmt(CY - 50), fmt(CX + 10), fmt(CY - 60))
    sp.shape(leaf, "green", band=5)
    sp.shape(body, "red", band=12, gloss=ellipse(CX - 40, CY - 18, 14, 22))
    return body, ("#fff4c7", "#f2d98a")


def _kiwi(sp):
    body = ellipse(CX, CY + 4, 82, 54)
    sp.shape(body, ("#a67a4a", "#c79a68", "#7d5532"), band=10, gloss=ellipse(CX - 40, CY - 20, 20, 8))
    sp.begin_clip(body)
    for i in range(18):
        x = CX - 74 + i * 9
        sp.line("M%s,%s l4,-5" % (fmt(x), fmt(CY + (i % 3) * 14 - 10)), "#7d5532", 3)
    sp.end()
    sp.outline(body)
    return body, ("#8fd14f", "#5fae2c")


def _pineapple(sp):
    body = rrect(CX - 88, CY - 44, 142, 96, 46)
    for i, a in enumerate((-40, -15, 10, 35)):
        r = math.radians(a)
        tip = (CX + 54 + 44 * math.cos(r), CY + 4 + 44 * math.sin(r))
        leaf = poly([(CX + 46, CY + 4 - 10), tip, (CX + 46, CY + 4 + 10)])
        sp.shape(leaf, "green", band=4)
    sp.shape(body, "lemon", band=10, gloss=ellipse(CX - 50, CY - 24, 22, 7))
    sp.begin_clip(body)
    for k in range(-6, 8):
        x = CX - 88 + k * 22
        sp.line("M%s,%s l60,96" % (fmt(x), fmt(CY - 44)), TONES["lemon"][2], 4)
        sp.line("M%s,%s l-60,96" % (fmt(x + 60), fmt(CY - 44)), TONES["lemon"][2], 4)
    sp.end()
    sp.outline(body)
    return body, ("#fff07a", "#f5cf3a")


def _berry(sp, tone, r, dots):
    body = circle(CX, CY + 6, r)
    sp.shape(body, tone, band=8, gloss=ellipse(CX - r * 0.45, CY + 6 - r * 0.45, r * 0.22, r * 0.14))
    if dots:
        sp.begin_clip(body)
        for i in range(-3, 4):
            for j in range(-3, 4):
                x, y = CX + i * 15 + (7 if j % 2 else 0), CY + 6 + j * 13
                sp.line(ellipse(x, y, 7, 6), TONES[tone][2], 2.5)
        sp.end()
        sp.outline(body)
    return body


def _blueberry(sp):
    body = _berry(sp, ("#5b6fd6", "#9aa8f0", "#3c4aa6"), 44, False)
    sp.shape(star(CX, CY - 34, 13, 6, n=5), ("#3c4aa6", "#5b6fd6", "#2a3378"), band=3)
    return body, ("#c9d0ff", "#8e9ae6")


def _raspberry(sp):
    body = _berry(sp, "red", 46, True)
    sp.shape(star(CX, CY - 38, 16, 7, n=5), "green", band=3)
    return body, ("#ffb0c4", "#f07a98")


GRAPES = [(-50, 6), (-26, -18), (-24, 22), (0, -2), (2, 34), (24, -22), (26, 18), (50, 2)]


def _grapes(sp):
    sp.line("M%s,%s Q%s,%s %s,%s" % (fmt(CX + 50), fmt(CY), fmt(CX + 74), fmt(CY - 6), fmt(CX + 86),
                                     fmt(CY - 22)), TONES["choco"][0], 8)
    for dx, dy in GRAPES:
        sp.shape(circle(CX + dx, CY + dy, 21), "lavender", band=6,
                 gloss=ellipse(CX + dx - 7, CY + dy - 8, 6, 4))
    return None, None


DRAW = {"Apple": _apple, "Kiwi": _kiwi, "Pineapple": _pineapple, "Blueberry": _blueberry,
        "Raspberry": _raspberry, "Grapes": _grapes}


def _face(sp, body, flesh, x):
    """The flesh a slice shows where it was cut off at column x: a strip just right of the cut,
    which the piece beside it covers until the slice slides away."""
    if body is None:
        return
    sp.begin_clip(body)
    sp.fill("M%s,0 h%s V%s h-%s Z" % (fmt(x), fmt(FACE), fmt(F_H), fmt(FACE)), flesh[1])
    sp.fill(ellipse(x + FACE / 2, CY + 4, FACE / 2, 30), flesh[0])
    sp.end()


def whole(name):
    sp = Sprite(name, F_W, F_H)
    DRAW[name](sp)
    return sp


def piece(name, sprite_name, left, right):
    """The fruit between columns left and right (px); a slice carries its cut face beyond right."""
    sp = Sprite(sprite_name, F_W, F_H)
    slice_ = right < F_W
    band = "M%s,0 H%s V%s H%s Z" % (fmt(left), fmt(right + (FACE if slice_ else 0)), fmt(F_H), fmt(left))
    sp.begin_clip(band)
    body, flesh = DRAW[name](sp)
    if slice_:
        _face(sp, body, flesh, right)
    sp.end()
    return sp


def pieces(name):
    cuts = [CX + c for c in CUTS[name]]
    edges = [0.0] + cuts + [float(F_W)]
    out = []
    for i in range(len(cuts)):
        out.append(piece(name, "%s%d" % (SLICE_NAMES[name], SLICE_NUMBERS[i]), edges[i], edges[i + 1]))
    out.append(piece(name, name + "_Board", edges[-2], edges[-1]))
    return out


# ---- the board and the knife ----------------------------------------------------------------

def cutting_board():
    W, H = 360, 180
    sp = Sprite("Cutting_Board", W, H)
    slab = rrect(6, 20, W - 12, H - 36, 34)
    sp.drop(slab, 0, 10)
    sp.fill(rrect(6, 34, W - 12, H - 40, 34), TONES["choco"][0])
    sp.outline(rrect(6, 34, W - 12, H - 40, 34))
    top = rrect(6, 20, W - 12, H - 46, 34)
    sp.shape(top, "waffle", band=10, gloss=rrect(40, 30, W - 150, 8, 4))
    sp.begin_clip(top)
    for y in (60, 92, 118):
        sp.line("M20,%s Q%s,%s %s,%s" % (fmt(y), fmt(W / 2), fmt(y - 8), fmt(W - 20), fmt(y)),
                TONES["waffle"][2], 3, opacity=0.6)
    sp.end()
    sp.outline(top)
    sp.fill(rrect(W - 58, 62, 30, 20, 10), TONES["choco"][2])
    sp.outline(rrect(W - 58, 62, 30, 20, 10), 4)
    return sp


# The knife stands on the foot of its blade (the pivot), handle up; picture and mark lean left of
# the foot so that at rest beside the board it stays clear of the screen's edge.
K_W, K_H = 60, 214
K_FOOT = (56, 208)
K_PIVOT = (K_FOOT[0] / K_W, 1 - K_FOOT[1] / K_H)


def _knife_blade():
    return "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        fmt(K_FOOT[0]), fmt(K_FOOT[1]), fmt(K_FOOT[0]), fmt(94), fmt(30), fmt(90), fmt(8), fmt(110),
        fmt(8), fmt(150))


def _knife_handle():
    return rrect(14, 6, 38, 92, 16)


def knife():
    sp = Sprite("Knife", K_W, K_H, pivot=K_PIVOT)
    sp.room_round_pivot(MARK_ROOM)
    blade = "M56,208 L56,94 L12,94 Q8,160 56,208 Z"
    sp.shape(blade, "steel", band=6, gloss="M46,104 L46,180 L40,176 L40,104 Z")
    sp.shape(_knife_handle(), "pink", band=6, gloss=rrect(20, 14, 8, 60, 4))
    for y in (30, 58):
        sp.flat(circle(33, y, 5), TONES["cream"][1], width=3)
    return sp


def knife_indication():
    sp = Sprite("Knife_Indication", K_W, K_H, pivot=K_PIVOT)
    sp.room_round_pivot(MARK_ROOM)
    sp.ghost("M56,208 L56,94 L12,94 Q8,160 56,208 Z")
    sp.ghost(_knife_handle())
    return sp


def sprites():
    out = [cutting_board(), knife(), knife_indication()]
    for name in DRAW:
        out.append(whole(name))
        out += pieces(name)
    return out
