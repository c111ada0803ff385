"""The cone recipe's shared sprites: seven cones and five ice cream flavours.

Sizes and pivots (100 px = 1 unit), the same for every cone and every flavour, so that any
scoop sits in any cone:

- "cone-K" (the cone in the choice row), "cone-K 1" (the cone as it stands filled: its body and
  the near half of its lip, drawn in front of the ice cream) and "cone-K-back" (the far half of
  the lip and the dark inside, drawn behind the ice cream): one canvas of 1.40 x 2.00, pivot
  in the middle. The lip is an ellipse 1.16 wide and 0.28 high whose centre lies 0.50 above the
  pivot; the tip of a pointed cone is 0.92 below the pivot (cone-7 is a flat-bottomed cup whose
  foot is 0.50 below it). Every cone keeps that lip, so the scenes' per-cone offsets move the
  whole filled cone and never part the ice cream from it.
- "flavour-K" (a scoop) 1.50 x 1.30, and "flavour-K-copy" (the soft-serve swirl from the
  machine) 1.50 x 1.70: both pivot on the middle of the bottom edge of the ice cream (0.18 above
  the canvas' foot for a scoop, 0.12 for a swirl), which goes on the centre of the cone's lip:
  the ice cream at the cone's position + (0, 0.50) at the cone's scale (as a child of the cone,
  local (0, 0.50)), drawn between "cone-K-back" and "cone-K 1".
"""

import math

from menu import sprinkles
from style import INK, TONES, Sprite, circle, ellipse, fmt, heart, poly, star

# ---- the cone canvas -------------------------------------------------------------------------

C_W, C_H = 140, 200
LIP = (70, 50, 58, 14)          # centre x, centre y, half width, half height of the lip
TIP_Y = 192
LIP_BAND = 9                    # px of the rolled lip seen below its edge

# tones not in the house palette: the rich coat of a dipped cone and the blueberry scoop
DARK_CHOCO = ("#7a4529", "#a0643f", "#5a311c")
BLUEBERRY = ("#8d8cf2", "#c9c8ff", "#6664cc")


def _front_arc():
    cx, cy, rx, ry = LIP
    return "M%s,%s A%s,%s 0 0 0 %s,%s" % (fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx + rx), fmt(cy))


def _pointed_body():
    cx, cy, rx, ry = LIP
    return ("%s L%s,%s Q%s,%s %s,%s Z" % (_front_arc(), fmt(cx + 6), fmt(TIP_Y - 8), fmt(cx), fmt(TIP_Y + 2),
                                          fmt(cx - 6), fmt(TIP_Y - 8)))


def _cup_body():
    cx, cy, rx, ry = LIP
    foot = 150
    return ("%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        _front_arc(), fmt(cx + rx - 12), fmt(foot - 10), fmt(cx + rx - 12), fmt(foot), fmt(cx + rx - 24),
        fmt(foot), fmt(cx - rx + 24), fmt(foot), fmt(cx - rx + 12), fmt(foot), fmt(cx - rx + 12),
        fmt(foot - 10)))


def _lip_front():
    """The rolled lip's near half: a band under the front arc."""
    cx, cy, rx, ry = LIP
    return ("%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (_front_arc(), fmt(cx + rx - 1), fmt(cy + LIP_BAND),
                                                fmt(rx - 1), fmt(ry), fmt(cx - rx + 1), fmt(cy + LIP_BAND)))


def _lip_back():
    """The far half of the lip, seen over the opening."""
    cx, cy, rx, ry = LIP
    return ("M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (
        fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx + rx), fmt(cy), fmt(cx + rx - 8), fmt(cy + 2),
        fmt(rx - 8), fmt(ry - 5), fmt(cx - rx + 8), fmt(cy + 2)))


# ---- the seven looks: what is painted inside the body ------------------------------------------

def _grid(sp, colour, step=20, width=4):
    for i in range(-6, 8):
        sp.line("M%s,30 L%s,200" % (fmt(i * step), fmt(i * step + 110)), colour, width)
        sp.line("M%s,30 L%s,200" % (fmt(140 - i * step), fmt(30 - i * step)), colour, width)


def _waffle(sp):
    _grid(sp, TONES["waffle"][2])


def _dipped(sp):
    _grid(sp, TONES["waffle"][2])
    # a chocolate coat over the top third, running down in round drips
    d = "M0,20 H140 V86"
    for x, drop in ((124, 8), (108, 26), (90, 10), (72, 34), (54, 12), (36, 24), (18, 6)):
        d += " L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (fmt(x + 8), fmt(86), fmt(x + 8), fmt(86 + drop + 8),
                                                   fmt(x), fmt(86 + drop + 8), fmt(x - 8), fmt(86 + drop + 8),
                                                   fmt(x - 8), fmt(86))
    d += " L0,86 Z"
    sp.fill(d, DARK_CHOCO[0])
    sp.fill("M0,62 H140 V72 H0 Z", DARK_CHOCO[1], 0.6)
    sp.line(d, INK, 4)


