"""The in-level controls strip right of the board: the hint button's count strip and its halo,
the store button, the reset-selection button, and the status card behind the coin counter and
the error markers."""

import math

from . import board, gui
from . import style as S
from .svg import Doc, circle, group, line, path, rect, star_points, polygon, strip, translate

# The strip's geometry in game pixels (docs/art.md, "The controls strip").
STRIP_X = 880
STRIP_W = 136
CARD_Y = 82
COIN_ROW = 56          # the card's top row: the coin icon and the coin counter
ERROR_COLUMNS = 3
ERROR_ROWS = 2

HINT = 72              # one picture of the hint button
COUNT_PICTURES = 5     # counts 0 to 3, then "4+"
HALO = 112
RESET = 64


def _digit(d, width=2.6):
    """The digit (or "+") as white strokes about (0, 0), about 11 pixels high."""
    pen = dict(fill="none", stroke=S.WHITE, stroke_width=width, stroke_linecap="round",
               stroke_linejoin="round")
    shapes = {
        "0": "M0 -5.5 C4.6 -5.5 4.6 5.5 0 5.5 C-4.6 5.5 -4.6 -5.5 0 -5.5 Z",
        "1": "M-2.4 -3.4 L0.6 -5.5 V5.5",
        "2": "M-3.4 -2.6 C-3.2 -6.6 3.6 -6.6 3.4 -2.4 C3.2 0 0.4 1.6 -3.6 5.5 H3.8",
        "3": "M-3.4 -3.8 C-2.4 -6.4 3.6 -6.2 3.4 -2.8 C3.3 -0.8 1.2 -0.3 -0.6 -0.2 "
             "C1.6 -0.2 3.9 0.6 3.7 3 C3.5 6.3 -2.6 6.5 -3.7 3.6",
        "4": "M1.8 5.5 V-5.5 L-4.2 2.2 H4.3",
        "+": "M0 -3 V3 M-3 0 H3",
    }
    return path(shapes[d], **pen)


def _count_badge(label):
    """The ink badge with the count, at the button's upper right."""
    cx, cy, r = 55.5, 16.5, 12.5
    out = [circle(cx, cy, r, fill=S.INK, stroke=S.PAPER, stroke_width=2)]
    if label == "4+":
        out.append(group([_digit("4")], transform=translate(cx - 2.6, cy)))
        out.append(group([_digit("+", 2.2)], transform=f"translate({cx + 5.6} {cy - 3}) scale(0.8)"))
    else:
        out.append(group([_digit(label)], transform=translate(cx, cy)))
    return out


def hint_count():
    """The hint control's "button_sprite": five pictures of the bulb button, each with its
    count badge: 0, 1, 2, 3 and "4+" (the control shows the last for 4 hints and more)."""
    c = HINT / 2
    labels = ["0", "1", "2", "3", "4+"]

    def frame(doc, k, t):
        return [
            circle(c, c + 3, 31, fill=S.GOLD_DARK),
            circle(c, c - 1, 30, fill=S.GOLD, stroke=S.INK, stroke_width=S.STROKE),
            path(f"M{c - 18} {c - 12} A22 22 0 0 1 {c + 6} {c - 25}", fill="none",
                 stroke=S.WHITE, stroke_width=2.5, stroke_linecap="round", opacity=0.35),
            board._bulb(c, c - 3, 1.0),
        ] + _count_badge(labels[k])

    return strip(HINT, HINT, COUNT_PICTURES, frame)


def hint_halo():
    """The hint control's "hint" animation: a soft gold glow with rays behind the button."""
    doc = Doc(HALO, HALO)
    c = HALO / 2
    glow = doc.radial(c, c, c - 2, [(0, S.GOLD_LIGHT, 0.9), (0.5, S.GOLD_LIGHT, 0.55),
                                    (1, S.GOLD, 0)])
    doc.add(circle(c, c, c - 2, fill=glow))
    for i in range(12):
        a = math.radians(i * 30 + 15)
        r0, r1 = 40, 50 if i % 2 == 0 else 46
        doc.add(line(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a),
                     c + r1 * math.sin(a), stroke=S.GOLD, stroke_width=3, stroke_linecap="round",
                     opacity=0.8))
    return doc


def _icon_store(colour):
    """A shopping bag with a plus, about (0, 0)."""
    return [
        path("M-6 -5 V-8 A6 6 0 0 1 6 -8 V-5", fill="none", stroke=colour, stroke_width=3.5,
             stroke_linecap="round"),
        path("M-12 -5 H12 L10.5 13 H-10.5 Z", fill=colour, stroke=colour, stroke_width=2,
             stroke_linejoin="round"),
        path("M0 -0.5 V8.5 M-4.5 4 H4.5", fill="none", stroke=S.GOLD_DARK, stroke_width=3,
             stroke_linecap="round"),
    ]


