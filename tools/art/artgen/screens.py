"""The cells of the pack and level screens (their layouts are in the packs' pages.xml and pack.xml)."""

from . import style as S
from .svg import Doc, circle, group, path, rect


def _card(doc, x, y, w, h, fill, outline=S.INK, lip=S.LIP, radius=S.RADIUS * 2):
    sw = S.STROKE
    doc.add(rect(x + sw / 2, y + sw / 2 + lip, w - sw, h - sw - lip, radius, fill=outline,
                 opacity=0.25))
    doc.add(rect(x + sw / 2, y + sw / 2, w - sw, h - sw - lip, radius, fill=fill, stroke=outline,
                 stroke_width=sw))


def _padlock(cx, cy, scale, colour):
    return group([
        path("M-9 -2 V-9 A9 9 0 0 1 9 -9 V-2", fill="none", stroke=colour, stroke_width=4.5),
        rect(-14, -4, 28, 22, 5, fill=colour),
        circle(0, 5, 3.5, fill=S.PAPER_SHADE),
        rect(-1.5, 6, 3, 6, 1.5, fill=S.PAPER_SHADE),
    ], transform=f"translate({cx} {cy}) scale({scale})")


LEVEL_CELL = 150


def level_cell_open():
    """An open level: a paper tile; the number sits above the middle, three stars below."""
    n = LEVEL_CELL
    doc = Doc(n, n)
    _card(doc, 2, 2, n - 4, n - 4, S.PAPER)
    # Two small cells in the upper corners, as on a puzzle's paper.
    for x, y in ((16, 16), (n - 26, 16)):
        doc.add(rect(x, y, 10, 10, 2.5, fill=S.TEAL, opacity=0.35))
    # The stars' shelf.
    doc.add(path(f"M12 {n - 52} H{n - 12} V{n - 22} A14 14 0 0 1 {n - 26} {n - 8} H26 "
                 f"A14 14 0 0 1 12 {n - 22} Z", fill=S.PAPER_SHADE, opacity=0.9))
    return doc


def level_cell_closed():
    n = LEVEL_CELL
    doc = Doc(n, n)
    _card(doc, 2, 2, n - 4, n - 4, S.PAPER_SHADE, outline=S.GRAY_DARK)
    doc.add(_padlock(n / 2, n / 2 - 4, 1.6, S.GRAY_DARK))
    return doc


def _active_ring(doc, x, y, w, h, radius):
    doc.add(rect(x + 3, y + 3, w - 6, h - 6, radius + 3, fill="none", stroke=S.GOLD_LIGHT,
                 stroke_width=6, opacity=0.7))
    doc.add(rect(x + 3, y + 3, w - 6, h - 6, radius + 3, fill="none", stroke=S.GOLD,
                 stroke_width=3))


def level_cell_active():
    """Over the level to play next: a gold ring round the tile, clear inside."""
    n = LEVEL_CELL
    doc = Doc(n, n)
    _active_ring(doc, 0, 0, n, n, S.RADIUS * 2)
    return doc


PACK_W, PACK_H = 240, 220
ICON = 128
ICON_Y = 6  # the icon's centre below the cell's centre


def pack_cell():
    """A pack's frame: a card with a title strip, a sunken window for the 128-pixel icon and a
    strip for the star count below it."""
    doc = Doc(PACK_W, PACK_H)
    _card(doc, 2, 2, PACK_W - 4, PACK_H - 4, S.PAPER)
    cx, cy = PACK_W / 2, PACK_H / 2 + ICON_Y
    win = ICON + 12
    doc.add(rect(cx - win / 2, cy - win / 2, win, win, S.RADIUS, fill=S.PAPER_SHADE, stroke=S.INK,
                 stroke_width=S.STROKE_SMALL, stroke_opacity=0.6))
    # A band behind the title, which sits 24 px below the top edge.
    doc.add(rect(14, 10, PACK_W - 28, 28, S.RADIUS, fill=S.TEAL, opacity=0.14))
    return doc


def pack_cell_lock():
    """A closed pack's picture, in place of its icon."""
    doc = Doc(ICON, ICON)
    cell, gap = 22, 3
    o = (ICON - (5 * cell + 4 * gap)) / 2
    for r in range(5):
        for c in range(5):
            doc.add(rect(o + c * (cell + gap), o + r * (cell + gap), cell, cell, 3,
                         fill=S.GRAY if (r * 5 + c) % 3 else S.mix(S.GRAY, S.PAPER_SHADE, 0.5)))
    doc.add(circle(ICON / 2, ICON / 2, 34, fill=S.PAPER_SHADE, stroke=S.GRAY_DARK,
                   stroke_width=S.STROKE))
    doc.add(_padlock(ICON / 2, ICON / 2 - 3, 1.3, S.GRAY_DARK))
    return doc


def pack_cell_active():
    doc = Doc(PACK_W, PACK_H)
    _active_ring(doc, 0, 0, PACK_W, PACK_H, S.RADIUS * 2)
    return doc
