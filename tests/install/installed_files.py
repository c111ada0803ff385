#!/usr/bin/env python3
"""The stripped install holds every file the game reads, and nothing beside them.

Installs the build with `cmake --install --strip` into a prefix of its own, runs the installed
(stripped) game's `--check`, has it save a small first picture (a whole PNG), asks it what each scene needs (`--content-needs`), and compares
the content folder with what the game reads there:
- the settings, the sprite manifests and every page they list;
- every scene the game loads, the fragments those scenes take in and the list of scenes to come;
- every picture and sound a scene names, and the sounds the build renders from their descriptions;
- the fonts the build cuts and one catalogue for each language the build makes.
Anything else in the content folder (a scene authors' schema, sounds of older builds, notes) is
installed for no one; anything the game reads and the install lacks fails the game."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile


def installed_files(root):
    out = set()
    for folder, _, files in os.walk(root):
        out.update(os.path.relpath(os.path.join(folder, f), root) for f in files)
    return out


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def fragments_named(data, scene_files):
    """The fragment files the scenes take in, and those the fragments take in in turn."""
    seen, todo = set(), list(scene_files)
    while todo:
        path = os.path.join(data, todo.pop())
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            for name in re.findall(r'"(fragments/[^"]+\.json)"', f.read()):
                if "scenes/" + name not in seen:
                    seen.add("scenes/" + name)
                    todo.append("scenes/" + name)
    return seen


def whole_png_of(path):
    """(width, height) of a PNG whose chunks run whole from the signature to IEND, else why not."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return "no PNG signature"
    at, size = 8, None
    while at + 12 <= len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        if at + 12 + length > len(data):
            return "the %s chunk is cut short" % kind.decode("latin-1")
        if kind == b"IHDR":
            size = (int.from_bytes(data[at + 8:at + 12], "big"), int.from_bytes(data[at + 12:at + 16], "big"))
        if kind == b"IEND":
            return size if at + 12 == len(data) else "bytes after IEND"
        at += 12 + length
    return "no IEND chunk"


def what_the_game_reads(data, needs, languages, fonts):
    reads = {"settings.json", "sprites.json", "scenes/to-come.json"}
    manifests = ["sprites.json"] + [d["manifest"] for d in read_json(os.path.join(data, "sprites.json")).get("densities", [])]
    for manifest in manifests:
        reads.add(manifest)
        folder = os.path.dirname(manifest)
        for page in read_json(os.path.join(data, manifest))["pages"]:
            reads.add(os.path.normpath(os.path.join(folder, page["file"])))
    scenes = {"scenes/" + scene["file"] for scene in needs["scenes"]}
    reads |= scenes | fragments_named(data, scenes)
    for path in needs["every_scene"] + [f for scene in needs["scenes"] for f in scene["files"]]:
        reads.add(os.path.relpath(path, data))
    reads |= {"locale/%s/LC_MESSAGES/sprinkle-kitchen.mo" % lang for lang in languages}
    reads |= {"fonts/" + font for font in fonts}
    return reads


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--bindir", required=True)
    p.add_argument("--datadir", required=True)
    p.add_argument("--linguas", required=True, help="po/LINGUAS")
    p.add_argument("--sounds", default="", help="the rendered sound files, comma-separated")
    p.add_argument("--fonts", default="", help="the cut font files, comma-separated")
    a = p.parse_args()

    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", a.build, "--prefix", prefix, "--strip"], check=True, stdout=subprocess.DEVNULL)
        game = os.path.join(prefix, a.bindir, "sprinkle")
        data = os.path.join(prefix, a.datadir)
        data_dir = os.path.join(work, "data")
        check = subprocess.run([game, "--check", "--data-dir", data_dir], capture_output=True, text=True)
        if check.returncode != 0:
            sys.exit("the stripped, installed game's --check failed (%d): %s%s" % (check.returncode, check.stdout, check.stderr))
        asked = subprocess.run([game, "--content-needs", "--data-dir", data_dir], capture_output=True, text=True, check=True)
        needs = json.loads(asked.stdout)
        picture = os.path.join(work, "first.png")
        drawn = subprocess.run([game, "--screenshot", picture, "--scene", "0", "--at", "0", "--size", "54x96",
                                "--data-dir", data_dir], capture_output=True, text=True)
        if drawn.returncode != 0:
            sys.exit("the stripped, installed game drew no picture (%d): %s" % (drawn.returncode, drawn.stderr))
        if whole_png_of(picture) != (54, 96):
            sys.exit("the stripped, installed game saved no whole 54x96 PNG: %s" % whole_png_of(picture))

        with open(a.linguas, encoding="utf-8") as f:
            languages = [line.strip() for line in f if line.strip() and not line.startswith("#")] + ["en_XA"]
        fonts = [os.path.basename(f) for f in a.fonts.split(",") if f]
        reads = what_the_game_reads(data, needs, languages, fonts)
        reads |= {"audio/" + os.path.basename(s) for s in a.sounds.split(",") if s}

        there = installed_files(data)
        unread = sorted(there - reads)
        missing = sorted(reads - there)
        problems = []
        if unread:
            problems.append("installed, but the game never reads: " + ", ".join(unread))
        if missing:
            problems.append("the game reads, but the install lacks: " + ", ".join(missing))
        if sorted(os.listdir(os.path.join(prefix, a.bindir))) != ["sprinkle"]:
            problems.append("beside the program: " + ", ".join(sorted(os.listdir(os.path.join(prefix, a.bindir)))))
        if problems:
            sys.exit("\n".join(problems))
        print("%d files installed, each read by the game" % len(there))


if __name__ == "__main__":
    main()
