"""What the puzzle board draws: cells, blocks, selection, clue bars, frame, errors, hint, coin."""

import math

from . import style as S
from .svg import (Doc, circle, ellipse, group, line, path, polygon, rect, star_points, strip,
                  translate, fmt)

# The board's cell size in pixels: every level uses it ("elSize" 26 26), because the effects
# animations are drawn at their frame size. Add a size here to make a set for it.
CELL_SIZES = (26,)
# The gap between blocks ("shiftBlock" -2 -2): a block tile carries it round its cells.
BLOCK_GAP = 2
CELL_FRAMES = 8


def ease_out_back(t, overshoot=1.6):
    t -= 1.0
    return 1.0 + t * t * ((overshoot + 1.0) * t + overshoot)


def cell_radius(size):
    return max(2.0, round(size * 0.14))


def cell_fill(size):
    """A filled square that pops in and settles: teal flash turning to ink."""
    m = max(1.5, size * 0.06)

    def frame(doc, k, t):
        p = (k + 1) / CELL_FRAMES
        s = ease_out_back(p)
        side = min((size - 2 * m) * s, size - 2 * S.FRAME_PAD - 0.5)
        o = (size - side) / 2
        colour = S.mix(S.TEAL_LIGHT, S.INK, min(1.0, p * 1.35))
        r = cell_radius(size) * s
        out = [rect(o, o, side, side, r, fill=colour)]
        if k == CELL_FRAMES - 1:
            # A soft sheen on the settled cell.
            out.append(rect(o + side * 0.14, o + side * 0.1, side * 0.72, max(1.0, side * 0.08),
                            max(0.5, side * 0.04), fill=S.WHITE, opacity=0.16))
        return out

    return strip(size, size, CELL_FRAMES, frame)


def cross_stroke(size):
    return max(2.0, round(size * 0.1))


def cell_cross(size):
    """An X drawn stroke by stroke, left-top to right-bottom first."""
    inset = size * 0.28
    w = cross_stroke(size)
    a0, a1 = (inset, inset), (size - inset, size - inset)
    b0, b1 = (size - inset, inset), (inset, size - inset)

    def seg(p, q, f):
        return line(p[0], p[1], p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f,
                    stroke=S.SLATE, stroke_width=w, stroke_linecap="round")

    def frame(doc, k, t):
        p = (k + 1) / CELL_FRAMES
        first = min(1.0, p * 2.0)
        second = max(0.0, p * 2.0 - 1.0)
        out = [seg(a0, a1, max(first, 0.08))]
        if second > 0:
            out.append(seg(b0, b1, second))
        return out

    return strip(size, size, CELL_FRAMES, frame)


def cell_glow(size):
    """The win sweep on one cell: a gold ring that grows and fades away (last frame empty)."""
    c = size / 2

    def frame(doc, k, t):
        if k == CELL_FRAMES - 1:
            return []
        p = k / (CELL_FRAMES - 1)
        r = size * (0.12 + 0.36 * p)
        fade = 1.0 - p
        return [
            circle(c, c, r, fill=S.GOLD_LIGHT, opacity=0.35 * fade),
            circle(c, c, r, fill="none", stroke=S.GOLD, stroke_width=max(1.5, size * 0.08) * fade + 0.5,
                   opacity=0.95 * fade),
        ]

    return strip(size, size, CELL_FRAMES, frame)


def clue_cross(size):
    """The strike over a crossed clue number: one slash from lower left, drawn in six frames."""
    frames = 6
    w = max(1.5, size * 0.07)
    p, q = (size * 0.22, size * 0.78), (size * 0.78, size * 0.22)

    def frame(doc, k, t):
        f = (k + 1) / frames
        return [line(p[0], p[1], p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f,
                     stroke=S.CORAL, stroke_width=w, stroke_linecap="round", opacity=0.85)]

    return strip(size, size, frames, frame)


def selection(size, tool):
    """The mark on a selected cell: teal for the fill tool, slate with a small x for the cross tool."""
    doc = Doc(size, size)
    m = 1.0
    colour = S.TEAL if tool == "yes" else S.SLATE
    doc.add(rect(m, m, size - 2 * m, size - 2 * m, cell_radius(size), fill=colour, opacity=0.28,
                 stroke=colour, stroke_width=S.STROKE_SMALL))
    if tool == "no":
        c, d = size / 2, size * 0.12
        for sx in (-1, 1):
            doc.add(line(c - d, c - d * sx, c + d, c + d * sx, stroke=colour,
                         stroke_width=max(1.5, size * 0.06), stroke_linecap="round"))
    return doc


