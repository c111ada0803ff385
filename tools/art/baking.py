"""The moulding and baking scene: five cake moulds with their batter, front rim and baked cake,
the bowl of batter, the oven with its door, button and loading bar, the mould selection.

The moulds are seen from the front and a little above: the mould's outline in plan is squashed
to its top face, and its wall hangs below it.  Each mould's four sprites share one canvas and
one pivot (the middle of the top face), so that they stack on one object: the empty mould, the
batter in it, the baked cake rising out of it, and the front of the mould drawn again over both.
"""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, poly, rrect, star)
from icons import round_button

# Batter and baked sponge: (base, light, shade), the palette's cream-lemon and waffle.
BATTER = ("#ffe7a1", "#fff6d2", "#efc45e")
SPONGE = TONES["waffle"]

# ---- moulds ------------------------------------------------------------------------------

M_W, M_H = 184, 184        # canvas of every mould sprite
M_CX, M_CY = 92, 80        # middle of the top face: the pivot
M_RX = 80                  # half the top face's width
SQUASH = 0.55              # the plan is seen from a little above
DEPTH = 40                 # height of the wall below the top face
INSET = 0.8                # the opening inside the rim
RISE = 30                  # how far the baked cake rises above the rim
MOULD_PIVOT = (0.5, 1 - M_CY / M_H)


def _plan_round(t):
    return math.cos(t), math.sin(t)


def _plan_heart(t):
    # the classic heart curve, its lobes at the back and its point towards the child
    x = 16 * math.sin(t) ** 3
    y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
    return x / 16.5, (y - 2.5) / 14.5


def _plan_star(t):
    # five points, one to the back, with softened tips and notches
    a = t + math.pi / 2
    k = (math.cos(5 * a) + 1) / 2
    r = 0.5 + 0.5 * k ** 1.6
    return r * math.cos(t), r * math.sin(t)


def _plan_flower(t):
    # six round petals
    r = 0.74 + 0.26 * abs(math.cos(3 * t)) ** 0.7
    return r * math.cos(t), r * math.sin(t)


def _plan_square(t):
    # a soft square (superellipse), corners towards the sides
    c, s = math.cos(t), math.sin(t)
    p = 0.32
    return math.copysign(abs(c) ** p, c) * 0.94, math.copysign(abs(s) ** p, s) * 0.94


# Shape1 to Shape5: outline in plan and the mould's colour.
MOULDS = [("Shape1", _plan_round, "red"), ("Shape2", _plan_heart, "pink"), ("Shape3", _plan_star, "sky"),
          ("Shape4", _plan_flower, "lavender"), ("Shape5", _plan_square, "mint")]


def _points(plan, scale=1.0, dy=0.0, n=144):
    """The plan outline as top-face points in px, scaled about the middle and shifted down."""
    pts = []
    for i in range(n):
        x, y = plan(2 * math.pi * i / n)
        pts.append((M_CX + x * M_RX * scale, M_CY + y * M_RX * SQUASH * scale + dy))
    return pts


def _extent(pts, x):
    """Top and bottom of the outline at column x (None outside it)."""
    ys = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if (x0 <= x < x1) or (x1 <= x < x0):
            ys.append(y0 + (x - x0) / (x1 - x0) * (y1 - y0))
    return (min(ys), max(ys)) if ys else None


def _swept(pts, up, down):
    """The outline drawn out vertically: every point that the outline passes moving from `up`
    px above to `down` px below, which is what a wall (or a risen cake) looks like from in front."""
    xs = [x for x, _ in pts]
    x0, x1 = min(xs) + 0.01, max(xs) - 0.01
    cols = [x0 + (x1 - x0) * i / 90 for i in range(91)]
    spans = [(x, _extent(pts, x)) for x in cols]
    spans = [(x, e) for x, e in spans if e]
    top = [(x, e[0] - up) for x, e in spans]
    bottom = [(x, e[1] + down) for x, e in reversed(spans)]
    return poly(top + bottom)


def _tone(t):
    return TONES[t] if isinstance(t, str) else t


def _mould_wall(sp, plan, tone):
    b, l, s = _tone(tone)
    wall = _swept(_points(plan), 0, DEPTH)
    sp.fill(wall, s)
    # the wall's lighter upper half: the same sweep, shorter
    sp.begin_clip(wall)
    sp.fill(_swept(_points(plan), 0, DEPTH * 0.45), b, 0.55)
    sp.end()
    sp.outline(wall)
    return wall


def _ring(plan):
    return poly(_points(plan)) + " " + poly(list(reversed(_points(plan, INSET))))


