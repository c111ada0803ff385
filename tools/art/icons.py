"""Button faces and the white icons on them (no words: a child who cannot read picks by shape)."""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star)

WHITE = "#ffffff"


def fat_stroke(sp, d, width, colour=WHITE):
    """A line icon: a plum stroke with a white (or coloured) stroke inside it."""
    sp.line(d, INK, width + 2 * LINE)
    sp.line(d, colour, width)


def filled(sp, d, colour=WHITE):
    sp.fill(d, colour)
    sp.outline(d)


# ---- icons; (cx, cy) centre, s the icon's size in px -------------------------------------

def icon_play(sp, cx, cy, s):
    k = s / 2
    cx += 0.08 * k                            # centre the triangle on its centroid
    d = poly([(cx - 0.55 * k, cy - 0.8 * k), (cx + 0.85 * k, cy), (cx - 0.55 * k, cy + 0.8 * k)])
    round_ = 10 * min(1.0, s / 56.0)       # corner rounding, thinner on small badges
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d, INK, INK, fmt(LINE * 2 + round_)))
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d, WHITE, WHITE, fmt(round_)))


def icon_pause(sp, cx, cy, s):
    w, h = s * 0.22, s * 0.78
    for x in (cx - s * 0.2, cx + s * 0.2):
        filled(sp, rrect(x - w / 2, cy - h / 2, w, h, w * 0.4))


def icon_house(sp, cx, cy, s):
    k = s / 100.0
    p = lambda x, y: (cx + x * k, cy + y * k)
    roof = poly([p(-50, -2), p(0, -46), p(50, -2)], closed=False)
    body = rrect(cx - 34 * k, cy - 10 * k, 68 * k, 54 * k, 8 * k)
    filled(sp, body)
    sp.fill(rrect(cx - 11 * k, cy + 14 * k, 22 * k, 30 * k, 6 * k), INK)
    fat_stroke(sp, roof, 14 * k)


def icon_restart(sp, cx, cy, s):
    """A ring arrow going round clockwise, its head at the top pointing into the gap."""
    r = s * 0.36
    a_start, a_end = math.radians(-35), math.radians(255)
    p0 = (cx + r * math.cos(a_start), cy + r * math.sin(a_start))
    p1 = (cx + r * math.cos(a_end), cy + r * math.sin(a_end))
    arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (fmt(p0[0]), fmt(p0[1]), fmt(r), fmt(r), fmt(p1[0]), fmt(p1[1]))
    tx, ty = -math.sin(a_end), math.cos(a_end)     # clockwise tangent at the end
    nx, ny = math.cos(a_end), math.sin(a_end)      # outward normal
    hs = s * 0.3
    tip = (p1[0] + tx * hs, p1[1] + ty * hs)
    outer = (p1[0] + nx * hs * 0.75 - tx * 2, p1[1] + ny * hs * 0.75 - ty * 2)
    inner = (p1[0] - nx * hs * 0.75 - tx * 2, p1[1] - ny * hs * 0.75 - ty * 2)
    head = poly([outer, tip, inner])
    # every plum layer first, then the white ones, so the head and the ring merge cleanly
    sp.line(arc, INK, s * 0.15 + 2 * LINE)
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (head, INK, INK, fmt(2 * LINE)))
    sp.line(arc, WHITE, s * 0.15)
    sp.fill(head, WHITE)


def icon_star(sp, cx, cy, s, colour=WHITE):
    d = star(cx, cy + s * 0.04, s * 0.5, s * 0.23)
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d, colour, INK, fmt(LINE)))


def icon_arrow(sp, cx, cy, s, direction=-1, colour=WHITE):
    """A fat arrow pointing left (direction -1) or right (+1)."""
    k = -s / 100.0 * direction
    p = lambda x, y: (cx + x * k, cy + y * abs(k))
    d = poly([p(-48, 0), p(-4, -40), p(-4, -17), p(44, -17), p(44, 17), p(-4, 17), p(-4, 40)])
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d, colour, INK, fmt(LINE)))


