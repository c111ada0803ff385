"""The fridge scenes: kitchen, fridge closed and open, table, hints, next button, particles."""

import math
from style import (INK, LINE, TONES, Sprite, base, circle, ellipse, fmt, heart, light, poly,
                   rrect, shade, star, wave_top)
from icons import icon_arrow

# ---- fridge ------------------------------------------------------------------------------

FRIDGE_W, FRIDGE_H = 300, 420
DOOR_W = 100            # the open door seen from its inner side, left of the body
# Inside the open fridge (px from the sprite's top): one glass shelf splits the cabinet into a
# tall upper compartment (px 54-200) and a lower one above the drawer (px 212-330); the
# door has two racks.  The eight objects fit: three up, three down, one in each rack.
SHELF_Y = 200
DOOR_RACKS_Y = (170, 300)


def _fridge_body(x):
    """Retro fridge cabinet: big round top corners, small round bottom ones."""
    return ("M{a},{t} C{a},{t1} {b0},{top} {b1},{top} H{c1} C{c0},{top} {d},{t1} {d},{t} "
            "V{bot} A16,16 0 0 1 {d16},{bb} H{a16} A16,16 0 0 1 {a},{bot} Z").format(
        a=fmt(x + 8), b0=fmt(x + 24), b1=fmt(x + 70), c1=fmt(x + 230), c0=fmt(x + 276),
        d=fmt(x + 292), top=6, t=70, t1=24, bot=382, bb=398, d16=fmt(x + 276), a16=fmt(x + 24))


def _feet(sp, x):
    for fx in (x + 40, x + 230):
        sp.flat(rrect(fx, 392, 30, 22, 8), TONES["plum"][0])


def _magnets(sp, x):
    sp.shape(star(x + 70, 84, 22, 10), "lemon", band=3)
    sp.shape(heart(x + 118, 150, 36), "pink", band=3)
    sp.shape(circle(x + 74, 300, 13), "sky", band=3)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        sp.shape(circle(x + 74 + 17 * math.cos(a), 300 + 17 * math.sin(a), 9), "lavender", band=2, width=4)
    sp.fill(circle(x + 74, 300, 8), TONES["lemon"][0])
    sp.outline(circle(x + 74, 300, 8), 4)


def fridge_closed():
    sp = Sprite("Refrigerator_Door_Close", FRIDGE_W, FRIDGE_H)
    body = _fridge_body(0)
    _feet(sp, 0)
    sp.drop(body, 6, 6)
    sp.shape(body, "mint", band=14, gloss="M30,80 C30,44 50,26 84,22 L84,36 C58,40 44,54 44,80 Z")
    door = _fridge_body(0)
    sp.line("M20,372 H280", TONES["mint"][2], 5)          # seam under the door
    # badge and handle
    sp.shape(rrect(112, 26, 76, 24, 12), "cream", band=3)
    sp.fill(circle(150, 38, 6), TONES["pink"][0])
    handle = rrect(236, 130, 26, 130, 13)
    sp.drop(handle, 4, 6)
    sp.shape(handle, "steel", band=6, gloss=rrect(241, 140, 6, 100, 3))
    _magnets(sp, 0)
    return sp


