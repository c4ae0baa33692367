"""Widget textures: button strips, panels, check box, switch, sliders, progress, page dots, icons."""

import math

from . import style as S
from .svg import (Doc, circle, group, line, path, polygon, polyline, rect, star_points, strip,
                  translate)

# The five looks of a button strip, left to right.
NORMAL, HOVER, PRESSED, SPARE, DISABLED = range(5)

BUTTON_COLOURS = {
    "teal": (S.TEAL, S.TEAL_LIGHT, S.TEAL_DARK),
    "coral": (S.CORAL, S.mix(S.CORAL, S.WHITE, 0.22), S.CORAL_DARK),
    "gold": (S.GOLD, S.GOLD_LIGHT, S.GOLD_DARK),
}


def _look(colour, k):
    base, light, dark = BUTTON_COLOURS[colour]
    if k == DISABLED:
        return S.GRAY, S.GRAY_DARK, S.GRAY_DARK
    if k == HOVER:
        return light, base, S.INK
    if k == PRESSED:
        return S.darker(base, 0.08), dark, S.INK
    return base, dark, S.INK


def _button_body(w, h, k, colour, shape):
    """One look of a button inside a w by h frame; shape is "pill" or "round"."""
    fill, lip, outline = _look(colour, k)
    pressed = k == PRESSED
    sw = S.STROKE
    pad = S.FRAME_PAD
    top = pad + sw / 2 + (S.LIP - 1 if pressed else 0)
    bh = h - 2 * pad - sw - S.LIP  # body height without the lip
    out = []
    if shape == "round":
        r = bh / 2
        cx = w / 2
        if not pressed:
            out.append(circle(cx, top + r + S.LIP, r, fill=lip, stroke=outline, stroke_width=sw))
        out.append(circle(cx, top + r, r, fill=fill, stroke=outline, stroke_width=sw))
        if k != DISABLED:
            out.append(path(f"M{cx - r * 0.62} {top + r * 0.62} A{r * 0.75} {r * 0.75} 0 0 1 "
                            f"{cx + r * 0.3} {top + r * 0.3}", fill="none", stroke=S.WHITE,
                            stroke_width=2.5, stroke_linecap="round", opacity=0.35))
    else:
        x0, bw = pad + sw / 2, w - 2 * pad - sw
        r = min(S.RADIUS * 1.5, bh / 2)
        if not pressed:
            out.append(rect(x0, top + S.LIP, bw, bh, r, fill=lip, stroke=outline, stroke_width=sw))
        out.append(rect(x0, top, bw, bh, r, fill=fill, stroke=outline, stroke_width=sw))
        if k != DISABLED:
            out.append(rect(x0 + r * 0.8, top + 5, bw - r * 1.6, 4, 2, fill=S.WHITE, opacity=0.28))
    return out, top + bh / 2


def button_strip(w, h, colour="teal", shape="pill", icon=None):
    """A five-frame button: normal, hovered, pressed, spare (as normal), disabled."""

    def frame(doc, k, t):
        look = NORMAL if k == SPARE else k
        body, cy = _button_body(w, h, look, colour, shape)
        if icon:
            ink = S.lighter(S.GRAY, 0.6) if look == DISABLED else S.WHITE
            body.append(group(ICONS[icon](ink), transform=f"translate({w / 2} {cy})"))
        return body

    return strip(w, h, 5, frame)


