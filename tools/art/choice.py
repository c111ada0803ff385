"""Recipe choice: a sunny background and the two recipes as big round plate buttons."""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star)
from menu import sprinkles, unicorn_cone

BG_W, BG_H = 1200, 1050


def choice_background():
    sp = Sprite("Choice_Background", BG_W, BG_H)
    sp.fill(rrect(0, 0, BG_W, BG_H, 0), TONES["sky"][1])
    cx, cy = 600, 525
    for i in range(16):                                   # soft sunburst
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        R = 1100
        sp.fill(poly([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)),
                      (cx + R * math.cos(a1), cy + R * math.sin(a1))]), "#d8efff")
    glow = sp.radial([(0, "#fff8dc", 1), (0.6, "#fff8dc", 0.5), (1, "#fff8dc", 0)])
    sp.fill(circle(cx, cy, 420), glow)
    for x, y, r in ((160, 160, 60), (1040, 260, 50), (120, 840, 70), (1080, 900, 60), (420, 80, 36),
                    (820, 980, 40)):
        sp.fill(circle(x, y, r), "#ffffff", 0.55)
    sprinkles(sp, 40, 40, 1120, 970, 46, seed=11, size=1.0)
    return sp


def plate(sp, cx, cy, r, ring):
    """A round plate with a coloured rim: the face of a choice button."""
    d = circle(cx, cy, r)
    sp.drop(d, 0, 12)
    sp.shape(d, ring, band=14)
    sp.line(circle(cx, cy, r - 18), TONES[ring][1], 6)
    inner = circle(cx, cy, r - 34)
    sp.shape(inner, "white", band=10)
    sp.gloss_arc(cx, cy, r - 10, 200, 245, 8, "#ffffff", 0.85)


def cake_card():
    W = H = 270
    sp = Sprite("Ice_Cream_Cake", W, H)
    cx, cy = W / 2, H / 2
    plate(sp, cx, cy, 128, "pink")
    # a two-layer ice cream cake on a stand, cream drips, candle and a cherry
    sp.shape(ellipse(cx, cy + 70, 80, 16), "sky", band=4)
    body = rrect(cx - 70, cy - 10, 140, 80, 18)
    sp.shape(body, "choco", band=8)
    sp.fill(rrect(cx - 70, cy + 22, 140, 14, 0), TONES["cream"][0])
    sp.line("M%s,%s H%s M%s,%s H%s" % (cx - 67, cy + 22, cx + 67, cx - 67, cy + 36, cx + 67), INK, 4)
    top = rrect(cx - 54, cy - 62, 108, 60, 16)
    sp.shape(top, "pink", band=7)
    drip = ("M{a},{y} H{b} V{y2} C{b},{y3} {b1},{y3} {b1},{y2} C{b2},{y4} {b3},{y4} {b3},{y2} "
            "C{b4},{y3} {b5},{y3} {b5},{y2} C{b6},{y4} {a1},{y4} {a},{y2} Z").format(
        a=fmt(cx - 56), b=fmt(cx + 56), y=fmt(cy - 66), y2=fmt(cy - 44), y3=fmt(cy - 30), y4=fmt(cy - 24),
        b1=fmt(cx + 34), b2=fmt(cx + 20), b3=fmt(cx + 6), b4=fmt(cx - 10), b5=fmt(cx - 24),
        b6=fmt(cx - 38), a1=fmt(cx - 52))
    sp.shape(drip, "cream", band=4)
    for i, x in enumerate(range(int(cx - 56), int(cx + 60), 22)):
        sp.shape(ellipse(x, cy - 8, 13, 9), "white", band=3, width=4)
    # two scoops beside the candle: this cake is made of ice cream
    for sx, tone in ((cx - 30, "mint"), (cx + 2, "lemon")):
        scoop = "M%s,%s C%s,%s %s,%s %s,%s Z" % (sx - 18, cy - 60, sx - 20, cy - 92, sx + 20, cy - 92,
                                               sx + 18, cy - 60)
        sp.shape(scoop, tone, band=3, width=5)
    sprinkles(sp, cx - 60, cy + 46, 120, 16, 5, seed=5, size=0.55)
    sp.shape(rrect(cx - 7, cy - 104, 14, 40, 5), "sky", band=3)
    flame = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx, cy - 134, cx + 12, cy - 118, cx + 10, cy - 104, cx, cy - 104, cx - 10, cy - 104,
        cx - 12, cy - 118, cx, cy - 134)
    sp.shape(flame, "lemon", band=3)
    sp.shape(circle(cx + 34, cy - 70, 12), "red", band=3, gloss=circle(cx + 30, cy - 74, 4))
    sp.line("M%s,%s C%s,%s %s,%s %s,%s" % (cx + 34, cy - 82, cx + 36, cy - 94, cx + 42, cy - 98,
                                           cx + 48, cy - 100), INK, 4)
    return sp


def cone_card():
    W = H = 270
    cone = unicorn_cone("_", ("pink", "lavender"))
    sp = Sprite("Cone_Ice_Cream", W, H)
    sp._ids = cone._ids          # the cone's clip ids are taken over below; keep ours apart
    plate(sp, W / 2, H / 2, 128, "lavender")
    # the menu's unicorn cone, set on this plate: reuse its drawing in a group
    sp.defs.extend(cone.defs)
    sp.begin_group("translate(%s,%s) scale(0.86)" % (fmt(W / 2 - 70 * 0.86), fmt(H / 2 - 122 * 0.86)))
    for b in cone.body:
        sp.add(b)
    sp.end()
    for x, y in ((70, 90), (205, 110), (190, 200)):
        sp.shape(star(x, y, 13, 6), "lemon", band=2, width=4)
    return sp


def sprites():
    return [choice_background(), cake_card(), cone_card()]