def fridge_open():
    """Body at the same place as the closed sprite; the door swings out to the left."""
    W = FRIDGE_W + DOOR_W
    sp = Sprite("Refrigerator_Door_Open", W, FRIDGE_H, pivot=((DOOR_W + FRIDGE_W / 2) / W, 0.5))
    x = DOOR_W
    body = _fridge_body(x)
    _feet(sp, x)
    sp.drop(body, 6, 6)
    sp.shape(body, "mint", band=14)
    # the cold, bright inside
    inside = rrect(x + 22, 26, 256, 346, 30)
    glow = sp.gradient([(0, "#ffffff"), (1, "#d9f1ff")])
    sp.fill(inside, glow)
    sp.begin_clip(inside)
    sp.fill(rrect(x + 22, 26, 256, 28, 0), TONES["sky"][1])
    sp.fill(circle(x + 150, 34, 16), TONES["lemon"][1])          # the little lamp
    for y in (SHELF_Y,):                                         # glass shelf
        sp.fill(rrect(x + 22, y, 256, 12, 0), "#bfe6ff")
        sp.line("M%s,%s H%s" % (x + 22, y, x + 278), INK, 4)
        sp.line("M%s,%s H%s" % (x + 22, y + 12, x + 278), "#9fcdea", 3)
    sp.fill(rrect(x + 22, 330, 256, 42, 0), TONES["mint"][1])    # crisper drawer
    sp.line("M%s,330 H%s" % (x + 22, x + 278), INK, 4)
    sp.fill(rrect(x + 120, 342, 60, 12, 6), TONES["mint"][2])
    sp.end()
    sp.outline(inside)
    # the open door: its inner side, drawn narrow as if turned towards us
    door = "M8,34 L%s,14 L%s,400 L8,380 Z" % (DOOR_W - 4, DOOR_W - 4)
    sp.drop(door, 6, 6)
    sp.shape(door, "mint", band=8)
    inner = "M20,50 L%s,36 L%s,376 L20,364 Z" % (DOOR_W - 16, DOOR_W - 16)
    sp.shape(inner, "white", band=5)
    for y0 in DOOR_RACKS_Y:                                     # door racks
        rack = "M20,%s L%s,%s L%s,%s L20,%s Z" % (y0, DOOR_W - 16, y0 - 6, DOOR_W - 16, y0 + 22, y0 + 26)
        sp.shape(rack, "sky", band=3)
    return sp


# ---- table ------------------------------------------------------------------------------

def table():
    W, H = 620, 220
    sp = Sprite("Table", W, H)
    for lx in (40, W - 80):
        leg = rrect(lx, 120, 40, 96, 12)
        sp.shape(leg, "waffle", band=6)
    top = rrect(4, 10, W - 8, 54, 22)
    sp.drop(top, 0, 8)
    sp.shape(top, "waffle", band=8, gloss=rrect(30, 18, W - 160, 8, 4))
    cloth = "M10,44 H%s V132 %s Z" % (W - 10, "".join(
        " Q%s,%s %s,132" % (fmt(W - 10 - 40 * i - 20), 160, fmt(W - 10 - 40 * (i + 1))) for i in range(15)))
    sp.shape(cloth, "pink", band=8)
    sp.begin_clip(cloth)
    for row in range(3):
        for col in range(17):
            cx = 28 + col * 36 + (18 if row % 2 else 0)
            sp.fill(circle(cx, 66 + row * 30, 6), TONES["pink"][1])
    sp.end()
    sp.outline(cloth)
    sp.line("M14,48 H%s" % (W - 14), TONES["cream"][1], 6)
    return sp


# ---- hints ------------------------------------------------------------------------------

def hint_hand(name, tone):
    """A hand tapping downwards with ripples round its fingertip; the pivot is the fingertip."""
    W, H = 110, 130
    tip = (44, 112)
    sp = Sprite(name, W, H, pivot=(tip[0] / W, 1 - tip[1] / H))
    sp.fill(ellipse(tip[0], tip[1], 40, 14), TONES[tone][1], 0.9)
    sp.line(ellipse(tip[0], tip[1], 40, 14), TONES[tone][0], 5)
    sp.line(ellipse(tip[0], tip[1], 24, 8), TONES[tone][0], 4)
    finger = rrect(32, 50, 26, 64, 13)
    palm = rrect(30, 24, 62, 58, 22)
    cuff = rrect(36, 2, 54, 28, 10)
    sp.shape(cuff, tone, band=4)
    sp.shape(palm, "white", band=6)
    sp.shape(finger, "white", band=5)
    for y in (40, 56):
        sp.line("M62,%s C70,%s 80,%s 88,%s" % (y, y + 2, y + 2, y), TONES["white"][2], 4)
    sp.fill(rrect(37, 96, 16, 10, 5), TONES["pink"][1])    # fingernail blush
    return sp