def block(cells, size, gap=BLOCK_GAP):
    """The paper under one block of cells by cells, with its grid lines. The tile's outer gap is
    the line between blocks; neighbouring tiles overlap on it."""
    inner = cells * size
    side = inner + 2 * gap
    doc = Doc(side, side)
    doc.add(rect(0, 0, side, side, fill=S.INK_SOFT))
    doc.add(rect(gap, gap, inner, inner, fill=S.PAPER))
    for i in range(1, cells):
        x = gap + i * size
        doc.add(rect(x, gap, 1, inner, fill=S.LINE))
        doc.add(rect(gap, x, inner, 1, fill=S.LINE))
    return doc


def flat(w, h, colour, opacity=1.0):
    doc = Doc(w, h)
    doc.add(rect(0, 0, w, h, fill=colour, opacity=opacity))
    return doc


# The board's border: eight 16 by 16 parts of a nine-slice frame without a middle.
# Its outer half is the frame band, its inner half lies over the board and stays clear.
BORDER = 16
BAND = 7


def border_part(part):
    doc = Doc(BORDER, BORDER)
    b = BORDER
    band_inner = b - BAND      # distance from the outer edge where the band ends, seen from inside
    # Parts are drawn as the upper-left corner, top edge or left edge and then turned.
    turns = {"ul": 0, "ur": 90, "dr": 180, "dl": 270, "up": 0, "rt": 90, "dn": 180, "lt": 270}
    shapes = []
    if part in ("ul", "ur", "dr", "dl"):
        # Quarter ring centred on the inner corner (b, b): outer radius b, inner radius b - BAND.
        r_out, r_in = b - 0.5, band_inner - 0.5
        shapes.append(path(f"M{fmt(b - r_out)} {b} A{fmt(r_out)} {fmt(r_out)} 0 0 1 {b} {fmt(b - r_out)} "
                           f"L{b} {fmt(b - r_in)} A{fmt(r_in)} {fmt(r_in)} 0 0 0 {fmt(b - r_in)} {b} Z",
                           fill=S.INK))
        shapes.append(path(f"M{fmt(b - r_in)} {b} A{fmt(r_in)} {fmt(r_in)} 0 0 1 {b} {fmt(b - r_in)}",
                           fill="none", stroke=S.INK_SOFT, stroke_width=1.5, opacity=0.7))
    else:
        shapes.append(rect(0, 0.5, b, BAND - 0.5, fill=S.INK))
        shapes.append(line(0, BAND - 0.25, b, BAND - 0.25, stroke=S.INK_SOFT, stroke_width=1.5,
                           opacity=0.7))
    doc.add(group(shapes, transform=f"rotate({turns[part]} {b / 2} {b / 2})"))
    return doc


# Error panel: a marker per error, a lock on slots that the level does not allow.
ERROR_SLOT = 36
ERROR_COLUMNS = 6
ERROR_INTERVAL = 6
ERROR_PAD = 8


def error_marker():
    frames = 8
    c = ERROR_SLOT / 2

    def frame(doc, k, t):
        p = (k + 1) / frames
        s = min(ease_out_back(p, 2.2), 1.12)
        # The settled disc, its overshoot and its lip stay inside the frame's clear ring.
        r = min((ERROR_SLOT / 2 - 5.0) * s, ERROR_SLOT / 2 - 3.5)
        d = r * 0.42
        return [
            circle(c, c + 1.5 * min(s, 1.0), r, fill=S.CORAL_DARK),
            circle(c, c, r, fill=S.CORAL, stroke=S.INK, stroke_width=S.STROKE_SMALL),
            line(c - d, c - d, c + d, c + d, stroke=S.WHITE, stroke_width=3.2 * s,
                 stroke_linecap="round"),
            line(c + d, c - d, c - d, c + d, stroke=S.WHITE, stroke_width=3.2 * s,
                 stroke_linecap="round"),
        ]

    return strip(ERROR_SLOT, ERROR_SLOT, frames, frame)


def error_lock():
    doc = Doc(ERROR_SLOT, ERROR_SLOT)
    c = ERROR_SLOT / 2
    doc.add(circle(c, c, c - 2.5, fill=S.PAPER_SHADE, stroke=S.GRAY_DARK,
                   stroke_width=S.STROKE_SMALL))
    # A small padlock.
    doc.add(path(f"M{c - 5} {c - 1} V{c - 5} A5 5 0 0 1 {c + 5} {c - 5} V{c - 1}", fill="none",
                 stroke=S.GRAY_DARK, stroke_width=2.2))
    doc.add(rect(c - 7.5, c - 2, 15, 11, 2.5, fill=S.GRAY_DARK))
    doc.add(circle(c, c + 3, 1.8, fill=S.PAPER_SHADE))
    return doc


