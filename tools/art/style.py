"""Shared look of Sprinkle Kitchen's sprites: palette, outline, shading and shape helpers.

Every sprite is drawn at 100 px per world unit.  A shape gets a flat base colour, a darker
shade band along its lower right (the base colour shifted up-left inside the shape's own
clip), an optional lighter highlight and the common dark-plum outline on top.
"""

import math
import os

UNIT = 100          # px per world unit
LINE = 6            # outline width in px
INK = "#4a2545"     # outline, dark plum

# name: (base, light, shade)
TONES = {
    "pink":     ("#ff7eb0", "#ffc2da", "#e0508b"),
    "mint":     ("#7de3c3", "#c2f5e3", "#3fbd97"),
    "lemon":    ("#ffe066", "#fff4b3", "#f0b92e"),
    "sky":      ("#7cc8ff", "#c4e6ff", "#4a9de0"),
    "lavender": ("#b9a0ff", "#e0d4ff", "#8c6be0"),
    "cream":    ("#fff3d6", "#fffbef", "#efd9a6"),
    "waffle":   ("#eeaa62", "#f8cf92", "#c57a36"),
    "choco":    ("#a0643f", "#c98b5f", "#74432a"),
    "green":    ("#5ccf6e", "#a3eeac", "#33a347"),
    "red":      ("#ff6b6b", "#ffa8a8", "#d94545"),
    "white":    ("#ffffff", "#ffffff", "#e4ddf0"),
    "peach":    ("#ffb38a", "#ffd8c0", "#e98a5c"),
    "plum":     ("#8a5a86", "#b387ae", "#64395f"),
    "steel":    ("#d9e4f2", "#f4f8fd", "#aebfd6"),
}

# the waiting place of an ingredient: a soft lavender-grey silhouette with a dashed rim
GHOST_FILL = "#d3c8ea"
GHOST_EDGE = "#9a88c4"
GLOW_DONE = "#c2f5e3"     # mint glow under a placed ingredient
SHADOW = "#4a2545"        # drop shadows: the outline colour at low opacity
SHADOW_OPACITY = 0.22

def base(t): return TONES[t][0]
def light(t): return TONES[t][1]
def shade(t): return TONES[t][2]