def hint_arrow():
    """A fat arrow pointing down at its tip (the pivot)."""
    W, H = 80, 96
    sp = Sprite("Hint_Arrow", W, H, pivot=(0.5, 0.02))
    d = poly([(26, 6), (54, 6), (54, 44), (74, 44), (40, 90), (6, 44), (26, 44)])
    sp.drop(d, 0, 4)
    sp.shape(d, "lemon", band=6, gloss=rrect(31, 12, 6, 30, 3))
    return sp


# ---- next button, sparkles, fragments ----------------------------------------------------

def next_button():
    """The big green arrow that ends a step.

    Its pivot sits right of the middle: the scenes park it at world x 2.56, a quarter unit
    from the right edge of the narrowest screen, and the whole arrow, its tip and outline
    included, must stay visible there (0.22 of it lies right of the pivot).
    """
    W, H = 100, 92
    sp = Sprite("Next_Button", W, H, pivot=(0.78, 0.5))
    d = ("M10,34 C10,30 12,28 16,28 L46,28 L46,10 C46,4 52,2 56,6 L92,40 C96,44 96,48 92,52 "
         "L56,86 C52,90 46,88 46,82 L46,64 L16,64 C12,64 10,62 10,58 Z")
    sp.drop(d, 0, 6)
    sp.shape(d, "green", band=9, gloss="M18,34 L50,34 L50,16 L58,23 L54,27 L54,40 L18,40 Z")
    return sp


def sparkle(name, tone):
    sp = Sprite(name, 40, 40)
    d = ("M20,2 C22,14 26,18 38,20 C26,22 22,26 20,38 C18,26 14,22 2,20 C14,18 18,14 20,2 Z")
    sp.fill(d, base(tone))
    sp.line(d, INK, 3)
    sp.fill(circle(17, 17, 3), "#ffffff")
    return sp


FRAGMENTS = [
    ("Fragment_1", "pink", lambda: rrect(4, 8, 24, 14, 4)),
    ("Fragment_2", "mint", lambda: circle(16, 15, 10)),
    ("Fragment_3", "lemon", lambda: poly([(16, 3), (29, 26), (3, 26)])),
    ("Fragment_4", "sky", lambda: "M3,20 C8,6 12,6 16,15 C20,24 24,24 29,10 L29,18 C24,32 20,32 16,23 "
                                    "C12,14 8,14 3,28 Z"),
    ("Fragment_5", "lavender", lambda: star(16, 17, 14, 6.5)),
    ("Fragment_6", "red", lambda: heart(16, 16, 26)),
]


def fragment(name, tone, path):
    sp = Sprite(name, 32, 32)
    sp.shape(path(), tone, band=3, width=3)
    return sp


# ---- kitchen background ------------------------------------------------------------------

BG_W, BG_H = 1200, 1050
FLOOR_Y = 640     # world y -1.15: where the fridge's feet stand


