"""The side bar's round icon buttons, and the help pages' pictures of the board,
composed from the board's own art. The clue numbers on those pictures are labels
of the help pages (text stays out of pictures), so this module also writes the pages files,
with each number placed over its row or column."""

import re

from . import board, controls, gui, widgets
from . import style as S
from .svg import Doc, circle, group, line, path, polygon, polyline, rect, star_points, translate

CELL = board.CELL_SIZES[0]
BLOCK = 5 * CELL + 2 * board.BLOCK_GAP  # a 5 by 5 block tile with its gap
PICTURE_W, PICTURE_H = 400, 200


# ---- composing ------------------------------------------------------------------------------

def embed(doc, sub, x, y, frame=None, frame_w=None, scale=1.0, crop=None):
    """Draws another picture (or one frame of a strip, or its upper left crop) into doc at
    (x, y); its gradients and clips get ids of their own."""
    prefix = doc.new_id("e") + "_"

    def own(text):
        return re.sub(r'(id="|url\(#)', lambda m: m.group(1) + prefix, text)

    doc.defs += [own(d) for d in sub.defs]
    body = [own(b) for b in sub.body]
    if frame is not None:
        clip = doc.clip_rect(0, 0, frame_w, sub.height)
        body = [group([group(body, transform=translate(-frame * frame_w, 0))], clip_path=clip)]
    elif crop is not None:
        body = [group(body, clip_path=doc.clip_rect(0, 0, crop[0], crop[1]))]
    doc.add(group(body, transform=f"{translate(x, y)} scale({scale})"))


GAP = board.BLOCK_GAP
STEP = 5 * CELL + GAP  # from one block tile to the next: they overlap on the gap