def fmt(v):
    """Short number text for path data."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


# ---- path data -----------------------------------------------------------------------

def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M{a},{y} H{b} A{r},{r} 0 0 1 {x2},{c} V{d} A{r},{r} 0 0 1 {b},{y2} H{a} "
            "A{r},{r} 0 0 1 {x},{d} V{c} A{r},{r} 0 0 1 {a},{y} Z").format(
        a=fmt(x + r), b=fmt(x + w - r), c=fmt(y + r), d=fmt(y + h - r),
        x=fmt(x), y=fmt(y), x2=fmt(x + w), y2=fmt(y + h), r=fmt(r))


def ellipse(cx, cy, rx, ry):
    return "M{a},{cy} A{rx},{ry} 0 1 0 {b},{cy} A{rx},{ry} 0 1 0 {a},{cy} Z".format(
        a=fmt(cx - rx), b=fmt(cx + rx), cy=fmt(cy), rx=fmt(rx), ry=fmt(ry))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points, closed=True):
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if closed else "")


def star(cx, cy, r_out, r_in, n=5, rot=-90, round_=0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def heart(cx, cy, s):
    """A heart s px wide, centred on (cx, cy)."""
    k = s / 100.0
    p = lambda x, y: "%s,%s" % (fmt(cx + x * k), fmt(cy + y * k))
    return ("M{0} C{1} {2} {3} C{4} {5} {6} C{7} {8} {9} C{10} {11} {0} Z").format(
        p(0, 42), p(-30, 20), p(-50, 4), p(-50, -14), p(-50, -40), p(-18, -50), p(0, -26),
        p(18, -50), p(50, -40), p(50, -14), p(50, 4), p(-0, 42))


def wave_top(x, y, w, n, amp):
    """Points of a scalloped edge from (x, y) to (x + w, y), bumps pointing up."""
    d = ""
    step = w / n
    for i in range(n):
        x0 = x + i * step
        d += " Q%s,%s %s,%s" % (fmt(x0 + step / 2), fmt(y - amp * 2), fmt(x0 + step), fmt(y))
    return d


# The room, in px, a tool's canvas and its drop mark's leave round the tool's pivot where it sits
# near the edge of the picture (a spoon's handle end, a knife's blade foot): the mark's rectangle
# is where a drop is taken, so a tool laid on its mark a little off (up to 0.2 units, a small
# hand's slip) is still taken, whichever way it slipped.
MARK_ROOM = 25


# ---- the document --------------------------------------------------------------------

class Sprite:
    """One sprite document; elements are appended in draw order."""

    def __init__(self, name, w, h, pivot=None):
        self.name, self.w, self.h, self.pivot = name, w, h, pivot
        self.defs, self.body = [], []
        self._ids = 0
        self.origin = (0, 0)   # the drawing's coordinates at the canvas's top left

    def room_round_pivot(self, px):
        """Widens the canvas where the pivot lies nearer than `px` to its edge, the drawing and
        the pivot staying where they are. A tool and its drop mark call it alike, so that they
        keep one canvas and a tool laid on its mark a little off has its pivot inside the mark."""
        x, y = self.pivot[0] * self.w, (1 - self.pivot[1]) * self.h
        room = lambda d: max(0, math.ceil(px - d - 1e-9))
        self._widen(room(x), room(y), room(self.w - x), room(self.h - y))

    def _widen(self, left, top, right, bottom):
        w, h = self.w + left + right, self.h + top + bottom
        if self.pivot:
            self.pivot = ((self.pivot[0] * self.w + left) / w, (self.pivot[1] * self.h + bottom) / h)
        self.origin = (self.origin[0] - left, self.origin[1] - top)
        self.w, self.h = w, h

    def uid(self, kind):
        self._ids += 1
        return "%s%d" % (kind, self._ids)

    def add(self, text):
        self.body.append(text)

    # basic painting

    def fill(self, d, colour, opacity=None, extra=""):
        op = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        self.add('<path d="%s" fill="%s"%s%s/>' % (d, colour, op, extra))

    def line(self, d, colour=INK, width=LINE, opacity=None, cap="round", dash=None):
        op = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        da = ' stroke-dasharray="%s"' % dash if dash else ""
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                 'stroke-linejoin="round"%s%s/>' % (d, colour, fmt(width), cap, op, da))

    def outline(self, d, width=LINE):
        self.line(d, INK, width)

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return cid

    def begin_clip(self, d):
        self.add('<g clip-path="url(#%s)">' % self.clip(d))

    def end(self):
        self.add("</g>")

    def begin_group(self, transform):
        self.add('<g transform="%s">' % transform)

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), s))
        return "url(#%s)" % gid

    # the house style

    def drop(self, d, dx=0, dy=10):
        """Soft drop shadow: the shape again, offset, in translucent plum."""
        self.add('<path d="%s" fill="%s" opacity="%s" transform="translate(%s,%s)"/>'
                 % (d, SHADOW, fmt(SHADOW_OPACITY), fmt(dx), fmt(dy)))

    def shape(self, d, tone, band=8, gloss=None, outline=True, width=LINE):
        """Base colour, a shade band along the lower right, a highlight, the outline.

        `gloss` is path data of the highlight (drawn in the tone's light colour inside the
        shape); `band` is the shade band's width in px.
        """
        b, l, s = TONES[tone] if isinstance(tone, str) else tone
        self.fill(d, s)
        self.begin_clip(d)
        self.add('<path d="%s" fill="%s" transform="translate(%s,%s)"/>'
                 % (d, b, fmt(-band * 0.8), fmt(-band)))
        if gloss:
            self.fill(gloss, l)
        self.end()
        if outline:
            self.outline(d, width)

    def band_inside(self, d, band_d, colour):
        """Paints `band_d` only inside the shape `d` (labels, liquid levels), then re-outlines
        the shape so the band's edge meets the rim cleanly."""
        self.begin_clip(d)
        self.fill(band_d, colour)
        self.end()
        self.outline(d)

    def flat(self, d, colour, outline=True, width=LINE):
        self.fill(d, colour)
        if outline:
            self.outline(d, width)

    def gloss_arc(self, cx, cy, r, a0=200, a1=250, width=None, colour="#ffffff", opacity=0.85):
        """A short light stroke along the upper left of a round shape."""
        width = width or max(4, r * 0.16)
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(p0[0]), fmt(p0[1]), fmt(r), fmt(r),
                                            fmt(p1[0]), fmt(p1[1]))
        self.line(d, colour, width, opacity)

    def ghost(self, d, dash="14 10"):
        """Silhouette of a shape: flat lavender-grey, dashed rim."""
        self.fill(d, GHOST_FILL)
        self.line(d, GHOST_EDGE, LINE, dash=dash, cap="round")

    def text(self):
        pv = lambda v: ("%.4f" % v).rstrip("0").rstrip(".")     # a pivot must not drift
        pivot = ' data-pivot="%s %s"' % (pv(self.pivot[0]), pv(self.pivot[1])) if self.pivot else ""
        head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%s" height="%s" '
                'viewBox="%s %s %s %s"%s>\n' % (fmt(self.w), fmt(self.h), fmt(self.origin[0]), fmt(self.origin[1]),
                                                  fmt(self.w), fmt(self.h), pivot))
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, folder):
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, self.name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())
        return path