def kitchen_background():
    sp = Sprite("Kitchen_Background", BG_W, BG_H)
    sp.fill(rrect(0, 0, BG_W, FLOOR_Y, 0), TONES["cream"][0])
    # wallpaper: soft lemon stripes
    for x in range(0, BG_W, 80):
        sp.fill(rrect(x, 0, 40, FLOOR_Y, 0), "#fff8e3")
    # mint tiles behind the worktop height
    sp.fill(rrect(0, 380, BG_W, FLOOR_Y - 380, 0), TONES["mint"][1])
    for y in range(380, FLOOR_Y, 52):
        sp.line("M0,%s H%s" % (y, BG_W), "#a8e6d1", 4)
    for row, y in enumerate(range(380, FLOOR_Y, 52)):
        for x in range(0 if row % 2 else 26, BG_W, 52):
            sp.line("M%s,%s V%s" % (x, y, min(y + 52, FLOOR_Y)), "#a8e6d1", 4)
    sp.line("M0,380 H%s" % BG_W, TONES["mint"][2], 8)
    # window right of the fridge, partly seen on the narrowest screen
    win = rrect(770, 170, 210, 190, 24)
    sp.shape(win, "cream", band=8)
    glass = rrect(788, 188, 174, 154, 14)
    sp.fill(glass, TONES["sky"][1])
    sp.begin_clip(glass)
    sp.fill("M790,310 C830,280 870,300 890,310 C910,290 940,290 960,310 L960,350 L790,350 Z", "#ffffff")
    sp.fill(circle(925, 225, 22), TONES["lemon"][0])
    sp.end()
    sp.outline(glass)
    sp.line("M875,188 V342 M788,265 H962", TONES["cream"][2], 8)
    # shelf with jars on the left, for wider screens
    sp.shape(rrect(40, 290, 250, 22, 10), "waffle", band=5)
    for x, tone, h in ((75, "pink", 70), (135, "lemon", 56), (191, "lavender", 78), (245, "sky", 50)):
        jar = rrect(x - 24, 290 - h, 48, h, 14)
        sp.shape(jar, tone, band=6)
        sp.shape(rrect(x - 20, 280 - h, 40, 14, 6), "cream", band=3)
    # a little wall clock above the jar shelf, seen only on wider screens: flat, with a wooden
    # rim and thin hands, so that it never reads as one of the game's round candy buttons (and
    # nothing of the scene's own stands over it)
    sp.flat(circle(165, 130, 40), TONES["waffle"][0], width=4)
    sp.flat(circle(165, 130, 30), TONES["cream"][1], width=3)
    sp.line("M165,130 V110 M165,130 L179,137", INK, 4)
    # a cupboard far right, for wider screens
    sp.shape(rrect(1010, 120, 170, 230, 18), "sky", band=8)
    sp.line("M1095,130 V340", TONES["sky"][2], 5)
    for hx in (1080, 1110):
        sp.flat(circle(hx, 236, 8), TONES["cream"][0])
    # floor: lavender and cream checks
    sp.fill(rrect(0, FLOOR_Y, BG_W, BG_H - FLOOR_Y, 0), TONES["lavender"][1])
    size = 70
    for r, y in enumerate(range(FLOOR_Y, BG_H, size)):
        for c, x in enumerate(range(-35, BG_W, size)):
            if (r + c) % 2 == 0:
                sp.fill(rrect(x, y, size, size, 0), "#f3eeff")
    sp.fill(rrect(0, FLOOR_Y, BG_W, 16, 0), TONES["lavender"][2])
    sp.line("M0,%s H%s" % (FLOOR_Y, BG_W), INK, 6)
    return sp


def dim_overlay():
    """Veil under dialogs and adverts: the scene stays visible but quiet.

    One flat colour, so it is a small square that the scene scales to cover the screen
    (12 x 10.5) instead of a screen-sized texture in the atlas."""
    sp = Sprite("Dim_Overlay", 100, 100)
    sp.fill(rrect(0, 0, 100, 100, 0), INK, 0.55)
    return sp


def text_ribbon():
    """A cream ribbon for the instruction text that a scene types out at its top."""
    W, H = 420, 90
    sp = Sprite("Text_Ribbon", W, H)
    for side in (1, -1):
        cx = W / 2 + side * (W / 2 - 34)
        tail = poly([(cx - side * 30, 24), (cx + side * 30, 24), (cx + side * 14, 49),
                     (cx + side * 30, 74), (cx - side * 30, 74)])
        sp.shape(tail, "pink", band=5)
    band = rrect(40, 6, W - 80, 66, 30)
    sp.drop(band, 0, 8)
    sp.shape(band, "cream", band=7, gloss=rrect(64, 14, W - 200, 8, 4))
    return sp


def sprites():
    out = [fridge_closed(), fridge_open(), table(), hint_hand("Ref_Ind", "pink"),
           hint_hand("Ind1", "lavender"), hint_arrow(), kitchen_background()]
    return out


def common_sprites():
    out = [next_button(), dim_overlay(), text_ribbon(), sparkle("Sparkle", "lemon"), sparkle("Sparkle_Pink", "pink"),
           sparkle("Sparkle_Sky", "sky")]
    out += [fragment(n, t, p) for n, t, p in FRAGMENTS]
    return out
