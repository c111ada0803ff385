"""The pictures the instruction ribbons carry, so that a child who cannot read the words sees the
step: the cake or the cone the recipe makes (the fridge scenes' "Let's make..."), a knife over a
fruit (the fruit cutting's "Tap a fruit to cut!"), the dish with a bite taken out (the tasting
scenes' "Yum! Tap to eat!").

Each is a round sticker, 1.1 units: a pink scalloped rim round a cream face with the picture in
colour. It is flat, with no drop shadow, gloss ring or shade band of its own, so that it reads as
part of the ribbon and never as a button to tap.
"""

import math
from style import INK, LINE, TONES, Sprite, circle, ellipse, fmt, poly, rrect

S = 110                 # canvas, px: 1.1 units
C = S / 2               # the sticker's middle
FACE_R = 40             # the cream face
BUMPS = 14              # scallops round the rim


def _sticker(name):
    sp = Sprite(name, S, S)
    # one scalloped edge: a bump of radius `b` outward between each two points on the circle R
    R, b = 44, 9.5
    pts = [(C + R * math.cos(math.radians(i * 360 / BUMPS)), C + R * math.sin(math.radians(i * 360 / BUMPS)))
           for i in range(BUMPS + 1)]
    rim = "M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    for x, y in pts[1:]:
        rim += " A%s,%s 0 0 1 %s,%s" % (fmt(b), fmt(b), fmt(x), fmt(y))
    rim += " Z"
    sp.flat(rim, TONES["pink"][0], width=4)
    sp.flat(circle(C, C, FACE_R), TONES["cream"][1], width=3)
    return sp


def _p(x, y):
    return "%s,%s" % (fmt(C + x), fmt(C + y))


def _cherry(sp, x, y, r=6.5):
    sp.line("M%s C%s %s %s" % (_p(x, y - r), _p(x + 1, y - r - 4), _p(x + 3, y - r - 6), _p(x + 6, y - r - 7)),
            INK, 3)
    sp.shape(circle(C + x, C + y, r), "red", band=2, width=3, gloss=circle(C + x - 2, C + y - 2.5, 2))


def _cake(sp, bite=False):
    """A round layer cake seen a little from above: choco sponge, pink icing with drips, a cherry."""
    body = rrect(C - 26, C - 8, 52, 34, 6)
    sp.shape(body, "choco", band=4, width=4)
    sp.begin_clip(body)
    sp.fill(rrect(C - 30, C + 7, 60, 5, 0), TONES["cream"][1])
    sp.end()
    sp.outline(body, 4)
    # the drips run right to left under the top
    icing = "M%s C%s %s %s%s Z" % (_p(-27, -6), _p(-27, -22), _p(27, -22), _p(27, -6), _drips_back(27, -27, -6, 5, 9))
    sp.shape(icing, "pink", band=3, width=4, gloss=ellipse(C - 10, C - 13, 8, 3))
    if bite:
        _bite(sp, body + " " + icing, 22, -10)
    else:
        _cherry(sp, 2, -20)
    return sp


def _drips_back(x0, x1, y, n, depth):
    step = (x0 - x1) / n
    d = ""
    for i in range(n):
        xa, xb = x0 - i * step, x0 - (i + 1) * step
        dd = depth * (1.0 if i % 2 == 0 else 0.55)
        d += " C%s %s %s" % (_p(xa - step * 0.2, y + dd), _p(xb + step * 0.2, y + dd), _p(xb, y))
    return d


def _bite(sp, under, x, y):
    """A round mouthful taken out at (x, y): the face colour laid over what is under, its tooth
    scallops outlined where they cut into it."""
    mouth = circle(C + x, C + y, 12)
    for i in range(7):
        a = math.radians(100 + i * 26)
        mouth += " " + circle(C + x + 12 * math.cos(a), C + y + 12 * math.sin(a), 4.5)
    # the rims of every tooth drawn wide, then the mouthful filled over them: only the outer
    # edge of the whole bite keeps its line
    sp.begin_clip(under)
    sp.add('<path d="%s" fill="none" stroke="%s" stroke-width="7"/>' % (mouth, INK))
    sp.fill(mouth, TONES["cream"][1])
    sp.end()
    # a crumb or two falling from the bite
    for cx, cy, r in ((x + 6, y + 22, 2.6), (x - 3, y + 30, 2.0)):
        sp.flat(circle(C + cx, C + cy, r), TONES["choco"][1], width=2)


