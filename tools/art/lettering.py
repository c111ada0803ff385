"""Bubbly hand lettering drawn as thick rounded strokes (no font: every letter is a path).

Glyphs are centre lines in a box 100 high (cap top 0, x-height 45, baseline 100); each is
drawn three times: a wide plum stroke (the outline), a coloured stroke, a light stroke set
up-left for the shine.
"""

from style import INK, LINE, TONES, fmt

# letter: (advance width, centre-line path, dots as (x, y))
GLYPHS = {
    "S": (70, "M60,16 C50,0 12,2 12,26 C12,50 62,46 62,72 C62,100 16,102 6,84", []),
    "K": (70, "M12,2 L12,98 M58,4 L16,58 M32,40 L62,98", []),
    "p": (62, "M12,48 L12,126 M12,64 C16,42 54,42 54,70 C54,100 18,100 12,82", []),
    "r": (50, "M12,48 L12,98 M12,70 C16,50 30,44 44,50", []),
    "i": (26, "M13,54 L13,98", [(13, 24)]),
    "n": (64, "M12,48 L12,98 M12,68 C16,42 52,40 52,66 L52,98", []),
    "k": (60, "M12,2 L12,98 M50,48 L14,78 M28,68 L52,98", []),
    "l": (28, "M14,2 L14,98", []),
    # The bar sits high and the tail stops well short of it: with the letter's thick stroke a
    # closed bowl crossed by its bar reads as a theta.
    "e": (64, "M12,66 L52,66 C54,50 44,44 32,44 C18,44 10,56 10,70 C10,90 22,100 32,100 "
              "C38,100 42,99 46,96", []),
    "t": (50, "M22,10 L22,86 C22,98 32,102 44,96 M6,48 L42,48", []),
    "c": (60, "M52,56 C46,46 38,44 32,44 C18,44 10,58 10,72 C10,90 22,100 34,100 "
              "C42,100 48,96 52,90", []),
    "h": (64, "M12,2 L12,98 M12,68 C16,42 52,40 52,66 L52,98", []),
    " ": (30, "", []),
}

STROKE = 24        # letter weight in glyph units


def word_width(word, scale, gap=10):
    return sum((GLYPHS[ch][0] + gap) * scale for ch in word) - gap * scale


def draw_word(sp, word, x, y, scale, tones, tilt=4, gap=10):
    """Draws `word` with its top-left at (x, y); letters take the tones in turn and rock a
    little, alternately, for a bouncy look."""
    cx = x
    for i, ch in enumerate(word):
        adv, path, dots = GLYPHS[ch]
        if not path:
            cx += (adv + gap) * scale
            continue
        tone = TONES[tones[i % len(tones)]]
        rot = tilt if i % 2 else -tilt
        dy = -6 if i % 2 else 0
        t = "translate(%s,%s) scale(%s) rotate(%s,%s,50)" % (fmt(cx), fmt(y + dy), fmt(scale),
                                                             fmt(rot), fmt(adv / 2))
        dot_paths = " ".join("M%s,%s L%s,%s" % (fmt(dx), fmt(dyy), fmt(dx), fmt(dyy + 0.1))
                             for dx, dyy in dots)
        full = path + (" " + dot_paths if dots else "")
        sp.add('<g transform="%s" fill="none" stroke-linecap="round" stroke-linejoin="round">' % t)
        sp.add('<path d="%s" stroke="%s" stroke-width="%s" opacity="0.25" '
               'transform="translate(0,8)"/>' % (full, INK, fmt(STROKE + 2 * LINE / scale)))
        sp.add('<path d="%s" stroke="%s" stroke-width="%s"/>' % (full, INK, fmt(STROKE + 2 * LINE / scale)))
        sp.add('<path d="%s" stroke="%s" stroke-width="%s"/>' % (full, tone[2], fmt(STROKE)))
        sp.add('<path d="%s" stroke="%s" stroke-width="%s" transform="translate(-2,-3)"/>'
               % (full, tone[0], fmt(STROKE - 6)))
        sp.add('<path d="%s" stroke="%s" stroke-width="%s" transform="translate(-4,-5)" '
               'opacity="0.9" stroke-dasharray="14 60"/>' % (full, tone[1], fmt(STROKE * 0.25)))
        sp.add('</g>')
        cx += (adv + gap) * scale