def _sprinkled(sp):
    sp.fill("M0,0 H140 V200 H0 Z", TONES["cream"][1])
    sp.fill("M90,0 H140 V200 H90 Z", TONES["cream"][2], 0.55)
    sprinkles(sp, 10, 58, 120, 120, 34, seed=11, size=0.75)


def _pink(sp):
    _grid(sp, TONES["pink"][2])
    for x, y in ((52, 92), (86, 110), (62, 140)):
        sp.fill(heart(x, y, 18), TONES["pink"][1])


def _rainbow(sp):
    bands = ("pink", "lemon", "mint", "sky", "lavender")
    for i in range(-2, 14):
        tone = bands[i % len(bands)]
        y = 40 + i * 22
        sp.fill(poly([(0, y), (140, y - 40), (140, y - 18), (0, y + 22)]), TONES[tone][0])
    sp.fill("M96,0 H140 V200 H96 Z", INK, 0.08)


def _dotty(sp):
    sp.fill("M0,0 H140 V200 H0 Z", TONES["mint"][0])
    sp.fill("M96,0 H140 V200 H96 Z", TONES["mint"][2], 0.7)
    for j, y in enumerate(range(76, 196, 24)):
        for x in range(14 + (j % 2) * 16, 140, 32):
            sp.fill(circle(x, y, 7), "#ffffff")


def _cup(sp):
    sp.fill("M0,0 H140 V200 H0 Z", TONES["sky"][0])
    sp.fill("M100,0 H140 V200 H100 Z", TONES["sky"][2], 0.8)
    for x in range(28, 130, 17):
        sp.line("M%s,60 V150" % fmt(x), TONES["sky"][2], 4)
    for x, y, r in ((46, 96, 11), (92, 118, 10), (66, 132, 8)):
        sp.shape(star(x, y, r, r * 0.45), "lemon", band=2, width=3)


# (looks, body, tone of the lip)
CONES = [
    (_waffle, _pointed_body, "waffle"),
    (_dipped, _pointed_body, DARK_CHOCO),
    (_sprinkled, _pointed_body, "cream"),
    (_pink, _pointed_body, "pink"),
    (_rainbow, _pointed_body, "lavender"),
    (_dotty, _pointed_body, "mint"),
    (_cup, _cup_body, "sky"),
]
BODY_TONE = ["waffle", "waffle", "cream", "pink", "lemon", "mint", "sky"]


def _tone(t):
    return TONES[t] if isinstance(t, str) else t


def _draw_back(sp, k):
    looks, body, lip = CONES[k]
    cx, cy, rx, ry = LIP
    sp.fill(ellipse(cx, cy, rx, ry), _tone(lip)[2])
    sp.fill(ellipse(cx, cy + 3, rx - 10, ry - 5), INK, 0.35)
    sp.shape(_lip_back(), lip, band=3, width=4)
    sp.outline(ellipse(cx, cy, rx, ry), 5)


def _draw_front(sp, k):
    looks, body, lip = CONES[k]
    d = body()
    sp.shape(d, BODY_TONE[k], band=10)
    sp.begin_clip(d)
    looks(sp)
    sp.end()
    sp.outline(d)
    sp.shape(_lip_front(), lip, band=3, width=5)
    # a light stroke down the upper left: the cone is round
    sp.line("M26,68 L52,150" if body is _pointed_body else "M28,68 L32,138", "#ffffff", 6, 0.45)


def cone(k, part):
    """Cone k (0..6) as "cone-K" (whole), "cone-K 1" (front) or "cone-K-back"."""
    suffix = {"whole": "", "front": " 1", "back": "-back"}[part]
    sp = Sprite("cone-%d%s" % (k + 1, suffix), C_W, C_H)
    if part in ("whole", "back"):
        _draw_back(sp, k)
    if part in ("whole", "front"):
        _draw_front(sp, k)
    return sp


# ---- the ice cream -----------------------------------------------------------------------------

S_W, S_H = 150, 130              # a scoop
S_FOOT = 112                     # the scoop's bottom edge, on the cone's lip
W_W, W_H = 150, 170              # a swirl
W_FOOT = 158

# (name, tone, what is mixed in)
FLAVOURS = [
    ("strawberry", "pink", "seeds"),
    ("mint", "mint", "chips"),
    ("chocolate", "choco", "curls"),
    ("vanilla", "cream", "specks"),
    ("blueberry", BLUEBERRY, "berries"),
]


