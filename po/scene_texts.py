#!/usr/bin/env python3
"""Writes the texts marked translatable in the game's scene files, and the web manifest's name
and description, as a gettext template (to standard output), for po/extract.sh.

    scene_texts.py ROOT

A marked text is {"translatable": TEXT, "comment": ..., "context": ...} wherever a scene holds a
text: a label's "text" or a component's text field. Its comment goes to the translators.
"""
import json
import pathlib
import sys

MANIFEST = "browser/manifest.webmanifest"
MANIFEST_TEXTS = {
    "name": "The game's name, as a phone's or tablet's home screen and the browser show it.",
    "short_name": "The game's name under its icon on a home screen, where there is room for a word or two.",
    "description": "The web app's description, shown where the browser offers to install it.",
}


def marked(value, where, found):
    if isinstance(value, dict):
        if "translatable" in value and isinstance(value["translatable"], str):
            found.append((value.get("context", ""), value["translatable"], value.get("comment", ""), where))
            return
        for v in value.values():
            marked(v, where, found)
    elif isinstance(value, list):
        for v in value:
            marked(v, where, found)


def quoted(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + escaped + '"'


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    scenes = root / "assets" / "scenes"
    found = []
    for path in sorted(scenes.glob("*.json")) + sorted((scenes / "fragments").glob("*.json")):
        if path.name.endswith(".schema.json"):
            continue
        marked(json.loads(path.read_text(encoding="utf-8")), path.relative_to(root).as_posix(), found)
    manifest = json.loads((root / MANIFEST).read_text(encoding="utf-8"))
    for key, comment in MANIFEST_TEXTS.items():
        if key in manifest:
            found.append(("", manifest[key], comment, MANIFEST))

    # One entry a text: its places and comments gathered, in the order they were found.
    entries = {}
    for context, text, comment, where in found:
        e = entries.setdefault((context, text), {"comments": [], "places": []})
        if comment and comment not in e["comments"]:
            e["comments"].append(comment)
        if where not in e["places"]:
            e["places"].append(where)
    out = ['msgid ""', 'msgstr "Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for (context, text), e in entries.items():
        out += ["#. " + c for c in e["comments"]]
        out += ["#: " + " ".join(e["places"])]
        if "%" in text:
            out.append("#, no-c-format")
        if context:
            out.append("msgctxt " + quoted(context))
        out += ["msgid " + quoted(text), 'msgstr ""', ""]
    sys.stdout.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
