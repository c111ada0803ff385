"""The game's icon for the desktop: a unicorn ice cream cone on a pink candy tile, and its
full-bleed twin for phones' home screens.

Written to desktop/ (not baked into the atlas): the build renders it to PNG at the sizes the
desktop and the web app ask for, and the install puts both where launchers look.
"""

from style import TONES, Sprite, fmt, rrect
from menu import sprinkles, unicorn_cone

SIZE = 256
ICON_NAME = "com.example.sprinklekitchen"


def app_icon():
    cone = unicorn_cone("cone", ("pink", "lavender"))
    sp = Sprite(ICON_NAME, SIZE, SIZE)
    sp._ids = 100                        # clear of the ids the cone's own clips took
    tile = rrect(8, 8, SIZE - 16, SIZE - 22, 56)
    sp.drop(tile, 0, 8)
    sp.shape(tile, "pink", band=10, gloss=rrect(34, 24, 120, 14, 7))
    sp.fill(rrect(26, 40, SIZE - 52, SIZE - 70, 40), TONES["pink"][1], 0.6)
    sprinkles(sp, 30, 40, SIZE - 60, SIZE - 80, 12, seed=5, size=0.9)
    sp.defs += cone.defs
    scale = 0.8
    x = (SIZE - cone.w * scale) / 2
    sp.begin_group("translate(%s,%s) scale(%s)" % (fmt(x), fmt(22), fmt(scale)))
    sp.body += cone.body
    sp.end()
    return sp


def app_icon_maskable():
    """The same cone on pink to every edge, for launchers that cut the icon to their own shape
    (a circle, a squircle): everything that matters stands inside the middle circle of 80 %."""
    cone = unicorn_cone("cone", ("pink", "lavender"))
    sp = Sprite(ICON_NAME + "-maskable", SIZE, SIZE)
    sp._ids = 100
    sp.fill("M0,0 H%d V%d H0 Z" % (SIZE, SIZE), TONES["pink"][0])
    sp.fill("M0,%d H%d V%d H0 Z" % (SIZE * 0.55, SIZE, SIZE), TONES["pink"][1], 0.6)
    sprinkles(sp, 16, 16, SIZE - 32, SIZE - 32, 12, seed=5, size=0.6)
    sp.defs += cone.defs
    scale = 0.7                           # the cone, 140 x 250, fits the safe circle (205 across)
    x = (SIZE - cone.w * scale) / 2
    y = (SIZE - cone.h * scale) / 2
    sp.begin_group("translate(%s,%s) scale(%s)" % (fmt(x), fmt(y), fmt(scale)))
    sp.body += cone.body
    sp.end()
    return sp
