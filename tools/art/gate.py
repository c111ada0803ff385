"""The grown-up gate: a panel with the question band at the top and the keys of a number pad.

The question and the digits on the keys are drawn by the engine: the gate is for grown-ups, who
read, and a child who cannot read does not get past it by chance.
"""

from style import TONES, Sprite, circle, rrect
from icons import icon_shield

PANEL_W, PANEL_H = 520, 800


def gate_panel():
    """The panel: a padlock badge over its top edge, a cream band for the question and the
    digits tapped so far, and room below for the ten keys (their own sprites, set on it)."""
    W, H = PANEL_W, PANEL_H
    sp = Sprite("Gate_Panel", W, H)
    panel = rrect(10, 56, W - 20, H - 72, 46)
    sp.drop(panel, 0, 12)
    sp.shape(panel, "lavender", band=10)
    sp.flat(rrect(36, 112, W - 72, 180, 30), TONES["cream"][1], width=5)
    sp.shape(circle(W / 2, 62, 56), "white", band=6)
    icon_shield(sp, W / 2, 62, 76, "lock")
    return sp


def gate_key():
    """One key of the pad: a cream disc with a light rim; the engine writes its digit."""
    S = 90
    sp = Sprite("Gate_Key", S, S)
    r = S / 2 - 7
    cx, cy = S / 2, S / 2 - 3
    disc = circle(cx, cy, r)
    sp.drop(disc, 0, 6)
    sp.shape(disc, "cream", band=S * 0.07)
    sp.line(circle(cx, cy, r * 0.8), TONES["lavender"][1], S * 0.035, 0.9)
    sp.gloss_arc(cx, cy, r * 0.8, 195, 250, S * 0.05, "#ffffff", 0.9)
    return sp


def sprites():
    return [gate_panel(), gate_key()]
