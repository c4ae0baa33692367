"""The in-level windows' pictures: the result window's star rows and the lives bar's button."""

from . import gui
from . import style as S
from .svg import Doc, circle, group, path, polygon, star_points, strip

# The result's star row: three slots of the large star's size, their centres 120 apart.
STAR = 96
SLOT_GAP = 120
ROW_W, ROW_H = 2 * SLOT_GAP + STAR + 32, STAR + 32


def result_stars(earned):
    """Three star slots: an empty star in each, a gold glow behind the first `earned`, where
    the window's stars pop in."""
    doc = Doc(ROW_W, ROW_H)
    cy = ROW_H / 2
    for k in range(3):
        cx = ROW_W / 2 + (k - 1) * SLOT_GAP
        if k < earned:
            glow = doc.radial(cx, cy, STAR * 0.62,
                              [(0, S.GOLD_LIGHT, 0.95), (0.6, S.GOLD_LIGHT, 0.55), (1, S.GOLD, 0)])
            doc.add(circle(cx, cy, STAR * 0.62, fill=glow))
        c = STAR / 2
        pts = [(cx - c + x, cy - c + y) for x, y in star_points(c, c * 1.06, c * 0.92, c * 0.42)]
        doc.add(polygon(pts, fill=S.PAPER_SHADE, stroke=S.GRAY_DARK, stroke_width=STAR / 24,
                        stroke_linejoin="round"))
    return doc


def _heart_icon(colour):
    d = ("M0 11 C-6 6.5 -11 3 -11 -2.5 C-11 -6.5 -8 -9 -4.8 -9 C-2.6 -9 -0.9 -7.8 0 -6 "
         "C0.9 -7.8 2.6 -9 4.8 -9 C8 -9 11 -6.5 11 -2.5 C11 3 6 6.5 0 11 Z")
    return [path(d, fill=colour, stroke=colour, stroke_width=1.5, stroke_linejoin="round")]


def heart_button(size=56):
    """A round coral button with a white heart, five frames like every button strip."""

    def frame(doc, k, t):
        look = gui.NORMAL if k == gui.SPARE else k
        body, cy = gui._button_body(size, size, look, "coral", "round")
        ink = S.lighter(S.GRAY, 0.6) if look == gui.DISABLED else S.WHITE
        body.append(group(_heart_icon(ink), transform=f"translate({size / 2} {cy})"))
        return body

    return strip(size, size, 5, frame)
