"""The cake decorating scene: the cream covers of the five baked cakes in four flavours, the cream
dabs a rubbing finger leaves, plates, candles, candies, fruit pieces, sprinkles, the four topping
icons, the selection panel and the round slot each item of a panel sits in.

The baked cakes themselves are the moulding scene's sprites ("Shape1_Cake" ...), shown here
scaled up by CAKE_SCALE.  Each cream cover is drawn at that size on a canvas of the same size and
pivot, so that it lies exactly under its plain cake and shows once the rubbing has removed it.
"""

import math
from style import (INK, LINE, TONES, Sprite, circle, ellipse, fmt, heart, poly, rrect, star)
import baking as bk
from ingredients import strawberry

# How much bigger than in the moulding scene each cake is shown: its top reaches the top of the
# cake's bite area in the tasting scene, with every cake's pivot at world y -1.45.
CAKE_SCALE = {"Shape1": 2.09, "Shape2": 2.2, "Shape3": 2.48, "Shape4": 2.4, "Shape5": 2.53}

# Cream flavours: (frosting tone, piping tone, sprinkle dots on the top).
FLAVOURS = {
    "Strawberry": (TONES["pink"], TONES["cream"], None),
    "Chocolate": (TONES["choco"], TONES["cream"], TONES["pink"][0]),
    "Vanilla": (TONES["cream"], TONES["pink"], None),
    "Mint": (("#9fecd2", "#d4f9ec", "#5ccaa6"), TONES["white"], TONES["choco"][2]),
}


# ---- cream covers -------------------------------------------------------------------------

def _cake_pts(plan, k, inset=bk.INSET * 0.98, dy=0.0):
    """The moulding scene's outline points of a cake, grown k times on a canvas k times larger."""
    return [(x * k, y * k) for x, y in bk._points(plan, inset, dy)]


def _front(pts, cy):
    """The points of an outline in front of its middle line, left to right."""
    return sorted([p for p in pts if p[1] >= cy], key=lambda p: p[0])


def _front_rim(pts, margin):
    """The near half of a closed outline in the order it runs, from its leftmost point to its
    rightmost one by way of the side towards the child, less its ends within margin px of the
    sides: there the rim is the cake's edge, and a pearl would be cut in half."""
    n = len(pts)
    lo = min(range(n), key=lambda i: (pts[i][0], -pts[i][1]))
    hi = max(range(n), key=lambda i: (pts[i][0], pts[i][1]))
    ways = []
    for d in (1, -1):
        way, i = [pts[lo]], lo
        while i != hi:
            i = (i + d) % n
            way.append(pts[i])
        ways.append(way)
    way = max(ways, key=lambda w: sum(y for _, y in w) / len(w))
    left, right = pts[lo][0] + margin, pts[hi][0] - margin
    a = next((i for i, (x, _) in enumerate(way) if x >= left), 0)
    b = next((i for i in range(len(way) - 1, -1, -1) if way[i][0] <= right), len(way) - 1)
    return way[a:b + 1]


def _foot_line(base, down, r):
    """Where the pearls above the cake's foot go: the bottom of its side seen from the front,
    kept r px inside it, so a pearl beside a tip's wall sits on the wall and not in the air."""
    xs = [x for x, _ in base]
    x0, x1 = min(xs), max(xs)
    cols = [x0 + 0.01 + (x1 - x0 - 0.02) * i / 300 for i in range(301)]
    low = [(x, e[1] + down) for x, e in ((x, bk._extent(base, x)) for x in cols) if e]
    line = []
    for x, _ in low:
        if x0 + r <= x <= x1 - r:
            # the lowest a pearl of radius r can sit above the bottom edge near x
            line.append((x, min(y - math.sqrt(r * r - (xx - x) ** 2) for xx, y in low if abs(xx - x) < r)))
    return line


def _even_steps(path, gap):
    """Points along a polyline at equal distances of about gap, both of its ends among them."""
    if len(path) < 2:
        return list(path)
    seg = [math.dist(a, b) for a, b in zip(path, path[1:])]
    total = sum(seg)
    n = max(2, round(total / gap) + 1)
    out, i, run = [], 0, 0.0
    for j in range(n):
        want = total * j / (n - 1)
        while i < len(seg) - 1 and run + seg[i] < want:
            run += seg[i]
            i += 1
        t = 0.0 if seg[i] == 0 else min(1.0, (want - run) / seg[i])
        (ax, ay), (bx, by) = path[i], path[i + 1]
        out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    return out