def _rim(sp, plan, tone, front_only=False):
    b, l, s = _tone(tone)
    top, opening = poly(_points(plan)), poly(_points(plan, INSET))
    if front_only:
        sp.add('<path d="%s" fill="%s" fill-rule="evenodd"/>' % (_ring(plan), b))
    else:
        sp.fill(top, b)
    sp.outline(top)
    sp.outline(opening, 4)


def mould(name, plan, tone):
    """The empty mould: wall, rim and the inside, its back wall in shade and its floor lower."""
    b, l, s = _tone(tone)
    sp = Sprite(name, M_W, M_H, MOULD_PIVOT)
    bottom = max(y for _, y in _points(plan)) + DEPTH
    sp.fill(ellipse(M_CX, bottom + 2, M_RX * 0.9, 8), INK, 0.18)
    _mould_wall(sp, plan, tone)
    _rim(sp, plan, tone)
    opening = poly(_points(plan, INSET))
    sp.fill(opening, s)
    sp.begin_clip(opening)
    sp.fill(poly(_points(plan, INSET, DEPTH * 0.7)), b)
    sp.fill(poly(_points(plan, INSET * 0.55, DEPTH * 0.7)), l, 0.5)
    sp.end()
    sp.outline(opening, 4)
    # a gloss on the rim's upper left
    gl = _points(plan, 0.9)
    k = len(gl)
    arc = gl[int(k * 0.56):int(k * 0.68)]
    if len(arc) > 1:
        sp.line(poly(arc, closed=False), "#ffffff", 5, 0.85)
    return sp


def mould_front(name, plan, tone):
    """The front half of the mould again, drawn over the batter and the cake."""
    sp = Sprite(name, M_W, M_H, MOULD_PIVOT)
    sp.begin_clip(rrect(0, M_CY, M_W, M_H - M_CY, 0))
    # everything but the opening, where the batter and the cake show
    cid = sp.uid("c")
    sp.defs.append('<clipPath id="%s"><path d="%s %s" clip-rule="evenodd"/></clipPath>'
                   % (cid, rrect(0, 0, M_W, M_H, 0), poly(_points(plan, INSET))))
    sp.add('<g clip-path="url(#%s)">' % cid)
    _mould_wall(sp, plan, tone)
    _rim(sp, plan, tone, front_only=True)
    sp.end()
    sp.end()
    return sp


def mould_batter(name, plan):
    """The batter poured in: it fills the opening a little below the rim."""
    b, l, s = BATTER
    sp = Sprite(name, M_W, M_H, MOULD_PIVOT)
    d = poly(_points(plan, INSET * 1.01, 3))
    sp.fill(d, s)
    sp.begin_clip(d)
    sp.fill(poly(_points(plan, INSET * 0.96, 0)), b)
    sp.fill(poly(_points(plan, INSET * 0.45, -5)), l, 0.8)
    sp.end()
    sp.outline(d, 4)
    for dx, dy, r in ((-22, -6, 4), (16, 4, 3), (28, -8, 2.5)):
        sp.line(circle(M_CX + dx, M_CY + dy, r), s, 2.5)
    return sp


def mould_cake(name, plan):
    """The baked cake: golden sponge risen above the rim, its crust browner at the sides."""
    b, l, s = SPONGE
    sp = Sprite(name, M_W, M_H, MOULD_PIVOT)
    body = _swept(_points(plan, INSET * 0.98), RISE, DEPTH * 0.5)
    sp.fill(body, s)
    top = poly(_points(plan, INSET * 0.98, -RISE))
    sp.begin_clip(body)
    sp.fill(_swept(_points(plan, INSET * 0.98), RISE, RISE * 0.35), b)
    sp.end()
    sp.outline(body)
    sp.fill(top, l)
    sp.begin_clip(top)
    sp.fill(poly(_points(plan, INSET * 0.98, -RISE + 7)), b)
    sp.fill(poly(_points(plan, INSET * 0.5, -RISE - 3)), l, 0.9)
    sp.end()
    sp.outline(top, 4)
    # a few crumbs of crust on the top
    for dx, dy in ((-26, -RISE - 2), (20, -RISE + 6), (4, -RISE - 8), (-8, -RISE + 10)):
        sp.fill(ellipse(M_CX + dx, M_CY + dy, 3.2, 2), s)
    return sp


def mould_sprites():
    out = []
    for name, plan, tone in MOULDS:
        out += [mould(name, plan, tone), mould_batter(name + "_mixxing-1", plan),
                mould_front(name + "_Front", plan, tone), mould_cake(name + "_Cake", plan)]
    return out