def store_button():
    """The store control's round gold button, the size of the hint button: five looks."""

    def frame(doc, k, t):
        look = gui.NORMAL if k == gui.SPARE else k
        body, cy = gui._button_body(HINT, HINT, look, "gold", "round")
        ink = S.lighter(S.GRAY, 0.6) if look == gui.DISABLED else S.WHITE
        body.append(group(_icon_store(ink), transform=translate(HINT / 2, cy)))
        return body

    return strip(HINT, HINT, 5, frame)


def reset_selection():
    """The reset-selection button: a stroke of three selected cells struck out. Drawn light so
    that the control's colours (idle, a stroke under way, the pointer on it) tint it."""
    doc = Doc(RESET, RESET)
    c = RESET / 2
    doc.add(circle(c, c + 3, 28, fill=S.PAPER_SHADE, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(circle(c, c, 28, fill=S.PAPER, stroke=S.INK, stroke_width=S.STROKE))
    cell, gap = 11, 2
    x0 = c - (3 * cell + 2 * gap) / 2
    for i in range(3):
        doc.add(rect(x0 + i * (cell + gap), c - cell / 2, cell, cell, 2.5, fill=S.TEAL,
                     opacity=0.45, stroke=S.TEAL_DARK, stroke_width=1.5))
    for sx in (-1, 1):
        doc.add(line(c - 14, c - 14 * sx, c + 14, c + 14 * sx, stroke=S.CORAL, stroke_width=5,
                     stroke_linecap="round"))
    return doc


def _coin_icon(cx, cy, r):
    return [
        circle(cx, cy + 1.5, r, fill=S.GOLD_DARK),
        circle(cx, cy, r, fill=S.GOLD, stroke=S.INK, stroke_width=S.STROKE_SMALL),
        circle(cx, cy, r * 0.62, fill="none", stroke=S.GOLD_DARK, stroke_width=1.5),
        polygon(star_points(cx, cy, r * 0.34, r * 0.15, 4), fill=S.GOLD_LIGHT),
    ]


def status_card():
    """The error panel's "background": a paper card whose top row holds the coin icon (the coin
    counter's number sits right of it) and whose lower part the 3 by 2 error slots."""
    slot, gap, pad = board.ERROR_SLOT, board.ERROR_INTERVAL, board.ERROR_PAD
    w = STRIP_W
    h = COIN_ROW + ERROR_ROWS * slot + (ERROR_ROWS - 1) * gap + 2 * pad
    doc = Doc(w, h)
    doc.add(rect(1.5, 1.5, w - 3, h - 3, S.RADIUS, fill=S.PAPER, opacity=0.92, stroke=S.INK,
                 stroke_width=S.STROKE, stroke_opacity=0.8))
    for shape in _coin_icon(19, COIN_ROW / 2, 10.5):
        doc.add(shape)
    doc.add(line(12, COIN_ROW, w - 12, COIN_ROW, stroke=S.LINE, stroke_width=2,
                 stroke_linecap="round"))
    for row in range(ERROR_ROWS):
        for col in range(ERROR_COLUMNS):
            x = pad + col * (slot + gap) + slot / 2
            y = COIN_ROW + pad + row * (slot + gap) + slot / 2
            doc.add(circle(x, y, slot / 2 - 3, fill="none", stroke=S.LINE, stroke_width=2,
                           stroke_dasharray="3 3"))
    return doc


def arts(Art, main):
    """The manifest entries of these pictures, for make_art.py."""
    b = f"{main}/board"
    g = f"{main}/gui"
    return [
        Art(f"{b}/hint_count.png", hint_count,
            "hint control \"button_sprite\": the bulb button with its count, 0 to 3 and 4+",
            (5, 1), 5),
        Art(f"{b}/hint_halo.png", hint_halo,
            "hint control \"hint\": the glow behind the button, faded in and out with it",
            (1, 1), 1, dict(loop="0", fps="1")),
        Art(f"{b}/status_card.png", status_card,
            "error panel \"background\": the coin row and 3 by 2 error slots of 36 px, interval "
            "6, first slot at 8 64", (1, 1), 1, dict(loop="0", fps="1")),
        Art(f"{b}/reset_selection.png", reset_selection,
            "reset-selection control \"sprite\": tinted by its begin, middle and end colours",
            (1, 1), 1, dict(loop="0", fps="1")),
        Art(f"{g}/icon_store.png", store_button,
            "BUTTON5: round gold store button, the size of the hint button", (5, 1), 5),
    ]