def cream_cover(mould, plan, flavour, k):
    """The cake of the mould covered in cream: frosted sides, drips from the top, piped rims.

    Named after the mould, the flavour and the mould's number ("Shape2_Mint2"): the scene's
    cream buttons carry the flavour and the number, since a scene names an object once."""
    (fb, fl, fs), (pb, pl, ps), dots = FLAVOURS[flavour]
    W = H = bk.M_W * k
    sp = Sprite("%s_%s%s" % (mould, flavour, mould[-1]), W, H, bk.MOULD_PIVOT)
    rise, down = bk.RISE * k, bk.DEPTH * 0.5 * k
    base = _cake_pts(plan, k)
    # exactly the plain cake's outline: nothing of the cream shows round the plain cake drawn over it
    body = bk._swept(base, rise, down)
    top_pts = _cake_pts(plan, k, dy=-bk.RISE)
    top = poly(top_pts)
    cx, cy_top = bk.M_CX * k, (bk.M_CY - bk.RISE) * k
    edge = _front(top_pts, cy_top)

    sp.begin_clip(body)
    sp.fill(body, fs)
    sp.add('<path d="%s" fill="%s" transform="translate(-8,-10)"/>' % (body, fb))
    # drips from the top's front edge down the side
    if edge:
        d = "M%s,%s" % (fmt(edge[0][0]), fmt(edge[0][1]))
        n = max(6, int(len(edge) / 9))
        for i in range(1, n + 1):
            x0, y0 = edge[int((i - 0.5) * (len(edge) - 1) / n)]
            x1, y1 = edge[int(i * (len(edge) - 1) / n)]
            drop = (18 + 14 * ((i * 7) % 3)) * k / 2.2
            d += " Q%s,%s %s,%s" % (fmt(x0), fmt(y0 + drop * 1.9), fmt(x1), fmt(y1))
        d += " L%s,%s L%s,%s Z" % (fmt(edge[-1][0]), fmt(cy_top - 40 * k), fmt(edge[0][0]), fmt(cy_top - 40 * k))
        sp.fill(d, fl)
    sp.fill(rrect(W * 0.22, 0, W * 0.05, H, W * 0.02), "#ffffff", 0.25)
    sp.fill(top, fl)
    sp.begin_clip(top)
    sp.fill(poly(_cake_pts(plan, k, bk.INSET * 0.98, -bk.RISE + 6 * k / 2)), fb, 0.55)
    sp.fill(poly(_cake_pts(plan, k, bk.INSET * 0.45, -bk.RISE - 4)), "#ffffff", 0.35)
    sp.end()
    sp.outline(top, 5)
    if dots:
        for i in range(18):
            a = i * 2.4
            r = 0.15 + 0.75 * ((i * 37) % 17) / 17.0
            x, y = bk.M_RX * bk.INSET * 0.8 * r * math.cos(a), bk.M_RX * bk.INSET * 0.8 * r * math.sin(a) * bk.SQUASH
            sp.fill(rrect(cx + x * k - 5, cy_top + y * k - 2, 10, 4, 2), dots)
    # piped rims: along the top's front edge and just above the foot, pearls an even walk apart
    # so that a star's tips and notches get as many as its straight runs
    for path, r in ((_front_rim(top_pts, 8.5 * 1.3), 8.5), (_foot_line(base, down, 9.5), 9.5)):
        for x, y in _even_steps(path, 2.8 * r):
            blob = circle(x, y, r)
            sp.fill(blob, pb)
            sp.fill(circle(x - r * 0.3, y - r * 0.35, r * 0.35), pl)
            sp.line(blob, INK, 3)
    sp.end()
    sp.outline(body)
    return sp


def cream_covers():
    return [cream_cover(m, plan, f, CAKE_SCALE[m]) for m, plan, _ in bk.MOULDS for f in FLAVOURS]


