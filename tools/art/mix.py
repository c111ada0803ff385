"""The ice cream mix scene: what the cone's bowl needs beyond the batter scene's bowl, layers,
jug and mixers (reused by name): the spoon that scoops the yoghurt, its mark, and the heaps of
sugar and ice cream powder in the bowl.

The spoon is the batter scene's spoon held steeper, so that the script's places put its bowl in
the yoghurt cup at (2.61, 0.44) and over the mixing bowl at (0.25, -0.05): its pivot is the
handle's end, the bowl's middle 0.29 left of and 0.81 below it.
"""

import math

from batter import _heap, _spoon_parts, draw_spoon, mixture_frame
from ingredients import draw_ghost
from style import MARK_ROOM, TONES, Sprite, circle, fmt

SPOON_W, SPOON_H = 70, 124
SPOON_TIP = (16, 114)
SPOON_PIVOT = (50.6, 16)
SPOON_ANGLE = math.degrees(math.atan2(SPOON_PIVOT[1] - SPOON_TIP[1], SPOON_PIVOT[0] - SPOON_TIP[0]))


def _spoon_canvas(name):
    sp = Sprite(name, SPOON_W, SPOON_H, pivot=(SPOON_PIVOT[0] / SPOON_W, 1 - SPOON_PIVOT[1] / SPOON_H))
    sp.room_round_pivot(MARK_ROOM)
    sp.begin_group("translate(%s,%s) rotate(%s)" % (fmt(SPOON_TIP[0]), fmt(SPOON_TIP[1]), fmt(SPOON_ANGLE)))
    return sp


def mix_spoon(name, yogurt):
    sp = _spoon_canvas(name)
    draw_spoon(sp, "yogurt" if yogurt else None, handle="lavender")
    sp.end()
    return sp


def mix_spoon_ghost():
    sp = _spoon_canvas("Mix_Spoon_Ghost")
    bowl, handle = _spoon_parts()
    draw_ghost(sp, [handle, bowl])
    sp.end()
    return sp


def sugar_in_bowl():
    """A white heap that glitters: sugar."""
    sp = _heap("Sugar_in_Bowl", 74, 34, "#ffffff", TONES["white"][2], TONES["sky"][2],
               [(22, 18, 2.2, TONES["sky"][1]), (40, 12, 2.2, TONES["sky"][1]), (52, 22, 2.2, TONES["sky"][1])])
    for x, y in ((30, 10), (48, 16)):
        sp.fill(circle(x, y, 1.6), "#ffffff")
    return sp


def ip_in_bowl():
    """The ice cream powder: a pink heap flecked with strawberry and vanilla."""
    return _heap("Ip_in_Bowl", 88, 40, TONES["pink"][1], TONES["pink"][0], TONES["pink"][2],
                 [(26, 18, 2.6, "#ffffff"), (48, 12, 2.6, TONES["lemon"][1]), (64, 24, 2.6, "#ffffff")])


def ice_cream_mixture(frame):
    """The ice cream mix stirred smooth: frame 1 still shows the milk, the yoghurt, the sugar,
    the pink powder and the egg apart; by frame 5 it is a smooth strawberry pink, the powder's."""
    return mixture_frame("Ice_Cream_Mixing", frame, ["#ffe6ef", "#ffdbe8", "#ffd0e1", "#ffc6da", "#ffbcd4"],
                         [(40, 22, "#ffffff"), (150, 18, TONES["pink"][0]), (96, 30, TONES["lemon"][0]),
                          (170, 30, "#ffffff"), (64, 14, TONES["pink"][0]), (124, 14, TONES["sky"][1])],
                         TONES["pink"][0], TONES["pink"][2])


def sprites():
    return [mix_spoon("spoon2", False), mix_spoon("spoon1", True), mix_spoon_ghost(), sugar_in_bowl(), ip_in_bowl()] + \
        [ice_cream_mixture(i) for i in range(1, 6)]
