"""The tasting scenes: a party room, the table the dish is eaten on, the bite mask, crumbs and the
end-menu buttons (eat again: a cake slice for the cake, a cone for the cone; home, rate, replay)."""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star)
from icons import round_button

BG_W, BG_H = 1200, 1050
FLOOR_Y = 690      # world y -1.65: the floor line behind the table
BUTTON = 1.1       # the end menu's buttons: bigger than the pause menu's, the last choice of a game


def px(x, y):
    """Background pixel of a world point."""
    return BG_W / 2 + 100 * x, BG_H / 2 - 100 * y


# ---- background ------------------------------------------------------------------------

def _bunting(sp, x0, x1, y_end, sag, flags):
    """A garland of little flags on a sagging string, from (x0, y_end) to (x1, y_end)."""
    tones = ["pink", "lemon", "mint", "sky", "lavender"]
    mid = (x0 + x1) / 2
    sp.line("M%s,%s Q%s,%s %s,%s" % (fmt(x0), fmt(y_end), fmt(mid), fmt(y_end + 2 * sag), fmt(x1), fmt(y_end)),
            INK, 4)
    for i in range(flags):
        t0 = (i + 0.15) / flags
        t1 = (i + 0.85) / flags

        def on_string(t):
            x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mid + t ** 2 * x1
            y = (1 - t) ** 2 * y_end + 2 * (1 - t) * t * (y_end + 2 * sag) + t ** 2 * y_end
            return x, y
        a, b = on_string(t0), on_string(t1)
        tip = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 58)
        flag = poly([a, b, tip])
        sp.shape(flag, tones[i % len(tones)], band=4, width=4)


def _balloon(sp, cx, cy, tone, string_to):
    r_x, r_y = 40, 48
    knot_y = cy + r_y
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (fmt(cx), fmt(knot_y + 6), fmt(cx - 18), fmt(knot_y + 60),
                                           fmt(cx + 18), fmt(knot_y + 110), fmt(string_to[0]), fmt(string_to[1])),
            INK, 3)
    body = ellipse(cx, cy, r_x, r_y)
    sp.drop(body, 6, 8)
    sp.shape(body, tone, band=8, gloss=ellipse(cx - 16, cy - 20, 8, 13))
    sp.shape(poly([(cx - 8, knot_y + 9), (cx, knot_y - 2), (cx + 8, knot_y + 9)]), tone, band=2, width=4)


def tasting_background():
    """A party room: dotted wall, bunting under the banner strip, balloons, panelled dado and a
    wooden floor. The middle stays quiet: the dish and the end menu stand there."""
    sp = Sprite("Tasting_Background", BG_W, BG_H)
    sp.fill(rrect(0, 0, BG_W, FLOOR_Y, 0), "#f1ebff")
    for row, y in enumerate(range(40, 560, 64)):
        for x in range(32 if row % 2 else 0, BG_W, 64):
            sp.fill(circle(x, y, 7), "#ffffff", 0.9)
    # the dado: lavender panels along the lower wall
    dado_top = 560
    sp.fill(rrect(0, dado_top, BG_W, FLOOR_Y - dado_top, 0), TONES["lavender"][1])
    for x in range(20, BG_W, 120):
        sp.line(rrect(x, dado_top + 24, 90, FLOOR_Y - dado_top - 46, 12), "#cdbcff", 5)
    sp.fill(rrect(0, dado_top - 10, BG_W, 18, 0), TONES["cream"][0])
    sp.line("M0,%s H%s M0,%s H%s" % (dado_top - 10, BG_W, dado_top + 8, BG_W), TONES["lavender"][2], 4)
    # two garlands that sag under the banner strip; wide screens see more of them
    _bunting(sp, -20, 600, 118, 34, 9)
    _bunting(sp, 600, 1220, 118, 34, 9)
    for x in (-20, 600, 1220):
        sp.shape(circle(x, 118, 12), "pink", band=3, width=4)
    # balloons tied behind the table, at the edges of the narrowest screen and beyond
    for (x, y), tone in (((-2.55, 0.95), "pink"), ((2.6, 1.05), "sky"), ((-4.1, 1.6), "lemon"),
                         ((4.2, 1.5), "mint"), ((-5.2, 0.8), "lavender"), ((5.3, 0.7), "red")):
        cx, cy = px(x, y)
        _balloon(sp, cx, cy, tone, (cx + (12 if x < 0 else -12), FLOOR_Y - 20))
    # a framed cupcake picture for wide screens
    for x, tone in ((-4.6, "pink"), (4.6, "mint")):
        cx, cy = px(x, 3.0)
        frame = rrect(cx - 70, cy - 60, 140, 120, 16)
        sp.drop(frame, 0, 8)
        sp.shape(frame, "waffle", band=6)
        sp.fill(rrect(cx - 52, cy - 42, 104, 84, 10), TONES["cream"][1])
        sp.shape(heart(cx, cy + 2, 60), tone, band=4, width=4)
    # floor: warm planks
    sp.fill(rrect(0, FLOOR_Y, BG_W, BG_H - FLOOR_Y, 0), TONES["waffle"][1])
    for i, y in enumerate(range(FLOOR_Y + 60, BG_H, 60)):
        sp.line("M0,%s H%s" % (y, BG_W), TONES["waffle"][0], 4)
        for x in range(90 + (i % 2) * 110, BG_W, 220):
            sp.line("M%s,%s V%s" % (x, y - 60, y), TONES["waffle"][0], 4)
    sp.fill(rrect(0, FLOOR_Y, BG_W, 14, 0), TONES["waffle"][2])
    sp.line("M0,%s H%s" % (FLOOR_Y, BG_W), INK, 6)
    return sp