# ---- the bowl of batter ------------------------------------------------------------------

B_W, B_H = 200, 140
RIM_Y, RIM_RX, RIM_RY = 40, 92, 22


def _bowl_body():
    return ("M8,{y} C8,100 48,128 100,128 C152,128 192,100 192,{y} Z").format(y=RIM_Y)


def bowl():
    """A white mixing bowl with a sky band; the batter's surface is its own sprite."""
    sp = Sprite("Bowl", B_W, B_H)
    foot = rrect(66, 118, 68, 16, 8)
    body = _bowl_body()
    sp.shape(foot, "white", band=3)
    sp.drop(body, 0, 6)
    sp.shape(body, "white", band=10, gloss="M22,56 C26,78 38,94 54,104 L58,98 C44,88 34,74 30,56 Z")
    sp.begin_clip(body)
    sp.fill("M0,74 C60,92 140,92 200,74 L200,92 C140,110 60,110 0,92 Z", TONES["sky"][0])
    for x in (44, 82, 120, 158):
        sp.fill(circle(x, 100 + (6 if x in (82, 120) else 0), 4.5), TONES["sky"][1])
    sp.end()
    sp.outline(body)
    rim = ellipse(100, RIM_Y, RIM_RX, RIM_RY)
    sp.fill(rim, TONES["white"][2])
    inside = ellipse(100, RIM_Y + 2, RIM_RX - 8, RIM_RY - 6)
    sp.fill(inside, "#d8cfe8")
    sp.outline(rim)
    return sp


def bowl_batter(name="Bowl_Mixture", tones=BATTER):
    """The batter in the bowl, its surface inside the rim; it shrinks away as the bowl empties."""
    W, H = 172, 40
    sp = Sprite(name, W, H)
    b, l, s = tones
    d = ellipse(W / 2, H / 2, 80, 15)
    sp.fill(d, s)
    sp.begin_clip(d)
    sp.fill(ellipse(W / 2 - 4, H / 2 - 3, 78, 13), b)
    sp.fill(ellipse(W / 2 - 22, H / 2 - 5, 30, 5), l)
    sp.end()
    sp.line(d, INK, 4)
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (fmt(W / 2 + 8), fmt(H / 2 + 2), fmt(W / 2 + 24), fmt(H / 2 - 6),
                                            fmt(W / 2 + 40), fmt(H / 2 + 4), fmt(W / 2 + 54), fmt(H / 2 - 2)),
            s, 3)
    return sp


def bowl_indication():
    """Where the bowl pours: its silhouette, flat lavender-grey with a dashed rim."""
    sp = Sprite("Bowl_Indication", B_W, B_H)
    body = _bowl_body()
    rim = ellipse(100, RIM_Y, RIM_RX, RIM_RY)
    foot = rrect(66, 118, 68, 16, 8)
    for d in (foot, body, rim):
        sp.line(d, "#9a88c4", 2 * LINE, dash="13 9", cap="butt")
    for d in (foot, body, rim):
        sp.fill(d, "#d3c8ea")
    sp.line(ellipse(100, RIM_Y, RIM_RX - 12, RIM_RY - 8), "#9a88c4", 4, dash="10 8")
    return sp


# ---- the oven ----------------------------------------------------------------------------
# The oven's sprites share its coordinates: px (0, 0) of "Oven" is world (-2.167, 1.55), so the
# mould's place inside, world (-0.267, -0.511), is px (190, 206).

O_W, O_H = 380, 360
DOOR = (34, 91, 312, 236)          # x, y, w, h of the closed door in oven px
GROOVE = (38, 30, 214, 42)         # the loading bar's track
BUTTON_AT = (305, 51)
RACK_Y = 292


