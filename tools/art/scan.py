"""The highlight of play by keys, one switch or a gamepad: a ring round what is chosen next.

The game lays the ring from four corners and four edges round any box, so its band keeps one
thickness whatever it rings: a lemon band (the hint's colour, the one that says "here") between
two ink lines, its light stripe on the outer side; the thing waiting for its place is ringed in
mint, the colour of a thing put in its place.
"""

from style import INK, TONES, Sprite, fmt

RADIUS = 26      # px: the band's middle line round a corner (the game's corner_radius)
HALF = 9         # px: half the band, ink lines on its edges
INK_W = 4


def edge(name, tone):
    """One unit of the band lying along a box's top edge, outer side up; the game stretches it."""
    base, light, _ = TONES[tone]
    sp = Sprite(name, 100, 28)
    top, bottom = 14 - HALF, 14 + HALF
    sp.fill("M0,%s H100 V%s H0 Z" % (top, bottom), base)
    sp.line("M0,%s H100" % fmt(top + 4.5), light, 5, cap="butt")
    sp.line("M0,%s H100" % top, INK, INK_W, cap="butt")
    sp.line("M0,%s H100" % bottom, INK, INK_W, cap="butt")
    return sp


def corner(name, tone):
    """The band round a box's top left corner; its pivot is the corner's centre of turning."""
    base, light, _ = TONES[tone]
    sp = Sprite(name, 40, 40, pivot=(1, 0))
    c = 40
    ro, ri, rl = RADIUS + HALF, RADIUS - HALF, RADIUS + 4.5
    arc = lambda r: "M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(c - r), c, fmt(r), fmt(r), c, fmt(c - r))
    sp.fill("M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z"
            % (c - ro, c, ro, ro, c, c - ro, c, c - ri, ri, ri, c - ri, c), base)
    sp.line(arc(rl), light, 5, cap="butt")
    sp.line(arc(ro), INK, INK_W, cap="butt")
    sp.line(arc(ri), INK, INK_W, cap="butt")
    return sp


def sprites():
    return [corner("Scan_Corner", "lemon"), edge("Scan_Edge", "lemon"),
            corner("Scan_Held_Corner", "mint"), edge("Scan_Held_Edge", "mint")]