# Icons are drawn about (0, 0) in a 32 by 32 box, white on the button.
def _stroke(colour, width=4.0):
    return dict(fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round")


def _icon_prev(c):
    return [polyline([(4, -10), (-6, 0), (4, 10)], **_stroke(c, 5))]


def _icon_next(c):
    return [polyline([(-4, -10), (6, 0), (-4, 10)], **_stroke(c, 5))]


def _icon_close(c):
    return [line(-8, -8, 8, 8, **_stroke(c, 5)), line(8, -8, -8, 8, **_stroke(c, 5))]


def _icon_pause(c):
    return [rect(-9, -10, 6, 20, 2, fill=c), rect(3, -10, 6, 20, 2, fill=c)]


def _icon_play(c):
    return [path("M-6 -11 L10 0 L-6 11 Z", fill=c, stroke=c, stroke_width=3, stroke_linejoin="round")]


def _icon_restart(c):
    a0, a1, r = math.radians(-60), math.radians(230), 10
    x0, y0 = r * math.cos(a0), r * math.sin(a0)
    x1, y1 = r * math.cos(a1), r * math.sin(a1)
    return [path(f"M{x0:.2f} {y0:.2f} A{r} {r} 0 1 1 {x1:.2f} {y1:.2f}", **_stroke(c, 4)),
            polygon([(x0 + 6, y0 - 3), (x0 - 3, y0 - 5), (x0 + 1, y0 + 5)], fill=c, stroke=c,
                    stroke_width=2, stroke_linejoin="round")]


def _icon_home(c):
    return [path("M-11 -1 L0 -11 L11 -1", **_stroke(c, 4)),
            path("M-7 -3 V10 H-2 V3 H2 V10 H7 V-3", **_stroke(c, 3.5))]


def _icon_back(c):
    return [polyline([(-2, -10), (-11, -1), (-2, 8)], **_stroke(c, 4.5)),
            path("M-10 -1 H4 A7 7 0 0 1 4 13 H0", **_stroke(c, 4.5))]


ICONS = {"prev": _icon_prev, "next": _icon_next, "close": _icon_close, "pause": _icon_pause,
         "play": _icon_play, "restart": _icon_restart, "home": _icon_home, "back": _icon_back}


def panel(w, h):
    """A window background of paper on a soft lip; stretched when sized."""
    doc = Doc(w, h)
    sw = S.STROKE
    doc.add(rect(sw / 2, sw / 2 + 6, w - sw, h - sw - 6, S.RADIUS * 2, fill=S.INK, opacity=0.22))
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw - 6, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=sw))
    doc.add(rect(sw + 10, sw + 8, w - 2 * sw - 20, 5, 2.5, fill=S.WHITE, opacity=0.6))
    return doc


# Nine-slice panel parts, 24 by 24 each: corners, edges that repeat along their side, a centre.
SLICE = 24


def slice_part(row, col):
    """Part (row, col) of a nine-slice panel, rows and columns 1 to 3."""
    n = SLICE
    # Draw the whole 3 by 3 frame of 72 by 72 and crop the part: edges and centre stay uniform
    # along their repeat direction because the frame's straight runs are uniform.
    doc = Doc(n, n)
    big = 3 * n
    sw = S.STROKE
    lip = 5
    inner = [
        rect(sw / 2, sw / 2 + lip, big - sw, big - sw - lip, S.RADIUS * 2, fill=S.INK, opacity=0.22),
        rect(sw / 2, sw / 2, big - sw, big - sw - lip, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
             stroke_width=sw),
    ]
    # The straight runs must hold over a whole edge, so the rounded corners fit in one part.
    assert S.RADIUS * 2 + sw <= n
    clip = doc.clip_rect(0, 0, n, n)
    doc.add(group([group(inner, transform=translate(-(col - 1) * n, -(row - 1) * n))],
                  clip_path=clip))
    return doc


def checkbox(size=40):
    """Check box strip: off, hovered, pressed, the check mark alone, disabled."""
    sw = S.STROKE

    def box(fill, outline, glow=False):
        out = []
        if glow:
            g = S.FRAME_PAD + 1
            out.append(rect(g, g, size - 2 * g, size - 2 * g, S.RADIUS + 1, fill="none",
                            stroke=S.TEAL_LIGHT, stroke_width=2, opacity=0.8))
        out.append(rect(sw / 2 + 2, sw / 2 + 2, size - sw - 4, size - sw - 4, S.RADIUS, fill=fill,
                        stroke=outline, stroke_width=sw))
        return out

    def frame(doc, k, t):
        if k == 0:
            return box(S.PAPER, S.INK)
        if k == 1:
            return box(S.WHITE, S.TEAL_DARK, glow=True)
        if k == 2:
            return box(S.PAPER_SHADE, S.INK)
        if k == 3:
            pts = [(size * 0.26, size * 0.52), (size * 0.43, size * 0.7), (size * 0.78, size * 0.3)]
            return [polyline(pts, **_stroke(S.INK, 8)), polyline(pts, **_stroke(S.GREEN, 4.5))]
        return box(S.PAPER_SHADE, S.GRAY_DARK)

    return strip(size, size, 5, frame)


