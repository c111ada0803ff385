#!/usr/bin/env python3
"""Writes the SVG sources of the menu, recipe-choice, fridge, batter, baking, decorating, tasting, pause,
advert and grown-up gate sprites.

Run from anywhere: python3 tools/art/make_art.py.  The output under assets/art/ is committed
and may be touched up by hand; running this again overwrites the files it makes (and only
those), so hand edits belong in this generator once they are meant to last.
"""

import os
import sys

sys.dont_write_bytecode = True    # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ads        # noqa: E402
import app_icon   # noqa: E402
import baking     # noqa: E402
import batter     # noqa: E402
import choice     # noqa: E402
import corner     # noqa: E402
import cones      # noqa: E402
import cone_decorating  # noqa: E402
import decorating  # noqa: E402
import fruit      # noqa: E402
import gate       # noqa: E402
import ingredients as ing   # noqa: E402
import kitchen    # noqa: E402
import machine    # noqa: E402
import menu       # noqa: E402
import mix        # noqa: E402
import pause      # noqa: E402
import photo      # noqa: E402
import ribbons    # noqa: E402
import scan       # noqa: E402
import tap_place  # noqa: E402
import tasting    # noqa: E402

ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))
DESKTOP = os.path.normpath(os.path.join(HERE, "..", "..", "desktop"))


def fridge_objects():
    """Fridge objects, placed looks and silhouette places of both recipes.

    Each placed look sits in its own folder: "flour" beside "Flour" would clash on a file
    system that ignores case.
    """
    objects = [("Flour", ing.FLOUR), ("Baking_Powder", ing.BAKING_POWDER), ("Water_Jug", ing.WATER_JUG),
               ("Cream", ing.CREAM), ("Egg", ing.EGG), ("Yogurt", ing.YOGURT), ("Milk", ing.MILK),
               ("Fruit_Plate", ing.FRUIT_PLATE), ("Ice_Cream_Powder", ing.ICE_CREAM_POWDER),
               ("Sugar_Jar", ing.SUGAR_JAR)]
    placed = [("flour", ing.FLOUR), ("baking1", ing.BAKING_POWDER), ("egg1", ing.EGG),
              ("yoghourt", ing.YOGURT), ("milk1", ing.MILK)]
    placed_cone = [("Ice cream powder", ing.ICE_CREAM_POWDER), ("Sugar", ing.SUGAR_JAR),
                   ("egg", ing.EGG), ("milk", ing.MILK)]
    places = [("Flour_Shadow", ing.FLOUR), ("Baking_Powder_Shadow", ing.BAKING_POWDER),
              ("Egg_Shadow", ing.EGG), ("Yogurt_Shadow", ing.YOGURT), ("Milk_Shadow", ing.MILK),
              ("Ice_Cream_Powder_Shadow", ing.ICE_CREAM_POWDER), ("Sugar_Shadow", ing.SUGAR_JAR)]
    out = [("fridge/objects", ing.object_sprite(n, i)) for n, i in objects]
    out += [("fridge/placed_cake", ing.placed_sprite(n, i)) for n, i in placed]
    out += [("fridge/placed_cone", ing.placed_sprite(n, i)) for n, i in placed_cone]
    out += [("fridge/places", ing.silhouette_sprite(n, i)) for n, i in places]
    return out


def all_sprites():
    out = [("menu", s) for s in menu.sprites()]
    out += [("common", s) for s in menu.common_sprites() + kitchen.common_sprites()]
    out += [("pause", s) for s in pause.sprites()]
    out += [("choice", s) for s in choice.sprites()]
    out += [("fridge", s) for s in kitchen.sprites()]
    out += fridge_objects()
    out += [("ads", s) for s in ads.sprites()]
    out += [("banners", s) for s in ads.banner_sprites()]
    out += [("baking", s) for s in baking.sprites()]
    out += [("tasting", s) for s in tasting.sprites()]
    out += [("photo", s) for s in photo.sprites()]
    out += [("gate", s) for s in gate.sprites()]
    out += [("batter", s) for s in batter.sprites()]
    out += [("decorating", s) for s in decorating.sprites()]
    out += [("fruit", s) for s in fruit.sprites()]
    out += [("mix", s) for s in mix.sprites()]
    out += [("cones", s) for s in cones.sprites()]
    out += [("machine", s) for s in machine.sprites()]
    out += [("cone_decorating", s) for s in cone_decorating.sprites()]
    out += ribbons.sprites()
    out += [("common", s) for s in scan.sprites()]
    out += [("common", s) for s in tap_place.sprites()]
    out += [("gate", s) for s in corner.sprites()]
    return out


def table(sprites):
    """The sprite list of docs/art.md: name, folder, size in world units, pivot."""
    rows = ["| Sprite | Folder | Size (units) | Pivot |", "|---|---|---|---|"]
    for folder, sp in sorted(sprites, key=lambda fs: (fs[0], fs[1].name.lower())):
        pivot = "%.3g %.3g" % sp.pivot if sp.pivot else "centre"
        rows.append('| "%s" | %s | %.2f x %.2f | %s |' % (sp.name, folder, sp.w / 100.0, sp.h / 100.0, pivot))
    return "\n".join(rows)


def main():
    sprites = all_sprites()
    if "--table" in sys.argv[1:]:
        print(table(sprites))
        return
    names = [sp.name for _, sp in sprites]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        sys.exit("sprite names made twice: %s" % ", ".join(twice))
    files = [(folder, sp.name.lower()) for folder, sp in sprites]
    if len(set(files)) != len(files):
        sys.exit("two sprites in one folder differ only in case")
    written = set()
    for folder, sp in sprites:
        written.add(os.path.normpath(sp.save(os.path.join(ART, folder))))
    for root, _, files in os.walk(ART):
        for f in files:
            p = os.path.normpath(os.path.join(root, f))
            if f.endswith(".svg") and p not in written:
                print("not made here (left alone):", os.path.relpath(p, ART))
    print("%d sprites written under %s" % (len(sprites), ART))
    print("the desktop icon written to", app_icon.app_icon().save(DESKTOP))
    print("the home screen icon written to", app_icon.app_icon_maskable().save(DESKTOP))


if __name__ == "__main__":
    main()
