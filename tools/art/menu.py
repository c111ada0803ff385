"""Main menu: parlour background, title, the two unicorn cones, its buttons, exit dialog."""

import math
from style import (INK, LINE, TONES, Sprite, base, circle, ellipse, fmt, heart, light, poly,
                   rrect, shade, star, wave_top)
from icons import pill_button, round_button
from lettering import draw_word, word_width

BG_W, BG_H = 1200, 1050


def sprinkles(sp, x0, y0, w, h, n, seed=7, size=1.0, width=None):
    """Scattered candy sprinkles, deterministic."""
    cols = [TONES[t][0] for t in ("pink", "mint", "lemon", "sky", "lavender")]
    s = seed
    for i in range(n):
        s = (s * 1103515245 + 12345) & 0x7fffffff
        x = x0 + (s % 1000) / 1000.0 * w
        s = (s * 1103515245 + 12345) & 0x7fffffff
        y = y0 + (s % 1000) / 1000.0 * h
        a = math.radians((s >> 10) % 180)
        L = 9 * size
        d = "M%s,%s L%s,%s" % (fmt(x - L * math.cos(a)), fmt(y - L * math.sin(a)),
                               fmt(x + L * math.cos(a)), fmt(y + L * math.sin(a)))
        sp.line(d, INK, (width or 7 * size) + 5)
        sp.line(d, cols[i % len(cols)], width or 7 * size)