def icon_cross(sp, cx, cy, s, colour=WHITE):
    h = s * 0.36
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(cx - h), fmt(cy - h), fmt(cx + h), fmt(cy + h),
                                         fmt(cx + h), fmt(cy - h), fmt(cx - h), fmt(cy + h))
    fat_stroke(sp, d, s * 0.2, colour)


def icon_tick(sp, cx, cy, s, colour=WHITE):
    k = s / 100.0
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(cx - 38 * k), fmt(cy + 2 * k), fmt(cx - 10 * k), fmt(cy + 30 * k),
                                  fmt(cx + 40 * k), fmt(cy - 30 * k))
    fat_stroke(sp, d, s * 0.2, colour)


def icon_grid(sp, cx, cy, s):
    q = s * 0.38
    g = s * 0.1
    cols = ["#ffffff", "#fff4b3", "#c2f5e3", "#ffc2da"]
    i = 0
    for dy in (-1, 1):
        for dx in (-1, 1):
            x = cx + (g / 2 if dx > 0 else -g / 2 - q)
            y = cy + (g / 2 if dy > 0 else -g / 2 - q)
            filled(sp, rrect(x, y, q, q, q * 0.28), cols[i])
            i += 1


def shield_path(cx, cy, s):
    k = s / 100.0
    p = lambda x, y: "%s,%s" % (fmt(cx + x * k), fmt(cy + y * k))
    return ("M{0} C{1} {2} {3} L{4} C{5} {6} {7} C{8} {9} {10} L{11} C{12} {13} {0} Z").format(
        p(0, -48), p(-14, -40), p(-30, -36), p(-42, -36), p(-42, 0), p(-42, 26), p(-22, 42),
        p(0, 50), p(22, 42), p(42, 26), p(42, 0), p(42, -36), p(30, -36), p(14, -40))


def icon_shield(sp, cx, cy, s, mark=None):
    d = shield_path(cx, cy, s)
    filled(sp, d)
    inner = shield_path(cx, cy + s * 0.02, s * 0.66)
    if mark == "tick":
        icon_tick(sp, cx, cy + s * 0.02, s * 0.5, TONES["green"][0])
    elif mark == "lock":
        k = s / 100.0
        sp.line("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (
            fmt(cx - 12 * k), fmt(cy + 2 * k), fmt(cy - 8 * k), fmt(12 * k), fmt(12 * k),
            fmt(cx + 12 * k), fmt(cy - 8 * k), fmt(cy + 2 * k)), INK, 7 * k)
        sp.fill(rrect(cx - 20 * k, cy, 40 * k, 30 * k, 6 * k), INK)
    else:
        sp.fill(inner, TONES["sky"][1])
        sp.line(inner, TONES["sky"][2], 5)


def icon_social(sp, cx, cy, s):
    """A speech bubble with a heart in it."""
    k = s / 100.0
    bubble = rrect(cx - 46 * k, cy - 40 * k, 92 * k, 66 * k, 24 * k)
    tail = poly([(cx - 22 * k, cy + 20 * k), (cx - 30 * k, cy + 46 * k), (cx + 2 * k, cy + 22 * k)])
    sp.add('<path d="%s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (bubble, tail, INK, fmt(LINE * 2)))
    sp.fill(bubble, WHITE)
    sp.fill(tail, WHITE)
    sp.fill(heart(cx, cy - 6 * k, 50 * k), TONES["pink"][0])
    sp.outline(heart(cx, cy - 6 * k, 50 * k), 5)


def icon_speaker(sp, cx, cy, s, sounding=True):
    """A loudspeaker facing right; with sound waves when sounding, with a cross when silent."""
    k = s / 100.0
    p = lambda x, y: (cx + x * k, cy + y * k)
    body = poly([p(-46, -16), p(-24, -16), p(2, -40), p(2, 40), p(-24, 16), p(-46, 16)])
    sp.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (body, WHITE, INK, fmt(LINE)))
    if sounding:
        for r in (22, 40):
            a = math.radians(48)
            arc = "M%s,%s A%s,%s 0 0 1 %s,%s" % (
                fmt(cx + 8 * k + r * k * math.cos(-a)), fmt(cy + r * k * math.sin(-a)), fmt(r * k), fmt(r * k),
                fmt(cx + 8 * k + r * k * math.cos(a)), fmt(cy + r * k * math.sin(a)))
            fat_stroke(sp, arc, 9 * k)
    else:
        h = 15 * k
        x0 = cx + 30 * k
        d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(x0 - h), fmt(cy - h), fmt(x0 + h), fmt(cy + h),
                                             fmt(x0 + h), fmt(cy - h), fmt(x0 - h), fmt(cy + h))
        fat_stroke(sp, d, 10 * k)


