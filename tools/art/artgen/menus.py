"""The menu screens around the pack, level, tutorial and trophy grids: the backdrop behind them,
the title ribbon, the trophy screen's cell and the card of the stars' legend."""

import random

from . import style as S
from .scenes import SCREEN_H, SCREEN_W, cell_square
from .svg import Doc, path, rect

# The backdrop's hues: light paper-teal at the top, a deeper teal at the bottom.
BACK_TOP = "#e7f4f1"
BACK_BOTTOM = "#bfe2db"


def menu_background():
    """Behind every menu screen: a soft teal gradient with faint cells scattered along the
    edges, where the grids do not reach."""
    doc = Doc(SCREEN_W, SCREEN_H)
    grad = doc.linear(0, 0, 0, SCREEN_H, [(0, BACK_TOP), (1, BACK_BOTTOM)])
    doc.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=grad))
    rng = random.Random("menus")
    for _ in range(90):
        size = rng.choice((10, 14, 18, 24, 32))
        x = rng.uniform(-10, SCREEN_W)
        y = rng.uniform(-10, SCREEN_H)
        if abs(x - SCREEN_W / 2) < 400 and abs(y - SCREEN_H / 2) < 320 and rng.random() < 0.85:
            continue
        op = rng.uniform(0.05, 0.12)
        if rng.random() < 0.5:
            doc.add(cell_square(x, y, size, S.TEAL, opacity=op))
        else:
            doc.add(cell_square(x, y, size, "none", stroke=S.TEAL, stroke_width=2,
                                opacity=op * 1.4))
    glow = doc.radial(SCREEN_W / 2, -120, 700, [(0, S.WHITE, 0.4), (1, S.WHITE, 0)])
    doc.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=glow))
    return doc


RIBBON_W, RIBBON_H = 480, 80


def title_ribbon():
    """The band a screen's title sits on: a teal ribbon whose notched tails fold back behind
    its ends."""
    w, h, sw, lip = RIBBON_W, RIBBON_H, S.STROKE, S.LIP
    doc = Doc(w, h)
    band_x, band_top, band_bottom = 30, 3, h - 20
    tail_top, tail_bottom, notch, fold = 16, h - 4, 14, 16
    for side in (-1, 1):
        def x(v):
            return v if side < 0 else w - v
        # The tail, lower than the band, notched at its end; its inner end hides behind the
        # band, where the fold turns it back.
        d = (f"M{x(band_x + 10)} {tail_top} H{x(2)} L{x(2 + notch)} {(tail_top + tail_bottom) / 2} "
             f"L{x(2)} {tail_bottom} H{x(band_x + fold)} L{x(band_x + fold)} {band_bottom} Z")
        doc.add(path(d, fill=S.TEAL_DARK, stroke=S.INK, stroke_width=sw, stroke_linejoin="round"))
        doc.add(path(f"M{x(band_x)} {band_bottom} H{x(band_x + fold)} V{tail_bottom} Z",
                     fill=S.darker(S.TEAL_DARK, 0.35), stroke=S.INK, stroke_width=sw,
                     stroke_linejoin="round"))
    doc.add(rect(band_x, band_top + lip, w - 2 * band_x, band_bottom - band_top, S.RADIUS,
                 fill=S.INK, opacity=0.25))
    doc.add(rect(band_x, band_top, w - 2 * band_x, band_bottom - band_top, S.RADIUS, fill=S.TEAL,
                 stroke=S.INK, stroke_width=sw))
    doc.add(rect(band_x + 12, band_top + 6, w - 2 * band_x - 24, 5, 2.5, fill=S.TEAL_LIGHT,
                 opacity=0.8))
    return doc


TROPHY_W, TROPHY_H = 640, 78
TROPHY_ICON = 64


def trophy_cell():
    """A row of the trophy screen: a card with a well for the 64-pixel medal on the left and a
    gold pill for the coin bonus on the right; the texts sit between them."""
    w, h, sw, lip = TROPHY_W, TROPHY_H, S.STROKE, S.LIP
    doc = Doc(w, h)
    doc.add(rect(sw / 2, sw / 2 + lip, w - sw, h - sw - lip, S.RADIUS * 2, fill=S.INK,
                 opacity=0.25))
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw - lip, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=sw))
    cy = (h - lip) / 2
    well = TROPHY_ICON + 4
    doc.add(rect(10, cy - well / 2, well, well, S.RADIUS, fill=S.PAPER_SHADE))
    pill_w, pill_h = 96, 38
    doc.add(rect(w - 14 - pill_w, cy - pill_h / 2, pill_w, pill_h, pill_h / 2, fill=S.GOLD_LIGHT,
                 opacity=0.55, stroke=S.GOLD_DARK, stroke_width=S.STROKE_SMALL,
                 stroke_opacity=0.5))
    return doc


LEGEND_W, LEGEND_H = 560, 38


def stars_legend():
    """The card under the menu screens that says how a puzzle earns its stars."""
    w, h, sw = LEGEND_W, LEGEND_H, S.STROKE_SMALL
    doc = Doc(w, h)
    doc.add(rect(sw / 2, sw / 2 + 3, w - sw, h - sw - 3, (h - 3) / 2, fill=S.INK, opacity=0.2))
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw - 3, (h - 3) / 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=sw))
    return doc


def arts(Art, main):
    """The manifest entries of these pictures, for make_art.py."""
    m = f"{main}/menus"
    return [
        Art(f"{m}/menu_background.png", menu_background,
            "window \"Back\": behind the pack, level, tutorial and trophy screens"),
        Art(f"{m}/title_ribbon.png", title_ribbon,
            "the menu screens' title windows: the band under the title text"),
        Art(f"{m}/trophy_cell.png", trophy_cell,
            "trophy screen: a trophy's row; the 64-pixel medal well on the left, the bonus "
            "pill on the right"),
        Art(f"{m}/stars_legend.png", stars_legend,
            "window \"Stars\": the card of the stars' legend"),
    ]
