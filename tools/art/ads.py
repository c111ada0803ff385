"""The in-house adverts for the studio's other games, the banner strip and the consent dialog.

Game names and every other text on these are drawn by the engine; the art leaves bands for them.
"""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star)
from icons import icon_play, icon_shield
from menu import dialog_panel, sprinkles

CARD_W, CARD_H = 440, 440


def _bubble_bakery(sp, x, y, w, h):
    """Bubble Bakery: a bun floating up in a soap bubble over a bakery counter."""
    sp.fill(rrect(x, y, w, h, 30), TONES["lemon"][1])
    sp.begin_clip(rrect(x, y, w, h, 30))
    for i in range(0, int(w), 60):
        sp.fill(rrect(x + i, y, 30, h, 0), "#fff8cc")
    sp.shape(rrect(x - 10, y + h - 110, w + 20, 120, 0), "pink", band=8)
    for i, tone in enumerate(("lemon", "mint", "lavender", "sky")):       # doughnuts on the counter
        dx = x + 60 + i * (w - 120) / 3.0
        ring = ellipse(dx, y + h - 56, 34, 22)
        sp.shape(ring, "waffle", band=4, width=5)
        sp.shape(ellipse(dx, y + h - 62, 28, 15), tone, band=3, width=4)
        sp.flat(ellipse(dx, y + h - 60, 9, 5), TONES["pink"][0], width=4)
    sp.end()
    cx, cy = x + w / 2, y + h / 2 - 20
    for bx, by, br in ((cx - 120, cy - 100, 26), (cx + 130, cy - 60, 20), (cx + 100, cy + 90, 16)):
        sp.fill(circle(bx, by, br), "#ffffff", 0.6)
        sp.line(circle(bx, by, br), TONES["sky"][0], 4)
    sp.fill(circle(cx, cy, 110), TONES["sky"][1], 0.55)
    # a smiling cupcake floating in the bubble
    cup = poly([(cx - 52, cy - 4), (cx + 52, cy - 4), (cx + 38, cy + 62), (cx - 38, cy + 62)])
    sp.shape(cup, "sky", band=8)
    for i in range(-2, 3):
        sp.line("M%s,%s L%s,%s" % (cx + i * 20, cy + 2, cx + i * 15, cy + 56), TONES["sky"][2], 4)
    top = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 62, cy, cx - 74, cy - 40, cx - 30, cy - 50, cx - 20, cy - 56,
        cx - 10, cy - 90, cx + 40, cy - 80, cx + 34, cy - 50,
        cx + 80, cy - 40, cx + 74, cy + 4, cx - 62, cy))
    sp.shape(top, "pink", band=7, gloss="M%s,%s C%s,%s %s,%s %s,%s Z" % (
        cx - 50, cy - 20, cx - 52, cy - 36, cx - 36, cy - 44, cx - 26, cy - 44))
    sprinkles(sp, cx - 44, cy - 50, 88, 36, 6, seed=9, size=0.7)
    sp.shape(circle(cx + 6, cy - 80, 13), "red", band=3)
    for ex in (cx - 18, cx + 18):
        sp.fill(circle(ex, cy + 22, 6), INK)
    sp.line("M%s,%s Q%s,%s %s,%s" % (cx - 9, cy + 36, cx, cy + 44, cx + 9, cy + 36), INK, 4)
    sp.line(circle(cx, cy, 110), "#ffffff", 6)
    sp.gloss_arc(cx, cy, 92, 200, 250, 12, "#ffffff", 0.9)
    sp.outline(rrect(x, y, w, h, 30))