class Board:
    """A board of cols by rows cells (whole blocks of 5, or a single line) with its upper left
    corner at (x, y) in a picture: the block tiles, then cells by column and row."""

    def __init__(self, doc, x, y, cols=5, rows=5):
        self.doc, self.x, self.y, self.cols, self.rows = doc, x, y, cols, rows
        tile = board.block(5, CELL)
        for bx in range(0, cols, 5):
            for by in range(0, rows, 5):
                tx, ty = x + (bx // 5) * STEP, y + (by // 5) * STEP
                if rows >= 5:
                    embed(doc, tile, tx, ty)
                else:
                    embed(doc, tile, tx, ty, crop=(BLOCK, GAP + rows * CELL))
                    doc.add(rect(tx, ty + GAP + rows * CELL, BLOCK, GAP, fill=S.INK_SOFT))

    def corner(self, c, r):
        return (self.x + GAP + c * CELL + (c // 5) * GAP, self.y + GAP + r * CELL + (r // 5) * GAP)

    def centre(self, c, r):
        x, y = self.corner(c, r)
        return x + CELL / 2, y + CELL / 2

    def fill(self, c, r):
        x, y = self.corner(c, r)
        embed(self.doc, board.cell_fill(CELL), x, y, board.CELL_FRAMES - 1, CELL)

    def cross(self, c, r):
        x, y = self.corner(c, r)
        embed(self.doc, board.cell_cross(CELL), x, y, board.CELL_FRAMES - 1, CELL)

    def select(self, c, r, tool="yes"):
        x, y = self.corner(c, r)
        embed(self.doc, board.selection(CELL, tool), x, y)

    def ring(self, c, r, colour):
        """A cell picked out by a ring of its own colour."""
        x, y = self.corner(c, r)
        self.doc.add(rect(x - 1, y - 1, CELL + 2, CELL + 2, S.RADIUS_SMALL, fill="none",
                          stroke=colour, stroke_width=3))

    def draw(self, rows):
        """Rows of text: "#" filled, "x" crossed, "s" selected, "." closed."""
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                if ch == "#":
                    self.fill(c, r)
                elif ch == "x":
                    self.cross(c, r)
                elif ch == "s":
                    self.select(c, r)


def runs(line_text, filled="#"):
    out, n = [], 0
    for ch in line_text + ".":
        if ch in filled:
            n += 1
        elif n:
            out.append(n)
            n = 0
    return out or [0]


# Clue numbers: labels over the picture, in the clue font, ink; the struck ones in ink soft.
ROW_STEP, COL_STEP = 20, 18


def clue_labels(b, solution, rows=True, cols=True, only_row=None):
    """The labels of a board's clue numbers, (x, y, text) from the picture's upper left: every
    row's and column's, or one row's only."""
    out = []
    if rows:
        for r, line_text in enumerate(solution):
            if only_row is not None and r != only_row:
                continue
            numbers = runs(line_text)
            cy = b.centre(0, r)[1]
            for k, n in enumerate(reversed(numbers)):
                out.append((b.x - 12 - k * ROW_STEP, cy, str(n)))
    if cols:
        for c in range(len(solution[0])):
            numbers = runs("".join(row[c] for row in solution))
            cx = b.centre(c, 0)[0]
            for k, n in enumerate(reversed(numbers)):
                out.append((cx, b.y - 12 - k * COL_STEP, str(n)))
    return out


# ---- the side bar's icons -------------------------------------------------------------------

def _pen(c, w=3.5):
    return dict(fill="none", stroke=c, stroke_width=w, stroke_linecap="round",
                stroke_linejoin="round")


def _icon_packs(c):
    out = []
    for x, y in ((-10, -10), (1, -10), (-10, 1), (1, 1)):
        out.append(rect(x, y, 9, 9, 2, fill=c))
    return out


def _icon_tutorial(c):
    # A pencil writing a line.
    return [path("M-9 9 L-7 2 L5 -10 L10 -5 L-2 7 Z", fill=c, stroke=c, stroke_width=1.5,
                 stroke_linejoin="round"),
            line(2, -7, 7, -2, stroke=S.TEAL_DARK, stroke_width=2),
            line(-12, 13, 12, 13, **_pen(c, 3))]


def _icon_trophies(c):
    # A medal on its ribbon.
    return [polygon([(-7, -13), (-1, -13), (3, -3), (-3, -3)], fill=c),
            polygon([(1, -13), (7, -13), (3, -3), (-1, -4)], fill=c, opacity=0.75),
            circle(0, 5, 8.5, fill=c),
            polygon(star_points(0, 5.5, 5, 2.2), fill=S.TEAL_DARK)]


def _icon_shop(c):
    return [path("M-6 -5 V-8 A6 6 0 0 1 6 -8 V-5", **_pen(c)),
            path("M-12 -5 H12 L10.5 13 H-10.5 Z", fill=c, stroke=c, stroke_width=2,
                 stroke_linejoin="round"),
            path("M0 -0.5 V8.5 M-4.5 4 H4.5", **_pen(S.TEAL_DARK, 3))]


def _icon_offers(c):
    # A gift box.
    return [rect(-11, -3, 22, 15, 2, fill=c),
            rect(-13, -8, 26, 6, 2, fill=c),
            line(0, -8, 0, 12, stroke=S.TEAL_DARK, stroke_width=3),
            path("M0 -8 C-3 -15 -10 -13 -7 -9 Z M0 -8 C3 -15 10 -13 7 -9 Z", fill="none",
                 stroke=c, stroke_width=2.5, stroke_linejoin="round")]


def _icon_options(c):
    # A gear.
    teeth = []
    for i in range(8):
        teeth.append(rect(-3, -14, 6, 7, 1.5, fill=c, transform=f"rotate({i * 45})"))
    return teeth + [circle(0, 0, 9.5, fill=c), circle(0, 0, 4, fill=S.TEAL_DARK)]


SIDEBAR_ICONS = {"packs": _icon_packs, "tutorial": _icon_tutorial, "trophies": _icon_trophies,
                 "shop": _icon_shop, "offers": _icon_offers, "options": _icon_options}


# ---- the help pictures ----------------------------------------------------------------------

def _trail(d, colour, dash="6 6", width=3):
    """The dashed way something goes: a hint, a coin, a mistake, a stroke."""
    return path(d, fill="none", stroke=colour, stroke_width=width, stroke_dasharray=dash,
                stroke_linecap="round")


ERROR_MARKER_SETTLED = 7  # the last of the marker's eight frames


def _error_slot(doc, x, y, marked, scale=1.0):
    """One slot of the error panel at (x, y): its marker, or the dashed ring of a free one."""
    if marked:
        embed(doc, board.error_marker(), x, y, ERROR_MARKER_SETTLED, board.ERROR_SLOT,
              scale=scale)
        return
    r = board.ERROR_SLOT / 2 * scale
    doc.add(circle(x + r, y + r, r - 3 * scale, fill="none", stroke=S.LINE, stroke_width=2,
                   stroke_dasharray="3 3"))


HEART = [".#.#.", "#####", "#####", ".###.", "..#.."]


def help_clues():
    """A solved heart with its clue numbers (labels): the runs of every line."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 150, 56)
    b.draw(HEART)
    return doc


def help_tools():
    """A stroke along a row with the fill tool, crosses on the empty cells, the tool switch."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 60, 33)
    b.draw([".#.#.", "sssss", "x...x", "x...x", "xx.xx"])
    embed(doc, gui.cursor(), b.centre(4, 1)[0] - 2, b.centre(4, 1)[1] - 2)
    # The tool switch, fill (the knob left shows the filled cell), then cross below it.
    for y, knob_left in ((58, True), (122, False)):
        x = 268
        embed(doc, widgets.tool_switch_track(), x, y)
        embed(doc, gui.switch_knob(), x + (2 if knob_left else 50), y + 2)
    return doc


def help_mistakes():
    """A cell opened with the wrong tool: revealed as what it is, ringed in coral; one error."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 60, 33)
    b.draw([".#.#.", "#####", "x#...", ".....", "....."])
    b.ring(0, 2, S.CORAL)
    x, y = b.corner(0, 2)
    # The error slots: one marker, two still free.
    for i in range(3):
        _error_slot(doc, 262 + i * (board.ERROR_SLOT + 6), 82, i == 0)
    doc.add(_trail(f"M{x + CELL + 4} {y + CELL / 2} C 190 {y + 60} 230 120 258 104", S.CORAL,
                   "5 5", 2.5))
    return doc


def help_hints():
    """The hint button and the hint flying to a cell that it opens."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 216, 33)
    b.draw(["x#x#x", "#####", "..#..", ".....", "....."])
    embed(doc, controls.hint_count(), 40, 64, 2, controls.HINT)
    tx, ty = b.centre(1, 2)
    doc.add(_trail(f"M112 92 C 150 40 {tx - 60} {ty - 70} {tx - 6} {ty - 8}", S.GOLD))
    embed(doc, board.cell_glow(CELL), tx - CELL / 2, ty - CELL / 2, 2, CELL)
    embed(doc, board.hint(), tx - 24, ty - 24, 0, 48)
    return doc


def help_lives():
    """Five hearts, one of them spent, and the clock that brings it back."""
    doc = Doc(PICTURE_W, PICTURE_H)
    for i in range(5):
        embed(doc, gui.heart(), 52 + i * 56, 56, 1 if i < 4 else 0, 40, scale=1.2)
    cx, cy = 300, 150
    doc.add(circle(cx, cy, 20, fill=S.PAPER, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(line(cx, cy, cx, cy - 12, **_pen(S.INK, 3)))
    doc.add(line(cx, cy, cx + 9, cy + 4, **_pen(S.INK, 3)))
    doc.add(_trail(f"M{cx - 30} {cy - 20} C {cx - 60} {cy - 50} {cx - 10} {cy - 70} {cx} {cy - 58}",
                   S.TEAL, "5 5"))
    return doc


def help_coins():
    """Revealed cells pay coins; the gold bonus cell pays more."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 60, 33)
    b.draw(["..#..", ".###.", "#####", ".....", "....."])
    b.ring(2, 2, S.GOLD)
    bx, by = b.corner(2, 2)
    for x, y, s in ((250, 60, 1.4), (300, 90, 1.8), (262, 122, 1.2)):
        embed(doc, board.coin(), x, y, 0, 32, scale=s)
    doc.add(_trail(f"M{bx + CELL + 6} {by + 4} C 200 {by - 30} 230 110 252 104", S.GOLD))
    return doc


def help_stars():
    """Stars by mistakes: three without one, two with one, one with more."""
    doc = Doc(PICTURE_W, PICTURE_H)
    for col, (stars, errors) in enumerate(((3, 0), (2, 1), (1, 2))):
        cx = 70 + col * 130
        for k in range(3):
            embed(doc, gui.star(48), cx - 54 + k * 36, 40 + (0 if k == 1 else 8),
                  1 if k < stars else 0, 48, scale=0.75)
        for k in range(2):
            _error_slot(doc, cx - 42 + k * 30, 118, k < errors, scale=0.72)
    return doc


OVERLAP_RUN = 7


def help_tip_overlap():
    """A run of 7 in a line of 10: wherever it lies, it covers the four middle cells."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 70, 84, cols=10, rows=1)
    x0, y0 = b.corner(0, 0)
    # Its leftmost and its rightmost place, above and below the line.
    for first, y in ((0, y0 - 30), (10 - OVERLAP_RUN, y0 + CELL + 12)):
        left = b.corner(first, 0)[0]
        right = b.corner(first + OVERLAP_RUN - 1, 0)[0] + CELL
        doc.add(rect(left + 1, y, right - left - 2, 16, 8, fill=S.TEAL_LIGHT, opacity=0.55,
                     stroke=S.TEAL_DARK, stroke_width=2))
    for c in range(10 - OVERLAP_RUN, OVERLAP_RUN):
        b.fill(c, 0)
    return doc


CROSS_BOARD = [".....", ".....", "##x#x", ".....", "....."]
CROSS_ROW = 2


def _cross_clues(b):
    return clue_labels(b, [row.replace("x", ".") for row in CROSS_BOARD], cols=False,
                       only_row=CROSS_ROW)


def help_tip_cross():
    """A line whose runs are all placed: the rest of it crossed, its numbers struck out."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 150, 56)
    b.draw(CROSS_BOARD)
    for x, y, _ in _cross_clues(b):
        embed(doc, board.clue_cross(22), x - 11, y - 11, 5, 22)
    return doc


def help_tip_cancel():
    """A stroke let go over the cancel button beside the board, or both buttons pressed."""
    doc = Doc(PICTURE_W, PICTURE_H)
    b = Board(doc, 40, 33)
    b.draw([".....", "sss..", ".....", ".....", "....."])
    embed(doc, controls.reset_selection(), 218, 40)
    sx, sy = b.centre(2, 1)
    doc.add(_trail(f"M{sx + 14} {sy} C 200 {sy - 30} 200 70 224 72", S.CORAL))
    # A mouse with both buttons held.
    mx, my = 320, 120
    doc.add(rect(mx - 22, my - 30, 44, 64, 22, fill=S.PAPER, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(path(f"M{mx - 19} {my - 6} V{my - 12} A19 19 0 0 1 {mx - 1.5} {my - 27.5} V{my - 6} Z",
                 fill=S.TEAL, stroke=S.INK, stroke_width=2))
    doc.add(path(f"M{mx + 19} {my - 6} V{my - 12} A19 19 0 0 0 {mx + 1.5} {my - 27.5} V{my - 6} Z",
                 fill=S.TEAL, stroke=S.INK, stroke_width=2))
    return doc


# The clue numbers over a help picture, (x, y, text, struck out); the struck ones are faded
# under their strike.
def _clues_of(maker):
    doc = Doc(PICTURE_W, PICTURE_H)
    if maker is help_clues:
        return [c + (False,) for c in clue_labels(Board(doc, 150, 56), HEART)]
    if maker is help_tip_overlap:
        b = Board(doc, 70, 84, cols=10, rows=1)
        return [(b.x - 12, b.centre(0, 0)[1], str(OVERLAP_RUN), False)]
    if maker is help_tip_cross:
        return [c + (True,) for c in _cross_clues(Board(doc, 150, 56))]
    return []


# ---- the help pages -------------------------------------------------------------------------

# The help windows' pages: each page a picture, a heading and a text (string-table keys).
HELP_PAGES = {
    "help_solving.xml": [
        ("help_clues", help_clues, "help_txt_clues_title", "help_txt_clues"),
        ("help_tools", help_tools, "help_txt_tools_title", "help_txt_tools"),
        ("help_mistakes", help_mistakes, "help_txt_mistakes_title", "help_txt_mistakes"),
    ],
    "help_gameplay.xml": [
        ("help_hints", help_hints, "help_txt_hints_title", "help_txt_hints"),
        ("help_lives", help_lives, "help_txt_lives_title", "help_txt_lives"),
        ("help_coins", help_coins, "help_txt_coins_title", "help_txt_coins"),
        ("help_stars", help_stars, "help_txt_stars_title", "help_txt_stars"),
    ],
    "help_tips.xml": [
        ("help_tip_overlap", help_tip_overlap, "help_txt_tip_overlap_title",
         "help_txt_tip_overlap"),
        ("help_tip_cross", help_tip_cross, "help_txt_tip_cross_title", "help_txt_tip_cross"),
        ("help_tip_cancel", help_tip_cancel, "help_txt_tip_cancel_title", "help_txt_tip_cancel"),
    ],
}

# A page: 720 by 340, the picture above, its heading and, from just below it, its text.
ITEM_W, ITEM_H = 720, 340
PICTURE_Y, HEADING_Y, TEXT_Y = -70, 52, 76
FONT = "data/share/font font_{0}.xml"
FONT_TEXTURE = "data/share/font font_{0}.png"
INK = "FF2E3A59"
INK_SOFT = "FF56627F"
SLATE = "FF8C97AE"


def _label(ident, font, text, colour, x, y, indent, hot_spot=None):
    align = f' HOT_SPOT="{hot_spot}"' if hot_spot is not None else ""
    return (f'{indent}<WLABEL ID="{ident}" FONT="{FONT.format(font)}" '
            f'FONT_TEXTURE="{FONT_TEXTURE.format(font)}" TEXT="{text}"{align} '
            f'FONT_COLOR="{colour}">\n'
            f'{indent}\t<POSITION>{round(x)} {round(y)}</POSITION>\n'
            f'{indent}</WLABEL>\n')


def pages_xml(pages):
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- Written by tools/art/make_art.py (artgen/helppages.py): one help page per item, its\n"
           "     picture with the clue numbers over it, then its heading and text. -->\n",
           f'<pages cols="1" rows="1" turn_type="SLIDE_HORIZONTAL" turn_time="0.4" '
           f'turn_offset="1024 0" pos="0 -30" slide_rect="112 154 912 494">\n']
    for name, maker, heading, text in pages:
        out.append(f'\t<item size="{ITEM_W} {ITEM_H}">\n\t\t<GUI>\n')
        out.append(f'\t\t\t<IMAGE ID="1">\n\t\t\t\t<FILE>{name}.png</FILE>\n'
                   f'\t\t\t\t<POSITION>0 {PICTURE_Y}</POSITION>\n')
        clues = _clues_of(maker)
        if clues:
            out.append("\t\t\t\t<CONTEXT>\n")
            for k, (x, y, number, struck) in enumerate(clues):
                out.append(_label(10 + k, "clue", number, SLATE if struck else INK,
                                  x - PICTURE_W / 2, y - PICTURE_H / 2, "\t\t\t\t\t"))
            out.append("\t\t\t\t</CONTEXT>\n")
        out.append("\t\t\t</IMAGE>\n")
        out.append(_label(2, "button", heading, INK, 0, HEADING_Y, "\t\t\t"))
        out.append(_label(3, "body", text, INK_SOFT, 0, TEXT_Y, "\t\t\t", hot_spot=1))
        out.append("\t\t</GUI>\n\t</item>\n")
    out.append("</pages>\n")
    return "".join(out)


def write_pages(resources, main):
    folder = resources / main / "help"
    folder.mkdir(parents=True, exist_ok=True)
    for file, pages in HELP_PAGES.items():
        (folder / file).write_text(pages_xml(pages))


def arts(Art, main):
    """The manifest entries of these pictures, for make_art.py."""
    gui.ICONS.update(SIDEBAR_ICONS)
    g = f"{main}/gui"
    out = [Art(f"{g}/icon_{icon}.png", lambda i=icon: gui.button_strip(56, 56, "teal", "round", i),
               f"BUTTON5: round {icon} button of the side bar", (5, 1), 5)
           for icon in SIDEBAR_ICONS]
    for pages in HELP_PAGES.values():
        for name, maker, heading, _ in pages:
            out.append(Art(f"{main}/help/{name}.png", maker,
                           f"help page picture under \"{heading}\""))
    return out