# ---- table -----------------------------------------------------------------------------

def tasting_table():
    """A table with a mint gingham cloth; the dish stands on the cloth's top, px 10-110 (0.95
    units of depth below the sprite's top edge)."""
    W, H = 700, 330
    sp = Sprite("Tasting_Table", W, H)
    for lx in (70, W - 110):
        sp.shape(rrect(lx, 200, 40, 124, 12), "waffle", band=6)
    top = rrect(8, 8, W - 16, 112, 44)
    drape = "M14,70 H%s V230 %s Z" % (W - 14, "".join(
        " Q%s,%s %s,230" % (fmt(W - 14 - 42 * i - 21), 262, fmt(W - 14 - 42 * (i + 1))) for i in range(16)))
    sp.drop(drape, 0, 10)
    for d in (drape, top):
        sp.fill(d, "#ffffff")
        sp.begin_clip(d)
        for x in range(0, W, 44):
            sp.fill(rrect(x, 0, 22, H, 0), TONES["mint"][0], 0.45)
        for y in range(4, H, 44):
            sp.fill(rrect(0, y, W, 22, 0), TONES["mint"][0], 0.45)
        if d is drape:
            sp.fill(rrect(0, 190, W, 80, 0), TONES["mint"][2], 0.25)   # the shade of the drape's fold
        else:
            sp.fill(rrect(30, 14, W - 190, 10, 5), "#ffffff", 0.7)
        sp.end()
        sp.outline(d)
    return sp


# ---- eating: the bite and its crumbs -----------------------------------------------------

def bite_mask():
    """What one bite takes away: a round mouthful with tooth scallops round its edge. Never drawn;
    where it is opaque the dish is cut away."""
    S = 120
    sp = Sprite("Bite_Mask", S, S)
    c = S / 2
    sp.fill(circle(c, c, 40), "#ffffff")
    for i in range(11):
        a = math.radians(i * 360 / 11 + 8)
        r = 42 + (3 if i % 3 == 0 else 0)
        sp.fill(circle(c + r * math.cos(a), c + r * math.sin(a), 13), "#ffffff")
    return sp


def crumb():
    """A crumb, white so that the crumb burst tints each one a colour of the cake."""
    sp = Sprite("Crumb", 26, 26)
    d = poly([(5, 11), (12, 4), (21, 7), (22, 17), (14, 22), (6, 19)])
    sp.shape(d, "white", band=3, width=3)
    return sp


# ---- the end menu ------------------------------------------------------------------------

