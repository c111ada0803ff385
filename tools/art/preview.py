#!/usr/bin/env python3
"""Lays sprites out as a scene would, to judge sizes and layout by eye.

    python3 tools/art/preview.py OUT_DIR

needs rsvg-convert (librsvg2-bin) and ImageMagick.  Writes one PNG per layout below: the
9:16 play area (5.625 x 10 units) at 80 px a unit, sprites placed by their world position
and pivot, exactly as the atlas places them.  The layouts are the suggested ones of
docs/art.md; scenes may differ.
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))
PX = 80                       # preview px per world unit
VIEW_W, VIEW_H = 5.625, 10.0

FRIDGE_Y = 0.9     # the fridge's feet then stand on the kitchen floor line (world y -1.15)

# scene: list of (sprite name, world x, world y[, (scale x, scale y)])
LAYOUTS = {
    "menu": [("Menu_Background", 0, 0), ("Title_Logo", 0, 2.55), ("Cone1", -1.85, -0.05),
             ("Cone2", 1.85, -0.05), ("Play_Button", -0.28, -1.86), ("More_Games", -2.18, -3.16),
             ("Consent_Button", 1.0, -3.2), ("Privacy_Policy", 2.15, -3.2),
             ("Ad_Banner_Bubble_Bakery", 0, 4.5)],
    "menu_exit": [("Menu_Background", 0, 0), ("Title_Logo", 0, 2.55), ("Play_Button", -0.28, -1.86),
                  ("Dim_Overlay", 0, 0, (12, 10.5)), ("ExitDialog", 0, 0), ("Button_Tick", -1.0, -1.45), ("Button_Cross", 1.0, -1.45),
                  ("Button_Back_To_Game", -2.0, 1.35)],
    "choice": [("Choice_Background", 0, 0), ("Ice_Cream_Cake", -1.19, 1.06),
               ("Cone_Ice_Cream", 1.0, -1.35), ("Ad_Banner_Puddle_Pets", 0, 4.5)],
    "fridge_closed": [("Kitchen_Background", 0, 0), ("Refrigerator_Door_Close", 0, FRIDGE_Y),
                      ("Text_Ribbon", 0, 3.55),
                      ("Table", 0, -2.9), ("Ref_Ind", 1.05, FRIDGE_Y + 0.5),
                      ("Flour_Shadow", -2.2, "table"), ("Yogurt_Shadow", -1.1, "table"),
                      ("Baking_Powder_Shadow", 0, "table"), ("Egg_Shadow", 1.1, "table"),
                      ("Milk_Shadow", 2.2, "table"), ("PauseBtn", -2.25, 4.45)],
    "fridge_open_cake": [("Kitchen_Background", 0, 0), ("Refrigerator_Door_Open", 0, FRIDGE_Y),
                         ("Flour", -0.95, "shelf_top"), ("Cream", -0.1, "shelf_top"),
                         ("Water_Jug", 0.8, "shelf_top"), ("Baking_Powder", -0.95, "shelf_low"),
                         ("Yogurt", -0.15, "shelf_low"), ("Fruit_Plate", 0.8, "shelf_low"),
                         ("Milk", -2.0, "rack_top"), ("Egg", -2.0, "rack_low"),
                         ("Table", 0, -2.9), ("flour", -2.2, "table"), ("yoghourt", -1.1, "table"),
                         ("Baking_Powder_Shadow", 0, "table"), ("egg1", 1.1, "table"),
                         ("Milk_Shadow", 2.2, "table"), ("PauseBtn", -2.25, 4.45),
                         ("Next_Button", 2.56, 4.16), ("Sparkle", 1.5, 3.7), ("Fragment_1", 1.0, 3.3),
                         ("Fragment_5", 0.6, 3.8)],
    "fridge_open_cone": [("Kitchen_Background", 0, 0), ("Refrigerator_Door_Open", 0, FRIDGE_Y),
                         ("Ice_Cream_Powder", -0.95, "shelf_top"), ("Cream", -0.1, "shelf_top"),
                         ("Water_Jug", 0.8, "shelf_top"), ("Sugar_Jar", -0.95, "shelf_low"),
                         ("Yogurt", -0.15, "shelf_low"), ("Fruit_Plate", 0.8, "shelf_low"),
                         ("Milk", -2.0, "rack_top"), ("Egg", -2.0, "rack_low"),
                         ("Table", 0, -2.9), ("Ice cream powder", -2.2, "table"),
                         ("Yogurt_Shadow", -1.1, "table"), ("Sugar", 0, "table"),
                         ("Egg_Shadow", 1.1, "table"), ("milk", 2.2, "table"),
                         ("PauseBtn", -2.25, 4.45)],
    "pause_open": [("Kitchen_Background", 0, 0), ("Refrigerator_Door_Close", 0, FRIDGE_Y),
                   ("Table", 0, -2.9), ("rate", -2.25, 4.45 - 4.05), ("back", -2.25, 4.45 - 2.69),
                   ("home", -2.25 + 1.48, 4.45), ("restart", -2.25, 4.45 - 1.41),
                   ("close", -2.25, 4.45 - 5.42), ("fb", -2.25 + 2.88, 4.45), ("PauseBtn", -2.25, 4.45)],
    "batter": [("Kitchen_Background", 0, 0), ("Batter_Table", 0, -3.05), ("Mixing_Bowl", 0.1, -1.925),
               ("Milk_in_Bowl", 0.1, -1.52), ("Yogurt_in_Bowl", -0.55, -1.52), ("Mixing_Bowl_Front", 0.1, -1.925),
               ("Baking_Powder_Open", -0.2, -0.55), ("Yogurt_Open", -2.48, -0.58), ("Flour_Open", 2.07, -3.04),
               ("Egg_Crack_1", -2.38, -2.01), ("Egg_Cup", -2.48, -2.38), ("Flour_Spoon", 2.29, -2.61),
               ("Flour_in_Spoon", 2.29, -2.435), ("Milk_Jug", 2.37, -0.82), ("Spoon-1", 0.4, -3.2),
               ("PauseBtn", -2.0, 3.6)],
    "batter_mixer": [("Kitchen_Background", 0, 0), ("Batter_Table", 0, -3.05), ("Mixing_Bowl", 0.1, -1.925),
                     ("Mixxing-3", 0.1, -1.52), ("Blender_Bottom", 0.06, -0.93), ("Mixing_Bowl_Front", 0.1, -1.925),
                     ("Blender_Mint", 0.06, -0.57), ("Blender_Panel", 0, 1.75), ("Blender_Pink", -1.6, 2.05, (0.8, 0.8)),
                     ("Blender_Mint", 0, 2.05, (0.8, 0.8)), ("Blender_Sky", 1.6, 2.05, (0.8, 0.8)),
                     ("Next_Button", 2.56, 4.16), ("PauseBtn", -2.0, 3.6)],
    "interstitial": [("Choice_Background", 0, 0), ("Dim_Overlay", 0, 0, (12, 10.5)), ("Ad_Interstitial_Frame", 0, 0.1),
                     ("Ad_Card_Bubble_Bakery", 0, 1.1), ("Button_Close", 2.2, 4.0)],
    "consent": [("Menu_Background", 0, 0), ("Dim_Overlay", 0, 0, (12, 10.5)), ("Consent_Dialog", 0, 0.3),
                ("Button_Tick", -1.1, -1.7), ("Button_Cross", 1.1, -1.7)],
}

# where an object's bottom stands (world y), for the named surfaces of the fridge scene
TOP = FRIDGE_Y + 2.1
SURFACES = {"table": -2.22, "shelf_top": TOP - 2.0, "shelf_low": TOP - 3.3,
            "rack_top": TOP - 1.7, "rack_low": TOP - 3.0}
GROUND_PX = 16      # ingredient sprites keep their object's foot this far above the bottom


def find_svgs():
    found = {}
    for root, _, files in os.walk(ART):
        for f in files:
            if f.endswith(".svg"):
                found[f[:-4]] = os.path.join(root, f)
    return found


def svg_info(path):
    head = open(path, encoding="utf-8").read(600)
    w = float(re.search(r'width="([\d.]+)"', head).group(1)) / 100
    h = float(re.search(r'height="([\d.]+)"', head).group(1)) / 100
    m = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', head)
    pivot = (float(m.group(1)), float(m.group(2))) if m else (0.5, 0.5)
    return w, h, pivot


def render(name, layout, svgs, out_dir, tmp):
    W, H = int(VIEW_W * PX), int(VIEW_H * PX)
    args = ["convert", "-size", "%dx%d" % (W, H), "xc:#202020"]
    for i, entry in enumerate(layout):
        sprite, x, y = entry[:3]
        path = svgs[sprite]
        w, h, (px, py) = svg_info(path)
        if len(entry) > 3:                           # scaled in the scene
            w, h = w * entry[3][0], h * entry[3][1]
        if isinstance(y, str):                       # stand the object on a surface
            y = SURFACES[y] - GROUND_PX / 100.0 + h * py
        png = os.path.join(tmp, "%s_%d.png" % (name, i))
        subprocess.run(["rsvg-convert", "-w", str(round(w * PX)), "-h", str(round(h * PX)), path, "-o", png],
                       check=True)
        left = (x - px * w + VIEW_W / 2) * PX
        top = (VIEW_H / 2 - (y + (1 - py) * h)) * PX
        args += ["(", png, ")", "-geometry", "%+d%+d" % (round(left), round(top)), "-composite"]
    out = os.path.join(out_dir, name + ".png")
    subprocess.run(args + [out], check=True)
    return out


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out_dir, exist_ok=True)
    tmp = os.path.join(out_dir, "parts")
    os.makedirs(tmp, exist_ok=True)
    svgs = find_svgs()
    for name, layout in LAYOUTS.items():
        print(render(name, layout, svgs, out_dir, tmp))
    if "--positions" in sys.argv[2:]:
        for name, layout in LAYOUTS.items():
            for sprite, x, y, *_ in layout:
                if isinstance(y, str):
                    h, py = svg_info(svgs[sprite])[1], svg_info(svgs[sprite])[2][1]
                    print("%s: %s at (%.2f, %.2f) on %s" % (name, sprite, x, SURFACES[y] - GROUND_PX / 100.0 + h * py, y))


if __name__ == "__main__":
    main()