def error_panel():
    w = ERROR_COLUMNS * ERROR_SLOT + (ERROR_COLUMNS - 1) * ERROR_INTERVAL + 2 * ERROR_PAD
    h = ERROR_SLOT + 2 * ERROR_PAD
    doc = Doc(w, h)
    doc.add(rect(1.5, 1.5, w - 3, h - 3, S.RADIUS, fill=S.PAPER, opacity=0.9, stroke=S.INK,
                 stroke_width=S.STROKE, stroke_opacity=0.8))
    for i in range(ERROR_COLUMNS):
        x = ERROR_PAD + i * (ERROR_SLOT + ERROR_INTERVAL) + ERROR_SLOT / 2
        doc.add(circle(x, h / 2, ERROR_SLOT / 2 - 3, fill="none", stroke=S.LINE, stroke_width=2,
                       stroke_dasharray="3 3"))
    return doc


def hint():
    """The flying hint: a gold spark with turning rays."""
    size, frames = 48, 8
    c = size / 2

    def frame(doc, k, t):
        a = k * 45.0 / frames
        pulse = 1.0 + 0.08 * math.sin(k / frames * 2 * math.pi)
        halo = c - 2 * S.FRAME_PAD
        glow = doc.radial(c, c, halo, [(0, S.GOLD_LIGHT, 0.9), (0.55, S.GOLD, 0.35),
                                       (1, S.GOLD, 0)])
        rays = []
        for i in range(8):
            ang = math.radians(a + i * 45)
            r0, r1 = 9 * pulse, (19 if i % 2 == 0 else 14.5) * pulse
            rays.append(line(c + r0 * math.cos(ang), c + r0 * math.sin(ang),
                             c + r1 * math.cos(ang), c + r1 * math.sin(ang), stroke=S.GOLD,
                             stroke_width=2.5, stroke_linecap="round"))
        return [circle(c, c, halo, fill=glow)] + rays + [
            polygon(star_points(c, c, 10.5 * pulse, 4.8 * pulse, 4, a * 2 - 90), fill=S.WHITE,
                    stroke=S.GOLD_DARK, stroke_width=1.5, stroke_linejoin="round"),
        ]

    return strip(size, size, frames, frame)


def _bulb(cx, cy, s):
    return group([
        path("M-9 2 A11 11 0 1 1 9 2 C6 6 5 8 5 11 H-5 C-5 8 -6 6 -9 2 Z", fill=S.WHITE,
             stroke=S.INK, stroke_width=2.5, stroke_linejoin="round"),
        rect(-5, 13, 10, 3.5, 1.5, fill=S.INK),
        rect(-4, 18, 8, 3, 1.5, fill=S.INK),
        path("M-3 -4 A5 5 0 0 1 2 -8", fill="none", stroke=S.GOLD, stroke_width=2,
             stroke_linecap="round"),
    ], transform=f"translate({cx} {cy}) scale({s})")


def coin(size=32, frames=8):
    """A gold coin turning about its vertical axis."""
    c = size / 2
    r = c - 2

    def frame(doc, k, t):
        ang = k / frames * math.pi
        sx = abs(math.cos(ang))
        rx = max(1.6, r * sx)
        # The rim shows on the side turning away: left while the face turns right, then right.
        edge = 3.0 * math.sin(ang) * (1 if math.cos(ang) < 0 else -1)
        out = []
        if abs(edge) > 0.2:
            out.append(ellipse(c + edge / 2, c, rx, r, fill=S.GOLD_DARK, stroke=S.INK,
                               stroke_width=1.5))
        out.append(ellipse(c - edge / 2, c, rx, r, fill=S.GOLD, stroke=S.INK, stroke_width=1.5))
        if sx > 0.3:
            out.append(ellipse(c - edge / 2, c, rx * 0.62, r * 0.62, fill="none",
                               stroke=S.GOLD_DARK, stroke_width=1.5))
            out.append(polygon(star_points(c - edge / 2, c, r * 0.32, r * 0.14, 4), fill=S.GOLD_LIGHT,
                               transform=f"translate({c - edge / 2} {c}) scale({sx} 1) "
                                         f"translate({-(c - edge / 2)} {-c})"))
        return out

    return strip(size, size, frames, frame)


def particle_spark():
    size = 16
    doc = Doc(size, size)
    c = size / 2
    glow = doc.radial(c, c, c, [(0, S.WHITE, 1), (0.4, S.WHITE, 0.5), (1, S.WHITE, 0)])
    doc.add(circle(c, c, c, fill=glow))
    doc.add(polygon(star_points(c, c, 7.5, 1.6, 4), fill=S.WHITE))
    return doc


def particle_dot():
    size = 16
    doc = Doc(size, size)
    c = size / 2
    glow = doc.radial(c, c, c, [(0, S.WHITE, 1), (0.5, S.WHITE, 0.6), (1, S.WHITE, 0)])
    doc.add(circle(c, c, c, fill=glow))
    return doc