def switch_track(w=88, h=40):
    """The switch's track: a check on the right (shown when checked), a cross on the left."""
    doc = Doc(w, h)
    sw = S.STROKE
    r = (h - sw) / 2
    doc.add(rect(sw / 2, sw / 2, w - sw, h - sw, r, fill=S.PAPER_SHADE, stroke=S.INK,
                 stroke_width=sw))
    cy = h / 2
    lx, rx = h / 2 + 2, w - h / 2 - 2
    doc.add(line(lx - 6, cy - 6, lx + 6, cy + 6, **_stroke(S.SLATE, 3.5)))
    doc.add(line(lx + 6, cy - 6, lx - 6, cy + 6, **_stroke(S.SLATE, 3.5)))
    doc.add(polyline([(rx - 8, cy), (rx - 2, cy + 6), (rx + 8, cy - 6)], **_stroke(S.GREEN, 4)))
    return doc


def switch_knob(size=36):
    doc = Doc(size, size)
    c = size / 2
    doc.add(circle(c, c + 1.5, c - 2, fill=S.INK, opacity=0.25))
    doc.add(circle(c, c, c - 2.5, fill=S.WHITE, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(circle(c, c, c * 0.32, fill=S.TEAL))
    return doc


def two_halves(w, h, empty_fill, full_fill):
    """A texture of two halves, each w by h: the empty bar left, the full bar right."""
    doc = Doc(2 * w, h)
    sw = S.STROKE_SMALL
    e = S.FRAME_PAD + sw / 2  # each half keeps a clear ring
    r = (h - 2 * e) / 2
    for i, fill in enumerate((empty_fill, full_fill)):
        x = i * w
        doc.add(rect(x + e, e, w - 2 * e, h - 2 * e, r, fill=fill, stroke=S.INK, stroke_width=sw))
        if i == 1:
            doc.add(rect(x + r, e + sw / 2 + 2, w - 2 * r, max(2.0, h * 0.16), 1.5, fill=S.WHITE,
                         opacity=0.35))
    return doc


def slider_knob(size=32):
    doc = Doc(size, size)
    c = size / 2
    doc.add(circle(c, c + 1.5, c - 2, fill=S.INK, opacity=0.25))
    doc.add(circle(c, c, c - 2.5, fill=S.WHITE, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(circle(c, c, 4, fill=S.TEAL))
    return doc


SLIDER13_CELL = 32
SLIDER13_BAND = 12


def slider13():
    """Thirteen cells: minus button x3, plus button x3, thumb x3, start cap, body, end cap, fill."""
    n = SLIDER13_CELL
    c = n / 2
    band = SLIDER13_BAND
    y0, y1 = c - band / 2, c + band / 2
    sw = S.STROKE_SMALL

    def round_button(k, sign):
        fill = (S.TEAL, S.TEAL_LIGHT, S.TEAL_DARK)[k]
        r = c - 3
        out = [circle(c, c, r, fill=fill, stroke=S.INK, stroke_width=sw)]
        out.append(line(c - 6, c, c + 6, c, **_stroke(S.WHITE, 3.5)))
        if sign > 0:
            out.append(line(c, c - 6, c, c + 6, **_stroke(S.WHITE, 3.5)))
        return out

    def thumb(k):
        ring = (S.INK, S.TEAL_DARK, S.INK)[k]
        fill = (S.WHITE, S.WHITE, S.PAPER_SHADE)[k]
        return [circle(c, c + 1, c - 4, fill=S.INK, opacity=0.25),
                circle(c, c, c - 4.5, fill=fill, stroke=ring, stroke_width=sw + 0.5),
                circle(c, c, 3.5, fill=S.TEAL)]

    def cap(right):
        # The rounded end of the track reaches the cell edge that meets the body.
        r = band / 2
        if not right:
            d = (f"M{n} {y0} H{c} A{r} {r} 0 0 0 {c} {y1} H{n}")
        else:
            d = (f"M0 {y0} H{c} A{r} {r} 0 0 1 {c} {y1} H0")
        return [path(d + " Z", fill=S.PAPER_SHADE, stroke="none"),
                path(d, fill="none", stroke=S.INK, stroke_width=sw)]

    def vertical_band(fill):
        # The body and the fill are laid along their height: a vertical band, uniform down.
        x0, x1 = c - band / 2, c + band / 2
        return [rect(x0, 0, band, n, fill=fill),
                line(x0, 0, x0, n, stroke=S.INK, stroke_width=sw),
                line(x1, 0, x1, n, stroke=S.INK, stroke_width=sw)]

    def frame(doc, k, t):
        if k < 3:
            return round_button(k, -1)
        if k < 6:
            return round_button(k - 3, +1)
        if k < 9:
            return thumb(k - 6)
        if k == 9:
            return cap(False)
        if k == 10:
            return vertical_band(S.PAPER_SHADE)
        if k == 11:
            return cap(True)
        return vertical_band(S.TEAL)

    return strip(n, n, 13, frame)


def page_dots(size=24):
    """Two dots side by side: the current page's (left) and the others' (right)."""
    doc = Doc(2 * size, size)
    c = size / 2
    doc.add(circle(c, c, 7, fill=S.TEAL, stroke=S.INK, stroke_width=S.STROKE_SMALL))
    doc.add(circle(size + c, c, 5, fill=S.LINE, stroke=S.INK_SOFT, stroke_width=1.5, opacity=0.9))
    return doc


def star(size):
    """Two frames: an empty star, a full star."""
    c = size / 2

    def frame(doc, k, t):
        pts = star_points(c, c * 1.06, c * 0.92, c * 0.42)
        sw = max(S.STROKE_SMALL, size / 24)
        if k == 0:
            return [polygon(pts, fill=S.PAPER_SHADE, stroke=S.GRAY_DARK, stroke_width=sw,
                            stroke_linejoin="round")]
        shine = star_points(c, c * 1.06, c * 0.5, c * 0.22)
        return [polygon(pts, fill=S.GOLD, stroke=S.INK, stroke_width=sw, stroke_linejoin="round"),
                polygon(shine, fill=S.GOLD_LIGHT, opacity=0.7)]

    return strip(size, size, 2, frame)


def heart(size=40):
    """Two frames: an empty heart, a full heart."""
    s = size / 40.0
    d = ("M20 34 C11 27 4 21 4 13.5 C4 8.5 8 5 12.5 5 C15.8 5 18.4 6.8 20 9.5 "
         "C21.6 6.8 24.2 5 27.5 5 C32 5 36 8.5 36 13.5 C36 21 29 27 20 34 Z")

    def frame(doc, k, t):
        if k == 0:
            body = path(d, fill=S.PAPER_SHADE, stroke=S.GRAY_DARK, stroke_width=S.STROKE_SMALL + 0.5,
                        stroke_linejoin="round")
            return [group([body], transform=f"scale({s})")]
        return [group([path(d, fill=S.CORAL, stroke=S.INK, stroke_width=S.STROKE_SMALL + 0.5,
                            stroke_linejoin="round"),
                       path("M10 11 A4.5 4.5 0 0 1 15 8.5", fill="none", stroke=S.WHITE,
                            stroke_width=2.5, stroke_linecap="round", opacity=0.6)],
                      transform=f"scale({s})")]

    return strip(size, size, 2, frame)


def cursor(size=32):
    """The game's pointer: its tip is the texture's upper-left corner."""
    doc = Doc(size, size)
    pts = [(1.5, 1.5), (1.5, 23), (7, 18), (11, 27), (15, 25.2), (11, 16.5), (18.5, 16.5)]
    d = "M" + " L".join(f"{x} {y}" for x, y in pts) + " Z"
    doc.add(path(d, fill=S.INK, opacity=0.3, transform="translate(1.5 1.5)"))
    doc.add(path(d, fill=S.WHITE, stroke=S.INK, stroke_width=S.STROKE_SMALL, stroke_linejoin="round"))
    return doc
