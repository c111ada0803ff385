#!/usr/bin/env python3
"""Writes the web manifest with its texts in every language of po/LINGUAS, from the same compiled
catalogues the game reads: the manifest's own "translations" member, one entry a language, holds
the name, short name and description where the catalogue translates them.

    manifest.py TEMPLATE LINGUAS LOCALE_DIR OUT
"""
import gettext
import json
import pathlib
import sys

TEXTS = ("name", "short_name", "description")


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    template, linguas, locale_dir, out = (pathlib.Path(a) for a in argv[1:])
    manifest = json.loads(template.read_text(encoding="utf-8"))
    codes = [line.strip() for line in linguas.read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    translations = {}
    for code in codes:
        with open(locale_dir / code / "LC_MESSAGES" / "sprinkle-kitchen.mo", "rb") as f:
            catalogue = gettext.GNUTranslations(f)
        said = {}
        for key in TEXTS:
            if key in manifest and catalogue.gettext(manifest[key]) != manifest[key]:
                said[key] = catalogue.gettext(manifest[key])
        if said:
            translations[code.replace("_", "-")] = said
    if translations:
        manifest["translations"] = translations
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(manifest, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
