#!/usr/bin/python3
"""Cuts a font down to the letters a language's catalogue uses, so the game carries a few
hundred glyphs of Noto instead of the whole font.

  cut_font.py --font NotoSansCJK-Regular.ttc --number 0 --catalogue po/ja.po \
              --fallback Andika-Regular.ttf --out build/assets/fonts/NotoSansCJKjp-Regular.otf

Every translated text of the catalogue (fuzzy ones left out, as msgfmt leaves them out) and the
letters the game writes itself (digits, the gate's blanks) are kept, with every shaping rule HarfBuzz applies
that reaches them: Arabic's joining forms, marks, Japanese and Chinese punctuation. A letter
that neither this font nor the fallback font has fails the cut, naming it and the text.
"""

import argparse
import os
import re
import sys
import tempfile

from fontTools import subset
from fontTools.ttLib import TTFont

# What the game writes in every language besides its catalogues: the gate's keys and blanks.
GAME_LETTERS = " 0123456789_"

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(token, where):
    token = token.strip()
    if len(token) < 2 or token[0] != '"' or token[-1] != '"':
        raise ValueError(f"{where}: a string in double quotes was expected, not {token!r}")
    out, i, body = [], 0, token[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            out.append(ESCAPES.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def translations(po_file):
    """The translated texts of a .po file: every msgstr of an entry that is not fuzzy."""
    out, entry, field, flags = [], {}, None, ""

    def close():
        if entry.get("msgid") and "fuzzy" not in flags:
            out.extend(v for k, v in entry.items() if k.startswith("msgstr") and v)

    with open(po_file, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line, where = raw.strip(), f"{po_file}:{number}"
            if not line:
                continue
            # A comment or a new msgid after a translation starts the next entry.
            starts_entry = line.startswith("#") or line.split(" ", 1)[0] in ("msgctxt", "msgid")
            if starts_entry and field and field.startswith("msgstr"):
                close()
                entry, field, flags = {}, None, ""
            if line.startswith("#"):
                if line.startswith("#,"):
                    flags += line[2:]
                continue
            if line.startswith('"'):
                if field is None:
                    raise ValueError(f"{where}: a continued string with no keyword before it")
                entry[field] += unquote(line, where)
                continue
            keyword, _, rest = line.partition(" ")
            if keyword not in ("msgctxt", "msgid", "msgid_plural") and not re.fullmatch(r"msgstr(\[\d+\])?", keyword):
                raise ValueError(f"{where}: unknown line {line!r}")
            field = keyword
            entry[field] = unquote(rest, where)
    close()
    return out


def save_cut(font, unicodes, out, hinting):
    """Cuts `font` down to `unicodes` and writes it to `out`; `hinting` keeps the hints."""
    options = subset.Options()
    # fontTools keeps by default the features HarfBuzz applies (joining forms, marks, kerning, locl);
    # the rest (aalt, jp78, trad, ...) would bring in hundreds of alternates the game never shows.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = hinting
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=unicodes)
    cutter.subset(font)

    # Written beside, then renamed: a half-written font never stands in the content.
    folder = os.path.dirname(os.path.abspath(out))
    os.makedirs(folder, exist_ok=True)
    fd, temporary = tempfile.mkstemp(dir=folder, suffix=".part")
    os.close(fd)
    try:
        font.save(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, out)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="the whole font (a .ttf, .otf or .ttc)")
    parser.add_argument("--number", type=int, default=0, help="which font of a collection")
    parser.add_argument("--catalogue", action="append", required=True, help="a .po file whose texts it draws")
    parser.add_argument("--fallback", help="the font the game falls back to for letters this one has not")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    texts = [t for po in args.catalogue for t in translations(po)]
    letters = set(GAME_LETTERS) | {c for t in texts for c in t if c not in "\n\t"}

    font = TTFont(args.font, fontNumber=args.number, lazy=True)
    has = font.getBestCmap()
    fallback = TTFont(args.fallback, lazy=True).getBestCmap() if args.fallback else {}
    missing = sorted(c for c in letters if ord(c) not in has and ord(c) not in fallback)
    if missing:
        for c in missing:
            text = next((t for t in texts if c in t), "")
            print(f"{args.font}: no letter U+{ord(c):04X} {c!r}, which this text uses: {text!r}", file=sys.stderr)
        return 1

    save_cut(font, [ord(c) for c in letters if ord(c) in has], args.out, hinting=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
