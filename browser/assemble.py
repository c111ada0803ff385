#!/usr/bin/env python3
"""Lays out the web game in its served folder (./web runs it):
    assemble.py WEB_BUILD_TREE ICON_FOLDER OUT [MANIFEST]
the page, the game's script, module and packed content under names that carry their content's
hash (app.1f2e3d4c5b6a.wasm), the manifest (MANIFEST, as po/ translated it, else browser's own) and
the home screen icons."""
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
    for name in ("app.js", "app.wasm", "app.data"):
        built[name] = hashed(os.path.join(tree, name))
        shutil.copyfile(os.path.join(tree, name), os.path.join(out, built[name]))

    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        page = f.read()
    marker = '  const builtFiles = {"app.wasm": "app.wasm", "app.data": "app.data"};  // @BUILT_FILES@'
    script = '<script async src="app.js"></script>'
    if page.count(marker) != 1 or page.count(script) != 1:
        sys.exit("assemble.py: browser/index.html lost the places where the built names go")
    names = {k: v for k, v in built.items() if k != "app.js"}
    page = page.replace(marker, "  const builtFiles = %s;" % json.dumps(names))
    page = page.replace(script, '<script async src="%s"></script>' % built["app.js"])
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