def _cone(sp, bite=False):
    """A waffle cone with a pink scoop and a golden unicorn horn: the unicorn cone."""
    cone = "M%s L%s L%s Z" % (_p(-18, 2), _p(18, 2), _p(0, 34))
    sp.shape(cone, "waffle", band=3, width=4)
    sp.begin_clip(cone)
    for dx in (-14, -2, 10, 22):
        sp.line("M%s L%s" % (_p(dx, 2), _p(dx - 18, 34)), TONES["waffle"][2], 2.5)
        sp.line("M%s L%s" % (_p(-dx, 2), _p(18 - dx, 34)), TONES["waffle"][2], 2.5)
    sp.end()
    sp.outline(cone, 4)
    scoop = "M%s C%s %s %s C%s %s %s C%s %s %s Z" % (
        _p(-22, 4), _p(-26, -26), _p(26, -26), _p(22, 4),
        _p(15, 9), _p(10, 0), _p(3, 6), _p(-5, 11), _p(-14, 0), _p(-22, 4))
    sp.shape(scoop, "pink", band=3, width=4, gloss=ellipse(C - 10, C - 12, 5, 3))
    if bite:
        _bite(sp, scoop, 17, -12)
        return sp
    horn = "M%s L%s L%s Z" % (_p(-6, -15), _p(6, -15), _p(1, -37))
    sp.shape(horn, "lemon", band=2, width=3.5)
    sp.line("M%s L%s M%s L%s" % (_p(-4, -20), _p(4, -23), _p(-2, -27), _p(3, -29)), TONES["lemon"][2], 2.5)
    return sp


def ribbon_cake():
    return _cake(_sticker("Ribbon_Cake"))


def ribbon_cone():
    return _cone(_sticker("Ribbon_Cone"))


def ribbon_bite_cake():
    return _cake(_sticker("Ribbon_Bite_Cake"), bite=True)


def ribbon_bite_cone():
    return _cone(_sticker("Ribbon_Bite_Cone"), bite=True)


def ribbon_knife_fruit():
    """The fruit cutting's knife coming down on a red apple: the apple low on the left, the knife
    big across the face from the upper right, its blade's edge on the apple."""
    sp = _sticker("Ribbon_Knife_Fruit")
    k = 0.8
    q = lambda x, y: _p(-8 + x * k, 8 + y * k)
    apple = "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        q(-4, -4), q(-12, -12), q(-30, -8), q(-28, 10),
        q(-26, 28), q(-12, 32), q(-4, 28), q(4, 32), q(18, 28), q(20, 10),
        q(22, -8), q(4, -12), q(-4, -4))
    sp.line("M%s Q%s %s" % (q(-4, -5), q(-2, -14), q(2, -18)), TONES["choco"][0], 3.5)
    leaf = "M%s Q%s %s Q%s %s Z" % (q(1, -14), q(10, -24), q(16, -16), q(8, -10), q(1, -14))
    sp.shape(leaf, "green", band=2, width=3)
    sp.shape(apple, "red", band=4, width=4, gloss=ellipse(C - 8 - 18 * k, C + 8 + 2 * k, 3, 5))
    # the knife, tipped 40 degrees, blade down towards the apple, handle up at the right
    sp.begin_group("rotate(40 %s %s)" % (fmt(C + 8), fmt(C - 6)))
    blade = "M%s L%s L%s Q%s %s Z" % (_p(2, -14), _p(16, -14), _p(16, 30), _p(2, 16), _p(2, -14))
    sp.shape(blade, "steel", band=3, width=3.5, gloss=rrect(C + 11, C - 10, 2.5, 26, 1))
    handle = rrect(C + 1, C - 40, 16, 28, 6)
    sp.shape(handle, "pink", band=2, width=3.5)
    for y in (-32, -21):
        sp.flat(circle(C + 9, C + y, 2.2), TONES["cream"][1], width=2)
    sp.end()
    return sp


def sprites():
    """(folder, sprite): each in the folder of the scene its ribbon is in."""
    return [("fridge", ribbon_cake()), ("fridge", ribbon_cone()), ("fruit", ribbon_knife_fruit()),
            ("tasting", ribbon_bite_cake()), ("tasting", ribbon_bite_cone())]