def icon_mixer(sp, cx, cy, s):
    """A hand mixer: the body with its handle arch on top and two balloon whisks under it.
    Thin ink here: at button size a full outline would fill the whisks' loops."""
    k = s / 100.0
    X = lambda x: fmt(cx + x * k)
    Y = lambda y: fmt(cy + y * k)
    for x in (-16, 16):
        whisk = "M%s,%s V%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % (
            X(x), Y(0), Y(10), X(x - 17), Y(20), X(x - 15), Y(50), X(x), Y(50),
            X(x + 15), Y(50), X(x + 17), Y(20), X(x), Y(10))
        sp.line(whisk, INK, 6 * k + 5)
        sp.line(whisk, WHITE, 6 * k)
    handle = "M%s,%s C%s,%s %s,%s %s,%s" % (X(-26), Y(-16), X(-26), Y(-50), X(30), Y(-50), X(30), Y(-16))
    sp.line(handle, INK, 12 * k + 5)
    sp.line(handle, WHITE, 12 * k)
    body = rrect(cx - 48 * k, cy - 24 * k, 98 * k, 30 * k, 14 * k)
    sp.fill(body, WHITE)
    sp.outline(body, 4)
    sp.fill(circle(cx + 30 * k, cy - 9 * k, 6 * k), TONES["pink"][0])


ICONS = {
    "play": icon_play, "pause": icon_pause, "home": icon_house, "restart": icon_restart,
    "star": icon_star, "back": lambda sp, cx, cy, s: icon_arrow(sp, cx, cy, s, -1),
    "next": lambda sp, cx, cy, s: icon_arrow(sp, cx, cy, s, 1),
    "cross": icon_cross, "tick": icon_tick, "grid": icon_grid,
    "shield": icon_shield, "consent": lambda sp, cx, cy, s: icon_shield(sp, cx, cy, s, "tick"),
    "social": icon_social, "mixer": icon_mixer,
    "sound_on": lambda sp, cx, cy, s: icon_speaker(sp, cx, cy, s, True),
    "sound_off": lambda sp, cx, cy, s: icon_speaker(sp, cx, cy, s, False),
}


def round_button(name, size_units, tone, icon, icon_scale=0.56, pivot=None):
    """A round candy button: drop shadow, shaded disc, light rim arc, white icon.

    `icon` is a name from ICONS or a drawing function of its own, called as ICONS' are."""
    S = size_units * 100
    sp = Sprite(name, S, S, pivot)
    r = S / 2 - 7
    cx, cy = S / 2, S / 2 - 3
    disc = circle(cx, cy, r)
    sp.drop(disc, 0, 7)
    sp.shape(disc, tone, band=S * 0.07)
    inner = circle(cx, cy, r * 0.8)
    sp.line(inner, TONES[tone][1], S * 0.035, 0.7)
    sp.gloss_arc(cx, cy, r * 0.8, 195, 250, S * 0.05, "#ffffff", 0.9)
    (ICONS[icon] if isinstance(icon, str) else icon)(sp, cx, cy, S * icon_scale)
    return sp


def pill_button(name, w_units, h_units, tone, icon, icon_scale=0.62, pivot=None):
    """A rounded-rectangle button for the wide ones (next, dialog answers)."""
    W, H = w_units * 100, h_units * 100
    sp = Sprite(name, W, H, pivot)
    d = rrect(6, 5, W - 12, H - 16, (H - 16) * 0.42)
    sp.drop(d, 0, 7)
    sp.shape(d, tone, band=H * 0.08,
             gloss=rrect(W * 0.14, H * 0.14, W * 0.5, H * 0.1, H * 0.05))
    ICONS[icon](sp, W / 2, (H - 11) / 2 + 5, min(W, H) * icon_scale)
    return sp