def cream_dab(flavour):
    """One dab of cream where the finger rubs: a soft blob without outline, so dabs run together."""
    (fb, fl, fs), _, _ = FLAVOURS[flavour]
    S = 46
    sp = Sprite("DPM_" + flavour, S, S)
    blob = ("M23,4 C33,3 42,10 42,21 C43,32 35,42 24,42 C13,43 4,35 4,24 C3,13 12,5 23,4 Z")
    sp.fill(blob, fs)
    sp.fill(blob, fb, extra=' transform="translate(-2,-3)"')
    sp.fill(ellipse(18, 16, 8, 5), fl)
    return sp


def cream_icon(flavour):
    """The cream button's picture: a swirl of that cream in a little cup."""
    (fb, fl, fs), (pb, pl, ps), _ = FLAVOURS[flavour]
    S = 84
    sp = Sprite("Cream_" + flavour, S, S)
    cup = "M14,50 L70,50 L62,78 C61,80 60,81 58,81 L26,81 C24,81 23,80 22,78 Z"
    sp.drop(cup, 0, 3)
    sp.shape(cup, "white", band=4)
    sp.line("M18,60 L66,60", TONES["sky"][0], 5)
    swirl = ("M12,52 C8,42 16,36 24,36 C18,28 26,18 38,20 C38,10 48,4 54,8 C50,14 58,18 56,24 "
             "C66,24 72,32 66,38 C76,40 76,52 70,54 Z")
    sp.shape(swirl, (fb, fl, fs), band=5)
    sp.line("M22,44 C34,48 52,48 64,42", fs, 4)
    sp.line("M30,30 C40,33 50,32 56,28", fs, 4)
    sp.fill(circle(54, 8, 5), TONES["red"][0])
    sp.outline(circle(54, 8, 5), 3)
    return sp


# ---- plates -------------------------------------------------------------------------------

P_W, P_H = 420, 170
PLATES = {"Plate_White": ("white", None), "Plate_Pink": ("pink", "dots"), "Plate_Mint": ("mint", "scallop"),
          "Plate_Sky": ("sky", "stripes"), "Plate_Lemon": ("lemon", "dots")}


def plate(name, tone, pattern):
    """A round cake plate seen from a little above; the cake stands in its middle."""
    b, l, s = TONES[tone]
    sp = Sprite(name, P_W, P_H)
    cx, cy = P_W / 2, 74
    foot = ellipse(cx, cy + 40, 150, 34)
    sp.drop(foot, 0, 8)
    sp.shape(foot, tone, band=6)
    rim = ellipse(cx, cy, 200, 66)
    sp.drop(rim, 0, 6)
    sp.fill(rim, s)
    sp.fill(ellipse(cx, cy - 5, 198, 62), b)
    sp.outline(rim)
    well = ellipse(cx, cy - 3, 160, 48)
    sp.fill(well, TONES["white"][0] if tone != "white" else TONES["white"][2])
    sp.fill(ellipse(cx, cy - 1, 156, 45), l if tone != "white" else "#ffffff")
    sp.line(well, INK, 4)
    if pattern == "dots":
        for i in range(16):
            a = math.radians(i * 22.5)
            sp.fill(circle(cx + 181 * math.cos(a), cy - 4 + 56 * math.sin(a), 6), "#ffffff")
    elif pattern == "scallop":
        for i in range(20):
            a = math.radians(i * 18)
            sp.line(ellipse(cx + 180 * math.cos(a), cy - 4 + 56 * math.sin(a), 9, 5), "#ffffff", 3.5)
    elif pattern == "stripes":
        sp.line(ellipse(cx, cy - 4, 181, 56), "#ffffff", 6, dash="16 12")
    sp.gloss_arc(cx, cy, 150, 200, 240, 6, "#ffffff", 0.8)
    return sp


# ---- candles ------------------------------------------------------------------------------

C_W, C_H = 50, 140
CANDLES = {"Candle_Pink": ("pink", "white"), "Candle_Sky": ("sky", "white"), "Candle_Mint": ("mint", "pink"),
           "Candle_Lemon": ("lemon", "sky"), "Candle_Lavender": ("lavender", "lemon")}
CANDLE_PIVOT = (0.5, 4 / C_H)


