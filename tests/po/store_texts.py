#!/usr/bin/env python3
"""Every language of po/LINGUAS speaks in the built launcher entry (Comment, GenericName), the
metainfo (summary, each paragraph of the description) and the web manifest (description): the
desktop and store texts come from the same catalogues as the game's.

    store_texts.py LINGUAS DESKTOP METAINFO MANIFEST
"""
import json
import pathlib
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    linguas, desktop, metainfo, manifest = (pathlib.Path(a) for a in argv[1:])
    codes = [l.strip() for l in linguas.read_text(encoding="utf-8").splitlines() if l.strip() and not l.startswith("#")]
    entry = desktop.read_text(encoding="utf-8").splitlines()
    root = ET.parse(metainfo).getroot()
    paragraphs = len([p for p in root.find("description") if p.get(LANG) is None])
    web = json.loads(manifest.read_text(encoding="utf-8")).get("translations", {})
    faults = []
    for code in codes:
        for key in ("Comment", "GenericName"):
            if not any(line.startswith("%s[%s]=" % (key, code)) for line in entry):
                faults.append("%s: the launcher entry has no %s[%s]" % (code, key, code))
        if not any(s.get(LANG) == code for s in root.findall("summary")):
            faults.append("%s: the metainfo has no summary in it" % code)
        said = len([p for p in root.find("description") if p.get(LANG) == code])
        if said != paragraphs:
            faults.append("%s: the metainfo's description has %d of its %d paragraphs in it" % (code, said, paragraphs))
        if "description" not in web.get(code.replace("_", "-"), {}):
            faults.append("%s: the web manifest has no description in it" % code)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