def oven():
    sp = Sprite("Oven", O_W, O_H)
    for fx in (44, 296):
        sp.flat(rrect(fx, 326, 40, 26, 9), TONES["plum"][0])
    body = rrect(8, 6, 364, 326, 30)
    sp.drop(body, 6, 6)
    sp.shape(body, "sky", band=12, gloss=rrect(20, 96, 8, 200, 4))
    # the control panel: the loading bar's track and the button's socket
    panel = rrect(22, 18, 336, 66, 22)
    sp.shape(panel, "white", band=5)
    x, y, w, h = GROOVE
    sp.flat(rrect(x, y, w, h, h / 2), TONES["white"][2], width=4)
    sp.fill(circle(BUTTON_AT[0], BUTTON_AT[1], 33), TONES["steel"][2])
    sp.outline(circle(BUTTON_AT[0], BUTTON_AT[1], 33), 4)
    # the door's frame and the warm inside it, with a heating coil and a rack
    dx, dy, dw, dh = DOOR
    sp.fill(rrect(dx - 6, dy - 4, dw + 12, dh + 8, 24), TONES["sky"][2])
    cavity = rrect(dx + 8, dy + 10, dw - 16, dh - 20, 16)
    glow = sp.gradient([(0, "#7a4a6e"), (0.55, "#9c5a62"), (1, "#5a2f4e")])
    sp.fill(cavity, glow)
    sp.begin_clip(cavity)
    sp.fill(rrect(dx + 40, dy + 30, dw - 80, dh - 60, 18), "#ffb38a", 0.22)
    coil = "M%s,%s" % (dx + 26, dy + 26) + "".join(
        " L%s,%s" % (dx + 26 + 20 * i, dy + (34 if i % 2 else 22)) for i in range(1, 14))
    sp.line(coil, "#ff8a5c", 5)
    sp.line("M%s,%s H%s" % (dx + 8, RACK_Y, dx + dw - 8), TONES["steel"][0], 6)
    for rx in range(dx + 30, dx + dw - 10, 36):
        sp.line("M%s,%s V%s" % (rx, RACK_Y - 3, RACK_Y + 10), TONES["steel"][2], 4)
    sp.end()
    sp.outline(cavity)
    return sp


def oven_door_closed():
    """The closed door: a white frame round a clear window, through which the mould shows."""
    x0, y0, W, H = DOOR
    sp = Sprite("Oven_Door_Close", W, H)
    door = rrect(4, 4, W - 8, H - 10, 20)
    glass = rrect(30, 36, W - 60, H - 68, 16)
    sp.drop(door, 0, 6)
    sp.add('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (door, glass, TONES["white"][2]))
    sp.begin_clip(door)
    sp.add('<path d="%s %s" fill="%s" fill-rule="evenodd" transform="translate(-6,-7)"/>'
           % (door, glass, TONES["white"][0]))
    sp.end()
    sp.outline(door)
    sp.fill(glass, TONES["sky"][1], 0.28)
    sp.begin_clip(glass)
    for gx in (70, 104):
        sp.fill(poly([(gx, 36), (gx + 26, 36), (gx - 60, 206), (gx - 86, 206)]), "#ffffff", 0.45)
    sp.end()
    sp.outline(glass, 5)
    handle = rrect(76, 12, W - 152, 16, 8)
    sp.drop(handle, 0, 4)
    sp.shape(handle, "steel", band=4)
    return sp


def oven_door_open():
    """The door swung open to the right, seen almost edge on: its inner side and the window."""
    W, H = 100, 270
    sp = Sprite("Oven_Door_Open", W, H)
    door = poly([(4, 22), (92, 6), (92, 262), (4, 246)])
    sp.drop(door, 5, 5)
    sp.shape(door, "white", band=6)
    glass = poly([(20, 52), (78, 42), (78, 226), (20, 216)])
    sp.fill(glass, TONES["sky"][1], 0.55)
    sp.fill(poly([(30, 60), (44, 58), (34, 200), (22, 202)]), "#ffffff", 0.5)
    sp.outline(glass, 5)
    return sp


def _flame(sp, cx, cy, s, colour, inner):
    """A flame with a tall flickering tip and a small tongue on its left."""
    k = s / 100.0
    p = lambda x, y: "%s,%s" % (fmt(cx + x * k), fmt(cy + y * k))
    d = ("M{0} C{1} {2} {3} C{4} {5} {6} C{7} {8} {9} C{10} {11} {12} C{13} {14} {15} C{16} {17} {0} Z").format(
        p(4, -52), p(20, -30), p(38, -14), p(38, 14), p(38, 38), p(20, 50), p(0, 50),
        p(-22, 50), p(-38, 36), p(-38, 12), p(-38, -6), p(-28, -18), p(-22, -32),
        p(-16, -18), p(-10, -12), p(-4, -8), p(-4, -26), p(-6, -40))
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d, colour, INK, fmt(LINE)))
    core = ("M{0} C{1} {2} {3} C{4} {5} {6} C{7} {8} {0} Z").format(
        p(2, 4), p(12, 16), p(18, 24), p(18, 32), p(18, 42), p(-18, 42), p(-18, 32), p(-18, 22), p(-6, 16))
    sp.fill(core, inner)