def candle(name, tone, stripe):
    """A twisted birthday candle with its flame; the pivot is its foot."""
    sp = Sprite(name, C_W, C_H, CANDLE_PIVOT)
    stick = rrect(15, 44, 20, 92, 6)
    sp.shape(stick, tone, band=4)
    sp.begin_clip(stick)
    for y in range(30, 150, 18):
        sp.fill(poly([(10, y), (40, y - 14), (40, y - 7), (10, y + 7)]), TONES[stripe][0])
    sp.end()
    sp.outline(stick, 5)
    sp.line("M25,44 L25,34", INK, 4)
    glow = ellipse(25, 20, 20, 22)
    sp.fill(glow, TONES["lemon"][1], 0.55)
    flame = "M25,2 C31,12 36,18 36,25 C36,32 31,36 25,36 C19,36 14,32 14,25 C14,18 19,12 25,2 Z"
    sp.shape(flame, ("#ffb347", "#fff4b3", "#ff8a5c"), band=3, width=4)
    sp.fill("M25,16 C28,21 30,24 30,27 C30,31 28,33 25,33 C22,33 20,31 20,27 C20,24 22,21 25,16 Z",
            TONES["lemon"][1])
    return sp


# ---- candies, fruit, sprinkles (each placed where the child taps the cake) --------------------

def _small(name, size=46):
    return Sprite(name, size, size)


def candy_heart():
    sp = _small("Candy_Heart")
    sp.shape(heart(23, 24, 38), "red", band=4, width=4)
    sp.fill(ellipse(15, 16, 4, 3), "#ffffff", 0.9)
    return sp


def candy_star():
    sp = _small("Candy_Star")
    sp.shape(star(23, 24, 20, 9), "lemon", band=4, width=4)
    sp.fill(circle(19, 18, 3), "#ffffff")
    return sp


def candy_lolly():
    sp = _small("Candy_Lolly")
    face = circle(23, 23, 18)
    sp.shape(face, "pink", band=3, width=4)
    # a swirl wound out from the middle and kept inside the sweet: a stroke that left the face
    # or crossed it would read as a "no" sign
    turns = [(23 + 0.62 * j * math.cos(j * 0.42), 23 + 0.62 * j * math.sin(j * 0.42)) for j in range(1, 24)]
    sp.begin_clip(face)
    sp.line(poly(turns, closed=False), "#ffffff", 3.5)
    sp.end()
    sp.outline(face, 4)
    return sp


def candy_drop():
    sp = _small("Candy_Drop")
    d = "M8,36 C6,22 12,8 23,8 C34,8 40,22 38,36 C38,40 34,40 23,40 C12,40 8,40 8,36 Z"
    sp.shape(d, "mint", band=4, width=4)
    for x, y in ((16, 20), (27, 16), (30, 28), (18, 31)):
        sp.fill(circle(x, y, 2), "#ffffff")
    return sp


def candy_button():
    sp = _small("Candy_Button")
    sp.shape(circle(23, 23, 17), "choco", band=4, width=4)
    for i, c in enumerate(("pink", "lemon", "sky", "mint", "white")):
        a = math.radians(i * 72 - 90)
        sp.fill(circle(23 + 9 * math.cos(a), 23 + 9 * math.sin(a), 3), TONES[c][0])
    return sp


def fruit_strawberry():
    sp = _small("Fruit_Strawberry", 50)
    strawberry(sp, 25, 27, 42)
    return sp


def fruit_cherry():
    sp = _small("Fruit_Cherry", 50)
    sp.line("M25,22 C26,12 30,6 38,4", INK, 4)
    sp.shape("M38,4 C44,2 48,6 46,10 C40,10 38,8 38,4 Z", "green", band=2, width=3)
    sp.shape(circle(24, 33, 14), "red", band=4, width=4)
    sp.fill(ellipse(18, 27, 4, 3), "#ffffff", 0.9)
    return sp


def fruit_kiwi():
    sp = _small("Fruit_Kiwi", 50)
    sp.shape(circle(25, 25, 20), ("#9c7a4a", "#c6a070", "#74582f"), band=3, width=4)
    sp.fill(circle(25, 25, 16), "#8ed35a")
    sp.fill(circle(25, 25, 6), "#f4f8d8")
    for i in range(10):
        a = math.radians(i * 36)
        sp.fill(ellipse(25 + 10 * math.cos(a), 25 + 10 * math.sin(a), 1.6, 1.6), INK)
    return sp