def _bits(sp, kind, x0, y0, w, h, seed):
    s = seed
    for _ in range(9):
        s = (s * 1103515245 + 12345) & 0x7fffffff
        x = x0 + (s % 1000) / 1000.0 * w
        s = (s * 1103515245 + 12345) & 0x7fffffff
        y = y0 + (s % 1000) / 1000.0 * h
        if kind == "seeds":
            sp.fill(ellipse(x, y, 2.5, 4), TONES["red"][2])
        elif kind == "chips":
            sp.fill(poly([(x - 5, y + 3), (x + 5, y + 4), (x + 1, y - 5)]), TONES["choco"][2])
        elif kind == "curls":
            sp.line("M%s,%s q5,-6 10,0" % (fmt(x - 5), fmt(y)), TONES["choco"][1], 3.5)
        elif kind == "specks":
            sp.fill(circle(x, y, 2.2), TONES["choco"][2])
        else:
            sp.fill(circle(x, y, 6), BLUEBERRY[2])
            sp.fill(circle(x - 2, y - 2, 2), BLUEBERRY[1])


def scoop(k):
    name, tone, bits = FLAVOURS[k]
    sp = Sprite("flavour-%d" % (k + 1), S_W, S_H, pivot=(0.5, 1 - S_FOOT / S_H))
    # a round top and a ruffled foot that hangs over the lip, with two drips
    d = ("M8,%s C2,78 14,30 48,18 C64,10 86,10 102,18 C136,30 148,78 142,%s "
         "Q136,%s 126,%s Q120,%s 112,%s Q106,%s 98,%s Q92,%s 84,%s L84,%s Q78,%s 72,%s L72,%s "
         "Q64,%s 56,%s Q50,%s 44,%s L44,%s Q38,%s 32,%s L32,%s Q22,%s 16,%s Q12,%s 8,%s Z" % (
             S_FOOT - 6, S_FOOT - 6, S_FOOT + 4, S_FOOT, S_FOOT + 6, S_FOOT - 2, S_FOOT + 6, S_FOOT,
             S_FOOT + 6, S_FOOT, S_FOOT + 8, S_FOOT + 16, S_FOOT + 8, S_FOOT, S_FOOT + 6, S_FOOT,
             S_FOOT + 6, S_FOOT, S_FOOT + 12, S_FOOT + 12, S_FOOT, S_FOOT + 8, S_FOOT, S_FOOT + 4,
             S_FOOT - 4, S_FOOT - 6))
    sp.shape(d, tone, band=12, gloss=ellipse(48, 44, 22, 12))
    sp.begin_clip(d)
    _bits(sp, bits, 24, 40, 102, 60, seed=5 + 7 * k)
    sp.end()
    sp.outline(d)
    sp.gloss_arc(75, 70, 56, 205, 245, 7)
    return sp


def swirl(k):
    name, tone, bits = FLAVOURS[k]
    sp = Sprite("flavour-%d-copy" % (k + 1), W_W, W_H, pivot=(0.5, 1 - W_FOOT / W_H))
    # three soft tiers, each narrower and a little to one side, and a curl on top
    tiers = [(75, W_FOOT - 22, 66, 26), (72, W_FOOT - 62, 52, 24), (78, W_FOOT - 98, 36, 20)]
    tip = "M62,%s C60,%s 82,%s 92,%s C96,%s 86,%s 78,%s C88,%s 84,%s 62,%s Z" % (
        W_FOOT - 112, W_FOOT - 130, W_FOOT - 148, W_FOOT - 156, W_FOOT - 146, W_FOOT - 134, W_FOOT - 124,
        W_FOOT - 120, W_FOOT - 110, W_FOOT - 112)
    sp.shape(tip, tone, band=5)
    for cx, cy, rx, ry in reversed(tiers):
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            fmt(cx - rx), fmt(cy + 4), fmt(cx - rx - 4), fmt(cy - ry), fmt(cx - rx * 0.3), fmt(cy - ry - 6),
            fmt(cx + rx * 0.2), fmt(cy - ry + 2), fmt(cx + rx + 6), fmt(cy - ry), fmt(cx + rx + 4),
            fmt(cy + ry * 0.6), fmt(cx + rx - 4), fmt(cy + ry), fmt(cx + rx * 0.4), fmt(cy + ry + 8),
            fmt(cx - rx * 0.6), fmt(cy + ry + 6), fmt(cx - rx), fmt(cy + 4)))
        sp.shape(d, tone, band=8, gloss=ellipse(cx - rx * 0.45, cy - ry * 0.35, rx * 0.28, ry * 0.25))
        sp.begin_clip(d)
        _bits(sp, bits, cx - rx * 0.7, cy - ry * 0.6, rx * 1.4, ry * 1.2, seed=3 + 11 * k + int(cy))
        sp.end()
        sp.outline(d)
        # the groove where the swirl turns
        sp.line("M%s,%s Q%s,%s %s,%s" % (fmt(cx - rx * 0.8), fmt(cy + ry * 0.2), fmt(cx), fmt(cy + ry * 0.7),
                                         fmt(cx + rx * 0.8), fmt(cy - ry * 0.1)), _tone(tone)[2], 4)
    return sp


def sprites():
    out = []
    for k in range(len(CONES)):
        out += [cone(k, "whole"), cone(k, "front"), cone(k, "back")]
    for k in range(len(FLAVOURS)):
        out += [scoop(k), swirl(k)]
    return out
