"""The photo of the dish: the camera button of the end menus, the flash that whitens the screen as
the shutter clicks, and the backdrop the dish is photographed on."""

import math
from style import INK, TONES, Sprite, circle, heart, rrect, star
from icons import WHITE, filled, round_button

BUTTON = 1.1        # as big as the end menu's other buttons; the scenes show it a little smaller
BACKDROP = 600      # px: a square photo backdrop, stretched over whatever frame the dish needs


def icon_camera(sp, cx, cy, s):
    """A chunky camera seen from the front: body, a bump on top with the shutter button, a big
    round lens with a glint. Unlike any other icon of the game, so a child finds it again; its
    glass in the button's own warm tone, so the button reads lavender, a tone no other button
    of the end menu has."""
    k = s / 100.0
    body = rrect(cx - 50 * k, cy - 26 * k, 100 * k, 68 * k, 16 * k)
    bump = rrect(cx - 24 * k, cy - 40 * k, 40 * k, 20 * k, 7 * k)
    filled(sp, bump)
    sp.fill(rrect(cx + 24 * k, cy - 36 * k, 16 * k, 12 * k, 5 * k), TONES["red"][0])
    sp.outline(rrect(cx + 24 * k, cy - 36 * k, 16 * k, 12 * k, 5 * k))
    filled(sp, body)
    lens = circle(cx, cy + 8 * k, 24 * k)
    sp.fill(lens, INK)
    sp.fill(circle(cx, cy + 8 * k, 15 * k), TONES["lavender"][2])
    sp.fill(circle(cx - 6 * k, cy + 2 * k, 5 * k), WHITE, 0.9)
    sp.fill(circle(cx - 36 * k, cy - 12 * k, 4.5 * k), TONES["lemon"][0])


def photo_button():
    return round_button("Button_Photo", BUTTON, "lavender", icon_camera, 0.6)


def photo_flash():
    """Plain white, stretched over the whole screen and faded in and out for the flash."""
    sp = Sprite("Photo_Flash", 50, 50)
    sp.fill(rrect(0, 0, 50, 50, 0), WHITE)
    return sp


def photo_backdrop():
    """A soft sky to lilac glow with a scatter of tiny hearts, stars and dots: plain enough that
    the dish is the picture, pretty enough to keep. Nothing reaches the middle, where the dish
    stands."""
    S = BACKDROP
    sp = Sprite("Photo_Backdrop", S, S)
    sp.add('<defs><radialGradient id="glow" cx="50%%" cy="45%%" r="70%%">'
           '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></radialGradient></defs>'
           % ("#fffbef", TONES["lavender"][1], "#cdbcff"))
    sp.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#glow)"/>' % (S, S))
    tones = ["pink", "lemon", "mint", "sky", "peach"]
    for i in range(22):
        a = i * 2.39996 + 0.4
        r = S * (0.36 + 0.11 * ((i * 7) % 5) / 4)
        x, y = S / 2 + r * math.cos(a), S / 2 + r * math.sin(a)
        tone = tones[i % len(tones)]
        if i % 3 == 0:
            sp.fill(heart(x, y, 26), TONES[tone][0], 0.8)
        elif i % 3 == 1:
            sp.fill(star(x, y, 14, 6.5), TONES[tone][0], 0.8)
        else:
            sp.fill(circle(x, y, 6), TONES[tone][0], 0.7)
    # a thin white frame, as a printed photo has
    sp.line(rrect(10, 10, S - 20, S - 20, 24), WHITE, 12, 0.85)
    return sp


def sprites():
    return [photo_button(), photo_flash(), photo_backdrop()]