def icon_cake_slice(sp, cx, cy, s):
    """A slice of layer cake with a cherry: "more cake", eat the dish again."""
    k = s / 100.0
    p = lambda x, y: (cx + x * k, cy + y * k)
    wedge = poly([p(-50, 10), p(40, -24), p(40, 36), p(-50, 36)])
    sp.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (wedge, INK, fmt(LINE * 2)))
    sp.fill(wedge, "#ffffff")
    sp.begin_clip(wedge)
    # white sponge and icing like the other buttons' white icons, with a lemon cream layer: a
    # pink one made the sky face read halfway to the pink of home beside it
    sp.fill(rrect(cx - 60 * k, cy + 12 * k, 110 * k, 11 * k, 0), TONES["lemon"][0])
    sp.end()
    sp.outline(wedge, 5)
    sp.shape(circle(cx + 24 * k, cy - 34 * k, 11 * k), "red", band=2, width=4,
             gloss=circle(cx + 20 * k, cy - 38 * k, 3.5 * k))
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (fmt(cx + 24 * k), fmt(cy - 45 * k), fmt(cx + 26 * k), fmt(cy - 56 * k),
                                           fmt(cx + 32 * k), fmt(cy - 60 * k), fmt(cx + 38 * k), fmt(cy - 62 * k)),
            INK, 4)


def icon_cone_scoop(sp, cx, cy, s):
    """A waffle cone with a strawberry scoop and a cherry: "more ice cream", the cone's eat again.
    The cherry on top is the cake slice's, so both recipes' eat again read alike."""
    k = s / 100.0
    p = lambda x, y: (cx + x * k, cy + y * k)
    cone = poly([p(-30, 2), p(30, 2), p(0, 56)])
    sp.shape(cone, "waffle", band=4, width=5)
    sp.begin_clip(cone)
    for dx in (-24, -6, 12, 30):
        sp.line("M%s,%s L%s,%s" % (fmt(cx + dx * k), fmt(cy), fmt(cx + (dx - 30) * k), fmt(cy + 56 * k)),
                TONES["waffle"][2], 3)
        sp.line("M%s,%s L%s,%s" % (fmt(cx - dx * k), fmt(cy), fmt(cx + (30 - dx) * k), fmt(cy + 56 * k)),
                TONES["waffle"][2], 3)
    sp.end()
    sp.outline(cone, 5)
    scoop = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
             % (fmt(cx - 36 * k), fmt(cy + 4 * k),
                fmt(cx - 42 * k), fmt(cy - 40 * k), fmt(cx + 42 * k), fmt(cy - 40 * k), fmt(cx + 36 * k), fmt(cy + 4 * k),
                fmt(cx + 26 * k), fmt(cy + 10 * k), fmt(cx + 18 * k), fmt(cy - 2 * k), fmt(cx + 8 * k), fmt(cy + 6 * k),
                fmt(cx - 6 * k), fmt(cy + 16 * k), fmt(cx - 22 * k), fmt(cy - 2 * k), fmt(cx - 36 * k), fmt(cy + 4 * k)))
    sp.shape(scoop, "pink", band=4, width=5)
    sp.fill(ellipse(cx - 16 * k, cy - 18 * k, 7 * k, 4.5 * k), TONES["pink"][1])
    sp.shape(circle(cx + 8 * k, cy - 38 * k, 11 * k), "red", band=2, width=4,
             gloss=circle(cx + 4 * k, cy - 42 * k, 3.5 * k))
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (fmt(cx + 8 * k), fmt(cy - 49 * k), fmt(cx + 10 * k), fmt(cy - 60 * k),
                                           fmt(cx + 16 * k), fmt(cy - 64 * k), fmt(cx + 22 * k), fmt(cy - 66 * k)),
            INK, 4)


def sprites():
    return [tasting_background(), tasting_table(), bite_mask(), crumb(),
            round_button("Button_Eat_Again", BUTTON, "sky", icon_cake_slice, 0.62),
            round_button("Button_Eat_Again_Cone", BUTTON, "sky", icon_cone_scoop, 0.62),
            round_button("Button_Home", BUTTON, "pink", "home"),
            round_button("Button_Rate", BUTTON, "lemon", "star"),
            # green like the main menu's play, where replay leads back to: mint sits too near the
            # sky of eat again once a small window blurs the arrow's edges into the face
            round_button("Button_Replay", BUTTON, "green", "restart")]
