"""The piped pearls of every cream-covered cake: each lies on the cake, well inside its outline,
and the pearls of a rim follow one another at even steps (a star's tips get as many as its runs).

Reads the committed sprites, so it checks what the game bakes."""

import glob
import math
import os
import re
import sys
import unittest

ART = os.path.join(sys.argv.pop(1) if len(sys.argv) > 1 else ".", "assets", "art", "decorating")
PEARL = re.compile(r'<path d="M([-\d.]+),([-\d.]+) A(8\.5|9\.5),\3 0 1 0 ([-\d.]+),\2 A[^"]*Z" fill="none"')
CLIP = re.compile(r'<clipPath id="c1"><path d="([^"]+)"')


def outline(svg):
    return [tuple(map(float, p.split(","))) for p in re.findall(r"[-\d.]+,[-\d.]+", CLIP.search(svg).group(1))]


def pearls(svg):
    """(x, y, r) of each pearl's ink ring, in drawing order."""
    return [((float(a) + float(b)) / 2, float(y), float(r)) for a, y, r, b in PEARL.findall(svg)]


def inside(pts, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def edge_distance(pts, x, y):
    best = math.inf
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
        best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
    return best


class CakePearls(unittest.TestCase):
    def covers(self):
        files = sorted(glob.glob(os.path.join(ART, "Shape?_*.svg")))
        self.assertEqual(len(files), 20, "five cakes in four creams")
        for f in files:
            with open(f) as fh:
                yield os.path.basename(f), fh.read()

    def test_every_pearl_sits_well_inside_the_cake(self):
        for name, svg in self.covers():
            body, found = outline(svg), pearls(svg)
            self.assertGreater(len(found), 20, name)
            for x, y, r in found:
                with self.subTest(cake=name, at=(x, y)):
                    self.assertTrue(inside(body, x, y), "pearl off the cake")
                    self.assertGreaterEqual(edge_distance(body, x, y), 0.6 * r, "pearl cut by the cake's edge")

    def test_the_pearls_of_a_rim_follow_one_another_at_even_steps(self):
        for name, svg in self.covers():
            for r in (8.5, 9.5):
                row = [(x, y) for x, y, rr in pearls(svg) if rr == r]
                gaps = [math.dist(a, b) for a, b in zip(row, row[1:])]
                with self.subTest(cake=name, rim=r):
                    self.assertGreater(len(gaps), 8)
                    # straight-line gaps shrink a little where the rim turns a tip; a zig-zag or a
                    # cluster of pearls makes some gaps several times others
                    self.assertLess(max(gaps) / min(gaps), 1.6)
                    self.assertLess(max(gaps), 3.2 * r, "a hole in the rim")
                    self.assertGreater(min(gaps), 1.6 * r, "pearls heaped on one another")


if __name__ == "__main__":
    unittest.main()