def oven_button(name, lit):
    """The oven's switch: green with a white flame when off, lit up when on."""
    S = 76
    sp = Sprite(name, S, S)
    r = S / 2 - 5
    cx, cy = S / 2, S / 2 - 2
    disc = circle(cx, cy, r)
    if lit:
        sp.fill(circle(cx, cy + 2, r + 3), TONES["lemon"][1])
    sp.drop(disc, 0, 4)
    sp.shape(disc, "lemon" if lit else "green", band=5)
    sp.gloss_arc(cx, cy, r * 0.78, 195, 250, 4, "#ffffff", 0.9)
    if lit:
        _flame(sp, cx, cy, S * 0.52, "#ff8a5c", TONES["lemon"][0])
    else:
        _flame(sp, cx, cy, S * 0.52, "#ffffff", TONES["green"][1])
    return sp


BAR_W, BAR_H = GROOVE[2] - 12, GROOVE[3] - 12     # the inside of the track


def loading_bar():
    """The track's rim and shine, over the fill that slides in under it."""
    W, H = GROOVE[2] + 6, GROOVE[3] + 6
    sp = Sprite("Loading_Bar", W, H)
    sp.line(rrect(3, 3, W - 6, H - 6, (H - 6) / 2), INK, LINE)
    sp.line("M%s,%s H%s" % (22, 12, W * 0.55), "#ffffff", 4, 0.8)
    return sp


def loading_mask():
    """Where the loading fill shows: the inside of the track."""
    sp = Sprite("Loading_Mask", BAR_W, BAR_H)
    sp.fill(rrect(0, 0, BAR_W, BAR_H, BAR_H / 2), "#ffffff")
    return sp


def loading_fill(name, tone):
    """The loading bar's fill, candy-striped; it warms up from lemon through peach to pink."""
    sp = Sprite(name, BAR_W, BAR_H)
    d = rrect(0, 0, BAR_W, BAR_H, BAR_H / 2)
    b, l, s = TONES[tone]
    sp.fill(d, b)
    sp.begin_clip(d)
    for x in range(-20, BAR_W + 20, 22):
        sp.fill(poly([(x, BAR_H), (x + 10, BAR_H), (x + 22, 0), (x + 12, 0)]), l, 0.8)
    sp.fill(rrect(0, BAR_H - 7, BAR_W, 7, 0), s, 0.8)
    sp.end()
    sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(BAR_W - BAR_H / 2), 1.5, fmt(BAR_H / 2 - 1.5),
                                          fmt(BAR_H / 2 - 1.5), fmt(BAR_W - BAR_H / 2), fmt(BAR_H - 1.5)), INK, 3)
    return sp


# ---- the mould selection ----------------------------------------------------------------

PANEL_W, PANEL_H = 500, 400
WINDOW = (80, 100, 340, 244)      # where the row shows one mould at a time: the scroll view's viewport


def _badge_cake(sp, c):
    rib = "M%s,34 H%s L%s,58 L%s,82 H%s L%s,58 Z" % (c - 120, c + 120, c + 140, c + 120, c - 120, c - 140)
    sp.shape(rib, "pink", band=6)
    # a little cake on the ribbon: what is made here
    sp.shape(rrect(c - 26, 54, 52, 24, 6), "waffle", band=3, width=4)
    sp.shape("M%s,58 C%s,38 %s,38 %s,58 Z" % (c - 29, c - 20, c + 20, c + 29), "white", band=3, width=4)
    sp.shape(circle(c, 40, 6), "red", band=2, width=3)


def shape_panel(name="Shape_Panel", badge=_badge_cake, size=(PANEL_W, PANEL_H), window=WINDOW):
    """A selection's panel (the moulds' unless told otherwise), its pivot in the middle of its
    window; `badge(sp, c)` draws what is chosen there on the ribbon over its top edge."""
    W, H = size
    x, y, w, h = window
    sp = Sprite(name, W, H, (0.5, 1 - (y + h / 2) / H))
    panel = rrect(10, 56, W - 20, H - 72, 46)
    sp.drop(panel, 0, 12)
    sp.shape(panel, "lavender", band=10)
    sp.flat(rrect(x, y, w, h, 30), TONES["cream"][1], width=5)
    badge(sp, W / 2)
    return sp


def sprites():
    out = mould_sprites()
    out += [bowl(), bowl_batter(), bowl_indication()]
    out += [oven(), oven_door_closed(), oven_door_open(), oven_button("off-button", False),
            oven_button("on-button", True), loading_bar(), loading_mask(),
            loading_fill("loading-1", "lemon"), loading_fill("loading-2", "peach"),
            loading_fill("loading-3", "pink")]
    out += [shape_panel(), round_button("Arrow_Left", 0.8, "sky", "back"),
            round_button("Arrow_Right", 0.8, "sky", "next")]
    return out