def _puddle_pets(sp, x, y, w, h):
    """Puddle Pets: a little frog in rain boots jumping into a puddle under a rainbow."""
    sp.fill(rrect(x, y, w, h, 30), TONES["mint"][1])
    sp.begin_clip(rrect(x, y, w, h, 30))
    cx = x + w / 2
    for i, t in enumerate(("red", "peach", "lemon", "mint", "sky", "lavender")):
        r = 230 - i * 22
        sp.line("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - r, y + h - 90, r, r, cx + r, y + h - 90), TONES[t][0], 22)
    sp.fill(rrect(x, y + h - 110, w, 110, 0), TONES["green"][1])
    sp.end()
    cy = y + h - 80
    sp.shape(ellipse(cx, cy, 150, 34), "sky", band=6)
    for r in (60, 100):
        sp.line(ellipse(cx, cy, r, r * 0.22), "#ffffff", 4, 0.8)
    fy = cy - 110
    body = ellipse(cx, fy, 70, 56)
    sp.shape(body, "green", band=8)
    for ex in (cx - 36, cx + 36):
        sp.shape(circle(ex, fy - 50, 24), "green", band=4)
        sp.fill(circle(ex, fy - 50, 13), "#ffffff")
        sp.fill(circle(ex + 3, fy - 48, 7), INK)
    sp.line("M%s,%s Q%s,%s %s,%s" % (cx - 24, fy + 6, cx, fy + 26, cx + 24, fy + 6), INK, 5)
    sp.fill(ellipse(cx - 44, fy + 4, 10, 6), TONES["pink"][0], 0.7)
    sp.fill(ellipse(cx + 44, fy + 4, 10, 6), TONES["pink"][0], 0.7)
    for bx in (cx - 40, cx + 40):
        sp.shape(rrect(bx - 20, fy + 40, 40, 44, 10), "lemon", band=5)
    for dx, dy in ((-120, -20), (120, -30), (-90, 20), (100, 16)):
        sp.shape("M%s,%s C%s,%s %s,%s %s,%s Z" % (cx + dx, cy + dy - 26, cx + dx + 12, cy + dy - 6,
                                                  cx + dx - 12, cy + dy - 6, cx + dx, cy + dy - 26),
                 "sky", band=2, width=4)
    sp.outline(rrect(x, y, w, h, 30))


GAMES = (("Bubble_Bakery", _bubble_bakery), ("Puddle_Pets", _puddle_pets))


def ad_card(name, art):
    """Picture card of one game for the interstitial; the name is drawn under it by the engine."""
    sp = Sprite("Ad_Card_" + name, CARD_W, CARD_H)
    art(sp, 6, 6, CARD_W - 12, CARD_H - 12)
    return sp


def ad_banner(name, art):
    """A banner strip 5.6 x 0.9: the game's picture in a round window on the left, a band for
    the name, and a green play badge on the right."""
    W, H = 560, 90
    sp = Sprite("Ad_Banner_" + name, W, H)
    strip = rrect(3, 3, W - 6, H - 6, 26)
    sp.shape(strip, "cream", band=5)
    win = circle(48, 45, 34)
    sp.begin_clip(win)
    sp.begin_group("translate(%s,%s) scale(0.2)" % (fmt(48 - 0.2 * CARD_W / 2), fmt(45 - 0.2 * CARD_H / 2)))
    art(sp, 0, 0, CARD_W, CARD_H)
    sp.end()
    sp.end()
    sp.outline(win, 5)
    sp.flat(rrect(96, 22, 370, 46, 23), "#ffffff", width=4)
    badge = rrect(W - 84, 14, 70, 62, 24)
    sp.shape(badge, "green", band=5)
    icon_play(sp, W - 49, 45, 40)
    return sp


def interstitial_frame():
    """A full-screen frame round the card: window for the card, band for the name, room for
    the play badge; the close button is its own sprite ("Button_Close")."""
    W, H = 520, 820
    sp = Sprite("Ad_Interstitial_Frame", W, H)
    outer = rrect(10, 10, W - 20, H - 26, 48)
    hole = rrect(40, 90, CARD_W, CARD_H, 30)
    frame = outer + " " + hole
    sp.add('<path d="%s" fill="%s" opacity="0.22" fill-rule="evenodd" transform="translate(0,12)"/>'
           % (frame, INK))
    sp.add('<path d="%s" fill="%s" fill-rule="evenodd"/>' % (frame, TONES["sky"][2]))
    sp.begin_clip(outer)
    sp.add('<path d="%s" fill="%s" fill-rule="evenodd" transform="translate(-9,-11)"/>'
           % (frame, TONES["sky"][0]))
    sp.end()
    sp.outline(outer)
    sp.outline(hole)
    sprinkles(sp, 40, 24, 440, 50, 10, seed=21, size=0.8)
    sp.flat(rrect(40, 560, CARD_W, 80, 30), "#ffffff", width=5)          # the name band
    play = rrect(W / 2 - 110, 666, 220, 100, 40)
    sp.drop(play, 0, 8)
    sp.shape(play, "green", band=8, gloss=rrect(W / 2 - 90, 676, 120, 10, 5))
    icon_play(sp, W / 2, 716, 66)
    return sp


def _lock_badge(sp, W):
    sp.shape(circle(W / 2, 62, 56), "white", band=6)
    icon_shield(sp, W / 2, 62, 76, "lock")


def consent_dialog():
    """The consent panel: a shield with a padlock over a band for the engine's text."""
    return dialog_panel("Consent_Dialog", 520, 460, "mint", _lock_badge)


def sprites():
    """The full-screen advert's cards and frame, and the consent dialog."""
    return [ad_card(name, art) for name, art in GAMES] + [interstitial_frame(), consent_dialog()]


def banner_sprites():
    """The banners, on a small atlas page of their own: the banner shows over every scene."""
    return [ad_banner(name, art) for name, art in GAMES]
