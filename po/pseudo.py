#!/usr/bin/env python3
"""The pseudo-language en_XA: each English text with its letters accented and made 40 % longer,
in brackets, so that a text box too small for a longer language, a text the code shows without
translating it, or a font without accents shows at once. A filter for msgfilter: one translation
in on standard input, the same made pseudo out.

    msgen po/sprinkle-kitchen.pot | msgfilter --keep-header -o en_XA.po python3 po/pseudo.py
"""
import re
import sys

ACCENTED = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "áƀçđéƒĝĥíĵķĺɱñóþǫŕšţúṽŵẋýžÁƁÇĐÉƑĜĤÍĴĶĹṀÑÓÞǪŔŠŢÚṼŴẊÝŽ"))
# A format's places (%s, %1$s, %%) and a list's separators stay as the code and the tools need them.
PLACE = re.compile(r"%(?:%|[1-9]\$[sd]|[sd])")
FILLER = "ŀóŕéɱ íþšúɱ đóĺóŕ šíţ áɱéţ çóñšéçţéţúŕ áđíþíšçíñĝ éĺíţ šéđ đó éíúšɱóđ ţéɱþóŕ".split()
LONGER = 0.4


def pseudo(text):
    if not text:
        return text
    out, at = [], 0
    for m in PLACE.finditer(text):
        out.append("".join(ACCENTED.get(c, c) for c in text[at:m.start()]))
        out.append(m.group(0))
        at = m.end()
    out.append("".join(ACCENTED.get(c, c) for c in text[at:]))
    body = "".join(out)
    # A keyword list (the launcher entry's "cooking;cake;") stays a list.
    if text.endswith(";"):
        return body
    extra = int(len(text) * LONGER + 0.999)
    words, i = [], 0
    while sum(len(w) + 1 for w in words) < extra:
        words.append(FILLER[i % len(FILLER)])
        i += 1
    padding = " ".join(words)[:max(extra - 1, 1)].rstrip()
    return "[" + body + " " + padding + "]"


if __name__ == "__main__":
    sys.stdout.write(pseudo(sys.stdin.read()))
