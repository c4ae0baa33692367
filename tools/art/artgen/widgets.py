"""Widget textures beyond the common set: the in-level tool switch's track."""

from . import style as S
from .svg import Doc, line, rect


def tool_switch_track(w=88, h=40):
    """The tool switch's track: a filled cell on the right, shown while checked (the knob sits
    left: the fill tool), and a cross on the left, shown while not (the cross tool)."""
    doc = Doc(w, h)
    sw = S.STROKE
    r = (h - sw) / 2
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw, r, fill=S.PAPER_SHADE, stroke=S.INK,
                 stroke_width=sw))
    cy = h / 2
    lx, rx = h / 2 + 2, w - h / 2 - 2
    cross = dict(stroke=S.SLATE, stroke_width=3.5, stroke_linecap="round", fill="none")
    doc.add(line(lx - 6, cy - 6, lx + 6, cy + 6, **cross))
    doc.add(line(lx + 6, cy - 6, lx - 6, cy + 6, **cross))
    cell = 16
    doc.add(rect(rx - cell / 2, cy - cell / 2, cell, cell, S.RADIUS_SMALL, fill=S.INK))
    return doc
