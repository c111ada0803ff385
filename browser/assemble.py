#!/usr/bin/env python3
"""Lays out the web game in its served folder (./web runs it):
    assemble.py WEB_BUILD_TREE ICON_FOLDER OUT [MANIFEST]
the page, the game's script and module, and the parts of its content (WEB_BUILD_TREE/content, as
browser/split_content.py made them) under names that carry their content's hash
(app.1f2e3d4c5b6a.wasm, content-3.9a8b7c6d5e4f.data), the manifest (MANIFEST, as po/ translated
it, else browser's own) and the home screen icons. The page is given the built names and the
list of content parts."""
import hashlib
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ICON = "com.example.sprinklekitchen"


def hashed(path):
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:12]
    stem, ext = os.path.splitext(os.path.basename(path))
    return "%s.%s%s" % (stem, digest, ext)


def main(tree, icons, out, manifest=os.path.join(HERE, "manifest.webmanifest")):
    built = {}
    for name in ("app.js", "app.wasm"):
        built[name] = hashed(os.path.join(tree, name))
        shutil.copyfile(os.path.join(tree, name), os.path.join(out, built[name]))
    parts = os.path.join(tree, "content")
    with open(os.path.join(parts, "content.json"), encoding="utf-8") as f:
        content = json.load(f)
    for part in content["parts"]:
        name = hashed(os.path.join(parts, part["file"]))
        shutil.copyfile(os.path.join(parts, part["file"]), os.path.join(out, name))
        part["file"] = name

    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    marker = '  const builtFiles = {"app.wasm": "app.wasm"};  // @BUILT_FILES@'
    content_marker = '  const content = {"parts": [], "scenes": {}, "languages": {}};  // @CONTENT@'
    script = '<script async src="app.js" onerror="gameMissing()"></script>'
    if page.count(marker) != 1 or page.count(script) != 1 or page.count(content_marker) != 1:
        sys.exit("assemble.py: browser/index.html lost the places where the built names go")
    names = {k: v for k, v in built.items() if k != "app.js"}
    page = page.replace(marker, "  const builtFiles = %s;" % json.dumps(names))
    page = page.replace(content_marker, "  const content = %s;" % json.dumps(content, separators=(",", ":")))
    page = page.replace(script, script.replace("app.js", built["app.js"]))
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    shutil.copyfile(manifest, os.path.join(out, "manifest.webmanifest"))
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for size, name in ((180, "apple-touch-icon"), (192, "icon-192"), (512, "icon-512")):
        shutil.copyfile(os.path.join(icons, "%dx%d" % (size, size), ICON + ".png"),
                        os.path.join(out, "icons", name + ".png"))
    shutil.copyfile(os.path.join(icons, "512x512", ICON + "-maskable.png"),
                    os.path.join(out, "icons", "icon-maskable-512.png"))


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