def fruit_orange():
    sp = _small("Fruit_Orange", 50)
    sp.shape(circle(25, 25, 20), "peach", band=3, width=4)
    sp.fill(circle(25, 25, 15), TONES["lemon"][1])
    for i in range(8):
        a = math.radians(i * 45)
        sp.line("M25,25 L%s,%s" % (fmt(25 + 14 * math.cos(a)), fmt(25 + 14 * math.sin(a))), TONES["peach"][0], 3)
    sp.fill(circle(25, 25, 3), TONES["peach"][0])
    return sp


def fruit_blueberries():
    sp = _small("Fruit_Blueberry", 50)
    for x, y in ((16, 30), (32, 31), (24, 18)):
        sp.shape(circle(x, y, 11), ("#6f7fe8", "#a9b4ff", "#4a56b8"), band=3, width=4)
        sp.line(star(x, y - 2, 3.5, 1.5), INK, 2.5)
    return sp


def _sprinkle_patch(name, marks):
    """A little shower of sprinkles; `marks` draws them into the sprite."""
    sp = Sprite(name, 60, 60)
    marks(sp)
    return sp


RAINBOW = ["pink", "lemon", "sky", "mint", "lavender", "red", "peach"]
SCATTER = [(12, 14, 30), (30, 10, -20), (46, 16, 60), (20, 30, -50), (38, 28, 15), (52, 34, -35),
           (10, 44, 70), (28, 46, -10), (44, 48, 40), (32, 36, 80)]


def _rods(colours):
    def draw(sp):
        for i, (x, y, a) in enumerate(SCATTER):
            sp.begin_group("rotate(%s,%s,%s)" % (a, x, y))
            sp.flat(rrect(x - 6, y - 2.5, 12, 5, 2.5), TONES[colours[i % len(colours)]][0], width=2.5)
            sp.end()
    return draw


def _shapes(path, colours):
    def draw(sp):
        for i, (x, y, _) in enumerate(SCATTER[::2] + SCATTER[1:4]):
            sp.flat(path(x, y), TONES[colours[i % len(colours)]][0], width=2.5)
    return draw


def sprinkles():
    return [_sprinkle_patch("Sprinkle_Rainbow", _rods(RAINBOW)),
            _sprinkle_patch("Sprinkle_Choco", _rods(["choco", "choco", "cream"])),
            _sprinkle_patch("Sprinkle_Stars", _shapes(lambda x, y: star(x, y, 6.5, 3), ["lemon", "white", "pink"])),
            _sprinkle_patch("Sprinkle_Hearts", _shapes(lambda x, y: heart(x, y, 12), ["red", "pink", "white"])),
            _sprinkle_patch("Sprinkle_Dots", _shapes(lambda x, y: circle(x, y, 4), RAINBOW))]


# ---- icons, panel, slot ---------------------------------------------------------------------

def _icon_disc(name, tone):
    S = 100
    sp = Sprite(name, S, S)
    r = S / 2 - 7
    cx, cy = S / 2, S / 2 - 3
    disc = circle(cx, cy, r)
    sp.drop(disc, 0, 7)
    sp.shape(disc, tone, band=7)
    sp.line(circle(cx, cy, r * 0.8), TONES[tone][1], 3.5, 0.7)
    sp.gloss_arc(cx, cy, r * 0.8, 195, 250, 5, "#ffffff", 0.9)
    return sp, cx, cy


def candle_icon():
    sp, cx, cy = _icon_disc("Candle_Icon", "sky")
    stick = rrect(cx - 9, cy - 8, 18, 36, 5)
    sp.shape(stick, "pink", band=3, width=5)
    sp.begin_clip(stick)
    for y in (cy, cy + 14, cy + 28):
        sp.fill(poly([(cx - 12, y), (cx + 12, y - 10), (cx + 12, y - 5), (cx - 12, y + 5)]), "#ffffff")
    sp.end()
    sp.outline(stick, 5)
    flame = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        cx, cy - 40, cx + 8, cy - 30, cx + 11, cy - 24, cx + 11, cy - 20, cx + 11, cy - 14, cx + 6, cy - 11,
        cx, cy - 11, cx - 11, cy - 11, cx - 11, cy - 24, cx, cy - 40)
    sp.shape(flame, ("#ffb347", "#fff4b3", "#ff8a5c"), band=3, width=4)
    return sp


