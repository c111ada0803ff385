#!/usr/bin/python3
"""Cuts the children's font (Andika, 650 KiB with its Cyrillic, Greek, IPA and Vietnamese) down to
the letters the web game can write, for the page's first download (./web runs it):

    cut_andika.py ANDIKA.ttf LOCALE_FOLDER SCENES_FOLDER OUT.ttf

Kept: every letter of every catalogue in LOCALE_FOLDER (English texts, their translations, the
pseudo-language), every letter of the scene files, and whole blocks for what the game's code
writes beside them (printable ASCII, Latin-1 with its accented letters, general punctuation):
numbers, the grown-ups' corner's language names ("Français", "Türkçe"). Letters of Arabic,
Japanese and Chinese texts that Andika has not come from their own cut fonts. Hints stay, so
that letters draw as the desktop's whole Andika draws them.
"""
import gettext
import logging
import json
import os
import pathlib
import sys

from fontTools.ttLib import TTFont

# The cut and its safe writing are the game's own font cutter's.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools" / "fonts"))
from cut_font import save_cut  # noqa: E402

BLOCKS = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F)]


def catalogue_letters(locale):
    letters = set()
    for mo in sorted(pathlib.Path(locale).glob("*/LC_MESSAGES/*.mo")):
        with open(mo, "rb") as f:
            for key, value in gettext.GNUTranslations(f)._catalog.items():
                for text in (key if isinstance(key, tuple) else (key,)) + (value,):
                    if isinstance(text, str):
                        letters.update(text)
    return letters


def scene_letters(scenes):
    letters = set()

    def walk(value):
        if isinstance(value, str):
            letters.update(value)
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(k)
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for path in sorted(pathlib.Path(scenes).rglob("*.json")):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    return letters


def main(andika, locale, scenes, out):
    # Graphite tables (Silt, Glat, ...) are dropped, as HarfBuzz shapes with OpenType alone; said once here.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    wanted = {ord(c) for c in catalogue_letters(locale) | scene_letters(scenes)}
    for first, last in BLOCKS:
        wanted.update(range(first, last + 1))
    font = TTFont(andika)
    has = font.getBestCmap()
    keep = sorted(c for c in wanted if c in has)
    if not any(0x41 <= c <= 0x5A for c in keep):
        sys.exit("cut_andika.py: %s has no Latin letters; is it the children's font?" % andika)

    save_cut(font, keep, out, hinting=True)
    print("font: %s cut to %d letters, %d KiB" % (os.path.basename(andika), len(keep), os.path.getsize(out) // 1024))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
