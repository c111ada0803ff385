"""The game's icon for the desktop: a unicorn ice cream cone on a pink candy tile.

Written to desktop/ (not baked into the atlas): the build renders it to PNG at the sizes the
desktop asks for, and the install puts both where launchers look.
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
