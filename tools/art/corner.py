"""The grown-ups' corner: its button on the main menu and the pause menu (a cog, behind the
grown-up gate), the pictures beside each choice, and the small keys that change them.

The words beside the pictures are drawn by the engine (grown-ups read); the pictures say the
same for a parent who does not read the game's language well.
"""

import math

from style import INK, TONES, circle, fmt, poly, rrect, star
from icons import WHITE, fat_stroke, filled, icon_restart, round_button


def icon_cog(sp, cx, cy, s):
    """A cog: eight rounded teeth round a ring, the grown-ups' sign for settings."""
    k = s / 100.0
    teeth = star(cx, cy, 48 * k, 36 * k, n=8, rot=-90)
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (teeth, WHITE, INK, fmt(10 * k)))
    sp.fill(teeth, WHITE)
    sp.fill(circle(cx, cy, 16 * k), INK)


def icon_tap(sp, cx, cy, s):
    """A fingertip's dot with two rings of a tap round it."""
    k = s / 100.0
    filled(sp, circle(cx, cy, 14 * k))
    for r in (28, 42):
        a0, a1 = math.radians(200), math.radians(520)
        d = "M%s,%s A%s,%s 0 1 1 %s,%s" % (fmt(cx + r * k * math.cos(a0)), fmt(cy + r * k * math.sin(a0)),
                                           fmt(r * k), fmt(r * k),
                                           fmt(cx + r * k * math.cos(a1 - 0.01)), fmt(cy + r * k * math.sin(a1 - 0.01)))
        fat_stroke(sp, d, 7 * k)


def icon_switch(sp, cx, cy, s):
    """A big round switch seen from above: a wide cap in its ring."""
    k = s / 100.0
    filled(sp, circle(cx, cy + 6 * k, 44 * k))
    sp.fill(circle(cx, cy, 30 * k), TONES["lemon"][0])
    sp.outline(circle(cx, cy, 30 * k), 5)


def icon_clock(sp, cx, cy, s):
    """A clock face with its two hands: how long the game waits."""
    k = s / 100.0
    filled(sp, circle(cx, cy, 44 * k))
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(cx), fmt(cy - 28 * k), fmt(cx), fmt(cy), fmt(cx + 20 * k), fmt(cy + 10 * k))
    sp.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
           % (d, INK, fmt(9 * k)))


def icon_globe(sp, cx, cy, s):
    """A globe of lines: a language to choose."""
    k = s / 100.0
    r = 44 * k
    filled(sp, circle(cx, cy, r))
    for d in ("M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s" % (
                  fmt(cx), fmt(cy - r), fmt(r * 0.45), fmt(r), fmt(cx), fmt(cy + r), fmt(r * 0.45), fmt(r), fmt(cx), fmt(cy - r)),
              "M%s,%s H%s" % (fmt(cx - r), fmt(cy), fmt(cx + r)),
              "M%s,%s H%s" % (fmt(cx - r * 0.85), fmt(cy - r * 0.5), fmt(cx + r * 0.85)),
              "M%s,%s H%s" % (fmt(cx - r * 0.85), fmt(cy + r * 0.5), fmt(cx + r * 0.85))):
        sp.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (d, INK, fmt(5 * k)))


def icon_minus(sp, cx, cy, s):
    w, h = s * 0.7, s * 0.22
    filled(sp, rrect(cx - w / 2, cy - h / 2, w, h, h * 0.4))


def icon_plus(sp, cx, cy, s):
    w, h = s * 0.7, s * 0.22
    filled(sp, rrect(cx - w / 2, cy - h / 2, w, h, h * 0.4))
    filled(sp, rrect(cx - h / 2, cy - w / 2, h, w, h * 0.4))
    sp.fill(rrect(cx - w / 2 + 3, cy - h / 2 + 3, w - 6, h - 6, h * 0.3), WHITE)


def sprites():
    return [round_button("Corner_Button", 0.95, "lavender", icon_cog, 0.6),
            # the pictures beside the choices: badges, not buttons (a cream face tells them apart)
            round_button("Corner_Tap", 0.8, "pink", icon_tap, 0.6),
            round_button("Corner_Switch", 0.8, "mint", icon_switch, 0.6),
            round_button("Corner_Hint_Wait", 0.8, "sky", icon_clock, 0.6),
            round_button("Corner_Language", 0.8, "lemon", icon_globe, 0.6),
            # a language chosen here speaks from the next start on
            round_button("Corner_Next_Start", 0.6, "mint", icon_restart, 0.6),
            round_button("Corner_Less", 0.7, "sky", icon_minus, 0.6),
            round_button("Corner_More", 0.7, "sky", icon_plus, 0.6)]
