"""What tap-to-place shows: a soft lemon glow on each place a lifted thing may go (a ring of
light with four small sparkles, the hint's colour, so it reads as "here!" and never as a button),
and the soft shadow a lifted thing leaves on the table under it.

"Place_Glow" is 2 x 2 units and is scaled to the place it lies on; "Lift_Shadow" is 1 x 0.36
units and is scaled to the lifted thing's width.

"Hold_Bead" (0.24 units) is one bead of the ring that fills round a finger held still on the
cake or the bowl: a round lemon sweet with the one outline and a gloss dot; the beads not yet
lit are the same drawing, faint, so the ring's path shows from the first moment.
"""

from style import INK, TONES, Sprite, ellipse, fmt

GLOW = 200       # px: 2 units
SHADOW_W, SHADOW_H = 100, 36
BEAD = 24        # px: 0.24 units


def _sparkle(sp, cx, cy, r):
    d = ("M{x},{t} C{x1},{a} {b},{y0} {r_},{y} C{b},{y1} {x1},{c} {x},{bt} C{x0},{c} {l1},{y1} {l},{y} "
         "C{l1},{y0} {x0},{a} {x},{t} Z").format(
        x=fmt(cx), t=fmt(cy - r), bt=fmt(cy + r), y=fmt(cy), l=fmt(cx - r), r_=fmt(cx + r),
        x0=fmt(cx - r * 0.1), x1=fmt(cx + r * 0.1), y0=fmt(cy - r * 0.1), y1=fmt(cy + r * 0.1),
        a=fmt(cy - r * 0.4), c=fmt(cy + r * 0.4), b=fmt(cx + r * 0.4), l1=fmt(cx - r * 0.4))
    sp.fill(d, TONES["lemon"][0])
    sp.line(d, INK, 3)


def place_glow():
    sp = Sprite("Place_Glow", GLOW, GLOW)
    c = GLOW / 2
    light, base = TONES["lemon"][1], TONES["lemon"][0]
    halo = sp.radial([(0, light, 0.05), (0.45, light, 0.3), (0.7, light, 0.85), (0.82, base, 1),
                      (0.92, light, 0.6), (1, light, 0)])
    sp.fill(ellipse(c, c, c - 2, c - 2), halo)
    for dx, dy, r in ((-0.6, -0.6, 16), (0.64, -0.56, 11), (0.58, 0.62, 15), (-0.62, 0.58, 10)):
        _sparkle(sp, c + dx * c, c + dy * c, r)
    return sp


def lift_shadow():
    sp = Sprite("Lift_Shadow", SHADOW_W, SHADOW_H)
    soft = sp.radial([(0, INK, 0.3), (0.7, INK, 0.22), (1, INK, 0)])
    sp.fill(ellipse(SHADOW_W / 2, SHADOW_H / 2, SHADOW_W / 2 - 1, SHADOW_H / 2 - 1), soft)
    return sp


def hold_bead():
    sp = Sprite("Hold_Bead", BEAD, BEAD)
    c = BEAD / 2
    base, light, shade = TONES["lemon"]
    sp.fill(ellipse(c, c, c - 2, c - 2), sp.radial([(0, light, 1), (0.55, base, 1), (1, shade, 1)], 0.4, 0.38, 0.62))
    sp.fill(ellipse(c - 3, c - 3.5, 2.6, 2), "#ffffff", 0.9)
    sp.line(ellipse(c, c, c - 2, c - 2), INK, 2.5)
    return sp


def sprites():
    return [place_glow(), lift_shadow(), hold_bead()]