def candy_icon():
    """A wrapped sweet: a round middle and two big twisted ends, so it reads as a sweet and not
    as a round face with a stroke across it."""
    sp, cx, cy = _icon_disc("Candy_Icon", "pink")
    r = 15
    for sign in (-1, 1):
        # each end fans out from a pinch beside the sweet, its pleats running to the pinch
        pinch = cx + sign * (r + 3)
        tip = cx + sign * (r + 17)
        end = "M%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
            fmt(pinch), fmt(cy), fmt(tip), fmt(cy - 14), fmt(tip + sign * 4), fmt(cy - 5),
            fmt(tip + sign * 4), fmt(cy + 5), fmt(tip), fmt(cy + 14))
        sp.shape(end, "lemon", band=3, width=4)
        for dy in (-8, 0, 8):
            sp.line("M%s,%s L%s,%s" % (fmt(pinch + sign * 4), fmt(cy + dy * 0.25), fmt(tip - sign * 2), fmt(cy + dy * 1.1)),
                    TONES["lemon"][2], 2.5)
    face = circle(cx, cy, r + 2)
    sp.shape(face, "white", band=3, width=5)
    turns = [(cx + 0.55 * j * math.cos(j * 0.5), cy + 0.55 * j * math.sin(j * 0.5)) for j in range(1, 28)]
    sp.begin_clip(face)
    sp.line(poly(turns, closed=False), TONES["red"][0], 4)
    sp.end()
    sp.outline(face, 5)
    return sp


def fruit_icon():
    sp, cx, cy = _icon_disc("Fruit_Icon", "mint")
    strawberry(sp, cx, cy + 4, 58)
    return sp


def sprinkle_icon():
    sp, cx, cy = _icon_disc("Sprinkle_Icon", "lavender")
    for i, (dx, dy, a) in enumerate([(-18, -14, 30), (4, -22, -20), (20, -8, 60), (-10, 6, -50), (12, 14, 15),
                                     (-22, 18, 70), (0, 26, -10)]):
        x, y = cx + dx, cy + dy
        sp.begin_group("rotate(%s,%s,%s)" % (a, x, y))
        sp.flat(rrect(x - 9, y - 4, 18, 8, 4), TONES[RAINBOW[i % len(RAINBOW)]][0], width=3.5)
        sp.end()
    return sp


PANEL_W, PANEL_H = 415, 150


def panel(name="Decorating_Panel", tone="lavender"):
    """Every selection panel of the scene: a lavender frame round a cream window, which is the
    scroll view's viewport (3.6 x 1.16) the items slide through."""
    sp = Sprite(name, PANEL_W, PANEL_H)
    body = rrect(6, 4, PANEL_W - 12, PANEL_H - 16, 34)
    sp.drop(body, 0, 8)
    sp.shape(body, tone, band=8)
    sp.flat(rrect(27, 13, 361, 116, 26), TONES["cream"][1], width=5)
    return sp


def item_slot():
    """The round place an item sits in inside a panel, 0.95 across."""
    S = 95
    sp = Sprite("Item_Slot", S, S)
    d = circle(S / 2, S / 2, S / 2 - 5)
    sp.fill(d, "#ffffff")
    sp.line(d, TONES["lavender"][1], 5)
    sp.fill(ellipse(S / 2, S / 2 + 24, 26, 7), TONES["lavender"][1], 0.6)
    return sp


def sprites():
    out = cream_covers()
    out += [cream_dab(f) for f in FLAVOURS] + [cream_icon(f) for f in FLAVOURS]
    out += [plate(n, t, p) for n, (t, p) in PLATES.items()]
    out += [candle(n, t, s) for n, (t, s) in CANDLES.items()]
    out += [candy_heart(), candy_star(), candy_lolly(), candy_drop(), candy_button()]
    out += [fruit_strawberry(), fruit_cherry(), fruit_kiwi(), fruit_orange(), fruit_blueberries()]
    out += sprinkles()
    out += [candle_icon(), candy_icon(), fruit_icon(), sprinkle_icon(), panel(), item_slot()]
    return out