def menu_background():
    sp = Sprite("Menu_Background", BG_W, BG_H)
    sp.fill(rrect(0, 0, BG_W, BG_H, 0), TONES["pink"][1])
    for x in range(0, BG_W, 100):                          # candy-stripe wallpaper
        sp.fill(rrect(x + 50, 0, 50, 760, 0), "#ffe3ee")
    for x in range(0, BG_W, 100):                          # tiny hearts between stripes
        for y in range(250, 700, 150):
            sp.fill(heart(x + 25, y + (x // 100 % 2) * 75, 18), "#ffffff", 0.7)
    # awning at the top
    aw = "M0,0 H%s V120 %s Z" % (BG_W, "".join(
        " Q%s,%s %s,120" % (fmt(BG_W - 60 * i - 30), 170, fmt(BG_W - 60 * (i + 1))) for i in range(20)))
    sp.fill(aw, TONES["mint"][0])
    sp.begin_clip(aw)
    for i in range(0, 20, 2):
        sp.fill(rrect(i * 60, 0, 60, 200, 0), "#ffffff")
    sp.fill(rrect(0, 0, BG_W, 30, 0), TONES["mint"][2])
    sp.end()
    sp.outline(aw)
    # bunting under the awning
    sp.line("M0,190 Q300,240 600,200 Q900,240 1200,190", INK, 4)
    flags = ["pink", "lemon", "sky", "lavender", "mint"]
    for i in range(16):
        x = 40 + i * 75
        y = 190 + 40 * math.sin(math.pi * ((x % 600) / 600.0)) - 6
        sp.shape(poly([(x - 22, y), (x + 22, y), (x, y + 40)]), flags[i % 5], band=4, width=4)
    # counter with a scalloped front
    sp.fill(rrect(0, 760, BG_W, BG_H - 760, 0), TONES["lavender"][1])
    for i, x in enumerate(range(0, BG_W, 120)):
        sp.fill(rrect(x, 800, 60, BG_H - 800, 0), "#ece4ff")
    top = rrect(-10, 740, BG_W + 20, 60, 20)
    sp.shape(top, "cream", band=8)
    sp.fill("M0,800 H%s V830 %s Z" % (BG_W, "".join(
        " Q%s,%s %s,830" % (fmt(BG_W - 50 * i - 25), 860, fmt(BG_W - 50 * (i + 1))) for i in range(24))),
        TONES["pink"][0])
    sp.line("M0,830" + "".join(" Q%s,860 %s,830" % (fmt(50 * i + 25), fmt(50 * (i + 1))) for i in range(24)),
            INK, 5)
    # shelves with ice cream tubs on both sides (seen whole on wide screens)
    for x0 in (60, 890):
        sp.shape(rrect(x0, 560, 250, 20, 9), "waffle", band=5)
        for j, tone in enumerate(("mint", "pink", "lemon")):
            cx = x0 + 45 + j * 80
            sp.shape("M%s,500 L%s,500 L%s,560 L%s,560 Z" % (cx - 30, cx + 30, cx + 24, cx - 24), "white", band=5)
            sp.shape(ellipse(cx, 498, 30, 14), tone, band=4)
    return sp


def title_logo():
    """The game's name in bubbly lettering on an iced cream cloud."""
    W, H = 540, 300
    sp = Sprite("Title_Logo", W, H)
    badge = ("M40,90 C20,40 90,10 150,34 C190,0 260,4 290,30 C330,0 420,6 440,44 C510,40 540,100 510,140 "
             "C540,190 510,250 450,246 C420,290 330,292 300,266 C260,296 170,294 140,264 "
             "C80,286 20,250 36,200 C0,170 6,110 40,90 Z")
    sp.drop(badge, 0, 10)
    sp.shape(badge, "cream", band=12)
    # pink icing dripping over the top of the cloud
    sp.begin_clip(badge)
    icing = ("M0,0 H%s V96 C520,96 516,130 500,130 C484,130 488,100 470,100 C450,100 458,150 436,150 "
             "C414,150 420,104 400,104 C380,104 386,124 368,124 C350,124 354,98 330,100 "
             "C306,102 318,160 292,160 C266,160 274,106 250,106 C226,106 236,128 214,128 "
             "C194,128 200,98 176,100 C152,102 164,146 140,146 C116,146 126,100 104,100 "
             "C84,100 90,122 72,122 C54,122 58,96 40,96 L0,96 Z" % W)
    sp.shape(icing, "pink", band=8, outline=False)
    sp.line("M0,96 H40 C58,96 54,122 72,122 C90,122 84,100 104,100 C126,100 116,146 140,146 "
            "C164,146 152,102 176,100 C200,98 194,128 214,128 C236,128 226,106 250,106 "
            "C274,106 266,160 292,160 C318,160 306,102 330,100 C354,98 350,124 368,124 "
            "C386,124 380,104 400,104 C420,104 414,150 436,150 C458,150 450,100 470,100 "
            "C488,100 484,130 500,130 C516,130 520,96 %s,96" % W, INK, LINE)
    sp.end()
    sp.outline(badge)
    sprinkles(sp, 70, 36, 400, 50, 14, seed=3, size=0.8)
    # a cherry on top
    sp.line("M272,26 C274,14 282,8 294,6", INK, 5)
    sp.shape(circle(270, 30, 16), "red", band=4, gloss=circle(264, 24, 5))
    scale1, scale2 = 0.74, 0.72
    w1 = word_width("Sprinkle", scale1)
    w2 = word_width("Kitchen", scale2)
    draw_word(sp, "Sprinkle", (W - w1) / 2, 100, scale1, ["sky", "mint", "lavender", "lemon", "pink"])
    draw_word(sp, "Kitchen", (W - w2) / 2, 186, scale2, ["lavender", "pink", "mint", "sky", "lemon"])
    return sp


def unicorn_cone(name, scoops, horn="lemon"):
    """A decorative waffle cone with stacked scoops, a golden horn, ears and sprinkles."""
    W, H = 140, 250
    sp = Sprite(name, W, H)
    sp.begin_group("translate(0,20)")       # headroom for the horn
    cone = poly([(22, 118), (118, 118), (70, 224)])
    sp.drop(cone, 4, 4)
    sp.shape(cone, "waffle", band=8)
    sp.begin_clip(cone)
    for i in range(-4, 6):
        sp.line("M%s,110 L%s,230" % (20 + i * 22, 70 + i * 22), TONES["waffle"][2], 4)
        sp.line("M%s,110 L%s,230" % (120 - i * 22, 70 - i * 22), TONES["waffle"][2], 4)
    sp.end()
    sp.outline(cone)
    low, high = scoops
    s1 = ("M14,120 C4,120 4,96 20,92 C18,64 50,56 70,66 C90,56 122,64 120,92 C136,96 136,120 126,120 "
          "C110,132 96,118 86,126 C76,134 64,134 54,126 C44,118 30,132 14,120 Z")
    sp.shape(s1, low, band=8, gloss="M26,90 C26,78 36,72 48,72 C40,78 36,84 36,92 Z")
    s2 = ("M30,74 C20,72 22,50 36,48 C36,24 60,18 70,26 C80,18 104,24 104,48 C118,50 120,72 110,74 "
          "C96,84 84,74 70,80 C56,74 44,84 30,74 Z")
    sp.shape(s2, high, band=7, gloss="M40,46 C42,36 50,30 58,30 C52,36 48,42 48,50 Z")
    # little ears, a tall golden horn with a spiral, a mane curl: a unicorn, not a cat
    for ex, sign in ((38, -1), (102, 1)):
        ear = poly([(ex - 10, 40), (ex + sign * 6, 18), (ex + 10, 36)])
        sp.shape(ear, "white", band=3, width=5)
        sp.fill(poly([(ex - 4, 36), (ex + sign * 4, 26), (ex + 5, 34)]), TONES["pink"][1])
    horn_d = "M58,34 C62,22 66,10 70,-18 C74,10 78,22 82,34 Z"
    sp.shape(horn_d, horn, band=4, width=5)
    sp.line("M61,26 L79,20 M64,14 L77,9 M67,2 L74,-2", TONES[horn][2], 3)
    mane = "M96,30 C112,24 122,36 116,50 C126,52 126,66 116,70 C118,58 110,52 102,56 C108,46 104,36 96,30 Z"
    sp.shape(mane, "sky" if high != "sky" else "pink", band=3, width=5)
    # sleepy eyes with lashes, and blush
    for ex in (54, 86):
        sp.line("M%s,56 Q%s,62 %s,56" % (ex - 7, ex, ex + 7), INK, 4)
        side = -1 if ex < 70 else 1
        sp.line("M%s,58 L%s,54" % (ex + side * 7, ex + side * 12), INK, 3)
        sp.fill(ellipse(ex + side * 6, 66, 6, 3.5), TONES["pink"][0], 0.7)
    sprinkles(sp, 20, 88, 100, 24, 7, seed=len(name) * 5 + ord(low[0]), size=0.6)
    sp.end()
    return sp


def dialog_panel(name, W, H, tone, top):
    """A dialog's panel: shaded body, a cream band in which the engine writes the text, and
    a badge over the top edge drawn by `top(sp, W)`.  Returns the sprite for further art."""
    sp = Sprite(name, W, H)
    panel = rrect(10, 56, W - 20, H - 72, 46)
    sp.drop(panel, 0, 12)
    sp.shape(panel, tone, band=10)
    sp.flat(rrect(36, 118, W - 72, H - 230, 30), TONES["cream"][1], width=5)
    top(sp, W)
    return sp


def _ribbon_heart(sp, W):
    c = W / 2
    rib = "M%s,34 H%s L%s,58 L%s,82 H%s L%s,58 Z" % (c - 130, c + 130, c + 150, c + 130, c - 130, c - 150)
    sp.shape(rib, "pink", band=6)
    sp.shape(heart(c, 58, 40), "white", band=3)


def exit_dialog():
    """The panel of the exit question; its three buttons are their own sprites, set on it."""
    return dialog_panel("ExitDialog", 500, 400, "lavender", _ribbon_heart)


def back_to_game():
    """The exit dialog's way back to the game: a green disc with an arrow pointing left, so a
    child who cannot read never mistakes it for the red quit cross on the same panel (the
    advert's red close cross, "Button_Close", is another sprite and stays as it is)."""
    return round_button("Button_Back_To_Game", 0.9, "green", "back", 0.58)


def sprites():
    out = [menu_background(), title_logo(),
           unicorn_cone("Cone1", ("pink", "lavender")), unicorn_cone("Cone2", ("mint", "sky")),
           round_button("Play_Button", 1.5, "green", "play", 0.5),
           round_button("More_Games", 1.0, "lavender", "grid"),
           round_button("Privacy_Policy", 0.9, "sky", "shield"),
           round_button("Consent_Button", 0.9, "mint", "consent"),
           exit_dialog(), back_to_game()]
    return out


def common_sprites():
    return [round_button("Button_Tick", 1.0, "green", "tick"),
            round_button("Button_Cross", 1.0, "red", "cross"),
            round_button("Button_Close", 0.7, "red", "cross", 0.5)]
