"""The tutorial steps' pictures: the arrow that points at a cell or a control, and the bar
that a wrong move flashes."""

from . import style as S
from .svg import Doc, group, path, rect, rounded_polygon_path, translate


def arrow(w=56, h=64):
    """A gold arrow pointing up, outlined in ink on a soft lip; turned by its widget's
    transform to point elsewhere."""
    doc = Doc(w, h)
    sw = S.STROKE
    top, head, shaft = sw + 1, 30, 11
    cx = w / 2
    pts = [(cx, top), (w - sw - 1, head), (cx + shaft, head), (cx + shaft, h - sw - 6),
           (cx - shaft, h - sw - 6), (cx - shaft, head), (sw + 1, head)]
    d = rounded_polygon_path(pts, 4)
    doc.add(group([path(d, fill=S.INK, opacity=0.22)], transform=translate(0, 4)))
    doc.add(path(d, fill=S.GOLD, stroke=S.INK, stroke_width=sw, stroke_linejoin="round"))
    inner = rounded_polygon_path([(cx, top + 9), (cx + 1, head - 3), (sw + 14, head - 3)], 2)
    doc.add(path(inner, fill=S.GOLD_LIGHT, opacity=0.9))
    return doc


def error_bar(w=600, h=48):
    """A white rounded bar: the step tints it while it flashes a wrong move."""
    doc = Doc(w, h)
    doc.add(rect(1, 1, w - 2, h - 2, S.RADIUS * 2, fill=S.WHITE))
    return doc
