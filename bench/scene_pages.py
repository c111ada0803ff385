#!/usr/bin/env python3
"""What each scene's atlas pages cost, from a build's bake (no game run, no timing):
    bench/scene_pages.py [BUILD]          (default: build)
For each scene (and the overlays drawn over every scene): the pages its sprites are on, the MiB
those pages take decoded at the full density (a 1080x1920 window) and halved (540x960), the MiB
of its own sprites (with their padding) at the full density, and the pages' WebP bytes. Reads
BUILD/tools/sprite_users.json (the sprites each scene draws, made by the build) and
BUILD/assets/sprites.json."""
import json
import os
import sys

PADDING = 2


def main(build):
    with open(os.path.join(build, "tools", "sprite_users.json"), encoding="utf-8") as f:
        users = json.load(f)
    baked = os.path.join(build, "assets")
    with open(os.path.join(baked, "sprites.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    sprites, pages = manifest["sprites"], manifest["pages"]
    mib = 1024.0 * 1024.0

    def texels(page):
        return pages[page]["width"] * pages[page]["height"]

    def halved(page):
        return ((pages[page]["width"] + 1) // 2) * ((pages[page]["height"] + 1) // 2)

    rows = [(str(s["index"]), s.get("file", ""), s["sprites"]) for s in users["scenes"]]
    rows.append(("-", "over every scene", users.get("every_scene", [])))
    print("| scene | pages | MiB at full density | MiB halved | its sprites' MiB | WebP KiB |")
    print("|---|---|---|---|---|---|")
    for index, name, names in rows:
        on = sorted({sprites[n]["page"] for n in names if n in sprites})
        own = sum((sprites[n]["rect"][2] + 2 * PADDING) * (sprites[n]["rect"][3] + 2 * PADDING) for n in names if n in sprites)
        webp = sum(os.path.getsize(os.path.join(baked, pages[p]["file"])) for p in on)
        print("| %s %s | %d | %.1f | %.1f | %.1f | %d |" % (index, name, len(on), sum(texels(p) for p in on) * 4 / mib,
                                                        sum(halved(p) for p in on) * 4 / mib, own * 4 / mib, webp // 1024))
    total = sum(os.path.getsize(os.path.join(baked, p["file"])) for p in pages)
    print("\n%d pages, %.3f MiB of WebP, %.1f MiB decoded at the full density" %
          (len(pages), total / mib, sum(texels(i) for i in range(len(pages))) * 4 / mib))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build")
