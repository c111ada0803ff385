#!/usr/bin/env python3
"""Splits the web game's content into parts a page fetches one after the other (./web runs it):
    split_content.py NEEDS.json OUT SOURCE@PACKED...
NEEDS.json is what `sprinkle --content-needs` prints: the files each scene needs on hand. Each
SOURCE (a file or a folder, taken whole) is packed under PACKED, the path the game reads it at.

The first part holds what the first frame needs: the main menu's own files, the pictures drawn
over every scene (consent dialog, adverts, grown-up gate, loading veil), and every file no scene
names (the scene files, settings, the sprite manifest, the font, and whatever content is added
later: the game may read it from the start). The menu's files it may start without (its music,
"may_follow") make the second part, the first to come after the first frame. Then each scene in
turn, in index order (the order a child reaches them), gets a part of the files it is the first
to need; a scene whose files all came before has none. A scene may start once the parts of its own files, and of the scenes
before it on its recipe's way (what it carries over from them), have come. Last, each language
with a font of its own ("language_fonts": Arabic, Japanese, Chinese) gets a part of that font:
the page brings before the game starts only the part of the language the child is spoken to in,
the others after every scene's. (The catalogues stay in the first part, 3 KiB each: the
grown-ups' corner lists every language from them at start.)

OUT gets content-menu.data, content-N.data and content-CODE.data, and content.json: for each part
its file, size, SHA-256 and the files in it (packed path, offset, size); for each scene the parts
it needs and its recipe; for each language the parts of its font."""
import hashlib
import json
import os
import sys


def packed_files(mappings):
    """(source, packed) for every file of the given SOURCE@PACKED pairs."""
    out = []
    for mapping in mappings:
        source, sep, packed = mapping.rpartition("@")
        if not sep or not source or not packed.startswith("/"):
            sys.exit("split_content.py: %r is not SOURCE@/PACKED" % mapping)
        source = os.path.realpath(source)
        if os.path.isfile(source):
            out.append((source, packed))
            continue
        if not os.path.isdir(source):
            sys.exit("split_content.py: %s is neither a file nor a folder" % source)
        for folder, dirs, files in os.walk(source):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, source)
                out.append((path, packed.rstrip("/") + "/" + rel.replace(os.sep, "/")))
    seen = {}
    for source, packed in out:
        if packed in seen and seen[packed] != source:
            sys.exit("split_content.py: %s comes from both %s and %s" % (packed, seen[packed], source))
        seen[packed] = source
    return sorted(seen.items(), key=lambda kv: kv[0])


def split(needs, files):
    """The parts (lists of packed paths, the first one the menu's) and each scene's needed parts."""
    by_source = {source: packed for packed, source in files}
    scenes = sorted(needs["scenes"], key=lambda s: s["index"])
    if not scenes:
        sys.exit("split_content.py: the needs name no scene")

    def packed(source):
        real = os.path.realpath(source)
        if real not in by_source:
            sys.exit("split_content.py: %s is needed but not among the packed files" % source)
        return by_source[real]

    # The menu's music may come just after the first frame: the menu starts it once it is here.
    follow = {packed(f) for f in scenes[0].get("may_follow", [])}
    first = {packed(f) for f in needs.get("every_scene", [])} | ({packed(f) for f in scenes[0]["files"]} - follow)
    follow -= first
    part_of = {f: 0 for f in first}
    parts = [sorted(first)]
    if follow:
        part_of.update({f: 1 for f in follow})
        parts.append(sorted(follow))
    scene_parts = {}
    for scene in scenes[1:]:
        own = sorted({packed(f) for f in scene["files"]} - part_of.keys())
        if own:
            for f in own:
                part_of[f] = len(parts)
            parts.append(own)
    # A language's own font, where no scene names it, comes in a part of its own after the scenes'.
    language_parts = {}
    for code, fonts in sorted(needs.get("language_fonts", {}).items()):
        own = sorted({packed(f) for f in fonts} - part_of.keys())
        if own:
            for f in own:
                part_of[f] = len(parts)
            parts.append(own)
        language_parts[code] = sorted({part_of[packed(f)] for f in fonts})
    # Whatever no scene and no language names goes with the menu.
    named = set(part_of)
    parts[0] = sorted(set(parts[0]) | {p for p, _ in files if p not in named})
    for f in parts[0]:
        part_of[f] = 0

    for scene in scenes:
        own = {packed(f) for f in scene["files"]} - (follow if scene is scenes[0] else set())
        wanted = {0} | {part_of[f] for f in own}
        recipe = scene.get("recipe", "")
        if recipe:
            for earlier in scenes:
                if earlier["index"] < scene["index"] and earlier.get("recipe") == recipe:
                    wanted |= scene_parts[earlier["index"]]
        scene_parts[scene["index"]] = wanted
    return parts, scene_parts, scenes, language_parts


def main(needs_file, out, *mappings):
    with open(needs_file, encoding="utf-8") as f:
        needs = json.load(f)
    files = packed_files(mappings)
    source_of = dict(files)
    parts, scene_parts, scenes, language_parts = split(needs, files)
    language_of = {numbers[0]: code for code, numbers in language_parts.items() if len(numbers) == 1 and numbers[0]}
    os.makedirs(out, exist_ok=True)
    manifest = {"parts": [], "scenes": {}, "languages": {}}
    for number, members in enumerate(parts):
        name = "content-menu.data" if number == 0 else "content-%s.data" % language_of.get(number, number)
        listed, blob = [], bytearray()
        for packed in members:
            with open(source_of[packed], "rb") as f:
                data = f.read()
            listed.append([packed, len(blob), len(data)])
            blob += data
        with open(os.path.join(out, name), "wb") as f:
            f.write(blob)
        manifest["parts"].append({"file": name, "size": len(blob), "sha256": hashlib.sha256(blob).hexdigest(),
                                  "files": listed})
    for scene in scenes:
        manifest["scenes"][str(scene["index"])] = {"parts": sorted(scene_parts[scene["index"]]),
                                                   "recipe": scene.get("recipe", "")}
    for code, numbers in language_parts.items():
        manifest["languages"][code] = {"parts": numbers}
    with open(os.path.join(out, "content.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
    for number, part in enumerate(manifest["parts"]):
        print("content: %s %d KiB, %d files" % (part["file"], part["size"] // 1024, len(part["files"])))


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
