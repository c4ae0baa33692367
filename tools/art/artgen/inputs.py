"""Textures of the input widgets: the text-input line and the drop-down list."""

from . import style as S
from .svg import Doc, line, polyline, rect, strip

# The list: rows of ROW_H pixels on a panel of LIST_ROWS rows; the selection sits inside a row.
LIST_W = 320
ROW_H = 36
LIST_ROWS = 5
SELECTION_W = 304
SELECTION_H = 30


def _field(doc, w, h, fill):
    """A sunken field: paper inside an ink outline, a shade along its top edge."""
    sw = S.STROKE
    r = S.RADIUS
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw, r, fill=fill, stroke=S.INK, stroke_width=sw))
    doc.add(rect(sw + 4, sw + 2, w - 2 * sw - 8, 3, 1.5, fill=S.PAPER_SHADE))


def line_box(w=320, h=44):
    """The text-input line's background; its input area is the field inside the outline."""
    doc = Doc(w, h)
    _field(doc, w, h, S.WHITE)
    return doc


def list_panel():
    """The list's body: a field LIST_ROWS rows high."""
    w, h = LIST_W, ROW_H * LIST_ROWS
    doc = Doc(w, h)
    _field(doc, w, h, S.PAPER)
    return doc


def list_row():
    """Drawn under every row: clear, with a faint rule along its bottom."""
    doc = Doc(LIST_W, ROW_H)
    inset = 14
    doc.add(line(inset, ROW_H - 0.5, LIST_W - inset, ROW_H - 0.5, stroke=S.LINE, stroke_width=1))
    return doc


def list_selection():
    """Under the selected row: a teal band the paper-coloured text reads on."""
    doc = Doc(SELECTION_W, SELECTION_H)
    sw = S.STROKE_SMALL
    doc.add(rect(sw / 2, sw / 2, SELECTION_W - sw, SELECTION_H - sw, S.RADIUS, fill=S.TEAL,
                 stroke=S.TEAL_DARK, stroke_width=sw))
    doc.add(rect(S.RADIUS, 4, SELECTION_W - 2 * S.RADIUS, 3, 1.5, fill=S.WHITE, opacity=0.25))
    return doc


SCROLL_CELL = 20


def list_scroll_bar():
    """A vertical scroll bar of twelve 20-pixel cells, which the list names but never draws (it
    does not scroll): up button idle, hovered, pressed; down button the same; thumb the same;
    top cap, body, bottom cap."""
    n = SCROLL_CELL
    c = n / 2
    sw = S.STROKE_SMALL
    shades = (S.TEAL, S.TEAL_LIGHT, S.TEAL_DARK)

    def arrow(k, down):
        tip, base = (c + 3, c - 3) if down else (c - 3, c + 3)
        return [rect(2, 2, n - 4, n - 4, S.RADIUS_SMALL, fill=shades[k], stroke=S.INK,
                     stroke_width=sw),
                polyline([(c - 4, base), (c, tip), (c + 4, base)], fill="none", stroke=S.WHITE,
                         stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round")]

    def frame(doc, k, t):
        if k < 6:
            return arrow(k % 3, k >= 3)
        if k < 9:
            return [rect(4, 1, n - 8, n - 2, S.RADIUS_SMALL, fill=shades[k - 6], stroke=S.INK,
                         stroke_width=sw)]
        band = [rect(6, 0, n - 12, n, fill=S.PAPER_SHADE),
                line(6, 0, 6, n, stroke=S.INK, stroke_width=sw),
                line(n - 6, 0, n - 6, n, stroke=S.INK, stroke_width=sw)]
        if k == 9:
            return [rect(6, 4, n - 12, n, 4, fill=S.PAPER_SHADE, stroke=S.INK, stroke_width=sw)]
        if k == 11:
            return [rect(6, -4, n - 12, n, 4, fill=S.PAPER_SHADE, stroke=S.INK, stroke_width=sw)]
        return band

    return strip(n, n, 12, frame)
