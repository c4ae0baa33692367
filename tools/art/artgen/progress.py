"""Trophy icons (earned and not yet earned) and the shop's item pictures.

Each picture is a pixel emblem, drawn as puzzle cells like the packs' motifs: on a medal for a
trophy, on a paper card for a shop item.
"""

from . import style as S
from .scenes import MOTIFS, cell_square
from .svg import Doc, circle, group, line, path, polygon, rect

ICON = 128   # a trophy icon's side
PICTURE = 96  # a shop picture's side

BULB = ["...#####...", "..#######..", ".#########.", ".#########.", ".#########.",
        "..#######..", "...#####...", "...........", "...#####...", "....###....",
        ".....#....."]
CHECK = ["..........#", ".........##", "........##.", ".......##..", "#.....##...",
         "##...##....", ".##.##.....", "..###......", "...#......."]
WATCH = ["....###....", ".....#.....", "...#####...", "..#.....#..", ".#...#...#.",
         ".#...#...#.", ".#...###.#.", ".#.......#.", "..#.....#..", "...#####..."]
HEART = [".##...##.", "####.####", "#########", "#########", ".#######.", "..#####..",
         "...###...", "....#...."]
STAR = [".....#.....", "....###....", "....###....", "###########", ".#########.",
        "..#######..", "..#######..", ".####.####.", ".###...###.", "##.......##"]
COIN = ["...#####...", ".#########.", ".##.....##.", "##..###..##", "##.#####.##",
        "##.#####.##", "##.#####.##", "##..###..##", ".##.....##.", ".#########.",
        "...#####..."]
CUP = ["###########", "#.#######.#", "#.#######.#", ".#.#####.#.", "...#####...",
       "....###....", ".....#.....", ".....#.....", "...#####...", "..#######.."]
CROSS = ["##.......##", "###.....###", ".###...###.", "..###.###..", "...#####...",
         "....###....", "...#####...", "..###.###..", ".###...###.", "###.....###",
         "##.......##"]
ARROW = ["......#.....", "......##....", "..#######...", ".##...##....", "##....#.....",
         "##..........", "##........##", "##........##", ".##......##.", "..########..",
         "....####...."]

# Trophy file stem -> (emblem, colour, tier dots, struck through).
TROPHIES = {
    "training01": (MOTIFS["tutorial"], S.PACK_THEMES["tutorial"][2], 0, False),
    "hints01": (BULB, S.GOLD_DARK, 0, False),
    "hints01_no": (BULB, S.SLATE, 0, True),
    "noerrors01": (CHECK, S.GREEN, 0, False),
    "intime01": (WATCH, S.TEAL_DARK, 0, False),
    "lives01_buy": (HEART, S.CORAL, 0, False),
    "stars01": (STAR, S.GOLD_DARK, 1, False),
    "stars02": (STAR, S.GOLD_DARK, 2, False),
    "stars03": (STAR, S.GOLD_DARK, 3, False),
    "currency01": (COIN, S.GOLD_DARK, 1, False),
    "currency02": (COIN, S.GOLD_DARK, 2, False),
    "currency03": (COIN, S.GOLD_DARK, 3, False),
    "alltrophies": (CUP, S.TEAL_DARK, 0, False),
}
for _name, (_top, _bottom, _motif) in S.PACK_THEMES.items():
    if _name.startswith("pack"):
        TROPHIES[_name] = (MOTIFS[_name], S.darker(_motif, 0.12), 0, False)

# Shop item name -> (emblem, colour, badge): badge "+" for one more, "refill" for a refill.
STORE = {
    "hint_start": (BULB, S.GOLD_DARK, "+"),
    "refill_hint": (BULB, S.GOLD_DARK, "refill"),
    "error": (CROSS, S.SLATE, "+"),
    "life": (HEART, S.CORAL, "+"),
    "life_refill": (HEART, S.CORAL, "refill"),
    "secondchance": (ARROW, S.TEAL_DARK, ""),
}


def _emblem(pattern, cx, cy, box, colour, empty=None):
    """The pattern's cells centred on (cx, cy), the longer side filling box pixels."""
    rows, cols = len(pattern), max(len(r) for r in pattern)
    step = box / max(rows, cols)
    size = step * 0.86
    x0, y0 = cx - cols * step / 2, cy - rows * step / 2
    out = []
    for r, row in enumerate(pattern):
        for c, ch in enumerate(row):
            x, y = x0 + c * step + (step - size) / 2, y0 + r * step + (step - size) / 2
            if ch == "#":
                out.append(cell_square(x, y, size, colour))
            elif empty:
                out.append(cell_square(x, y, size, empty))
    return out


def _dots(n, cx, y, colour):
    return [circle(cx + (i - (n - 1) / 2) * 12, y, 4, fill=colour, stroke=S.INK,
                   stroke_width=1.5) for i in range(n)]


def _ribbon(earned):
    left, right = (S.TEAL, S.CORAL) if earned else (S.GRAY, S.GRAY_DARK)
    sw = S.STROKE
    return [
        polygon([(34, 4), (56, 4), (70, 52), (50, 60)], fill=left, stroke=S.INK,
                stroke_width=sw, stroke_linejoin="round"),
        polygon([(94, 4), (72, 4), (58, 52), (78, 60)], fill=right, stroke=S.INK,
                stroke_width=sw, stroke_linejoin="round"),
    ]


def _padlock(cx, cy):
    return group([
        circle(0, 0, 15, fill=S.PAPER, stroke=S.INK, stroke_width=S.STROKE_SMALL),
        path("M-5 -2 V-6 A5 5 0 0 1 5 -6 V-2", fill="none", stroke=S.GRAY_DARK, stroke_width=3),
        rect(-8, -3, 16, 12, 3, fill=S.GRAY_DARK),
    ], transform=f"translate({cx} {cy})")


def trophy_icon(name, earned):
    """A medal on two ribbon tails with the trophy's emblem; gray and locked before it is earned."""
    pattern, colour, dots, struck = TROPHIES[name]
    doc = Doc(ICON, ICON)
    cx, cy, r = ICON / 2, 72, 50
    rim, lip = (S.GOLD, S.GOLD_DARK) if earned else (S.GRAY, S.GRAY_DARK)
    face = S.PAPER if earned else S.PAPER_SHADE
    ink = colour if earned else S.LINE
    for e in _ribbon(earned):
        doc.add(e)
    doc.add(circle(cx, cy + S.LIP, r, fill=lip, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(circle(cx, cy, r, fill=rim, stroke=S.INK, stroke_width=S.STROKE))
    doc.add(circle(cx, cy, r - 9, fill=face, stroke=S.INK, stroke_width=S.STROKE_SMALL))
    if earned:
        doc.add(path(f"M{cx - 34} {cy - 22} A40 40 0 0 1 {cx - 8} {cy - 41}", fill="none",
                     stroke=S.WHITE, stroke_width=3, stroke_linecap="round", opacity=0.5))
    emblem_y = cy - 5 if dots else cy
    for e in _emblem(pattern, cx, emblem_y, 52 if dots else 58, ink):
        doc.add(e)
    if dots:
        for e in _dots(dots, cx, cy + 28, S.GOLD if earned else S.GRAY):
            doc.add(e)
    if struck:
        doc.add(line(cx - 24, cy + 24, cx + 24, cy - 24, stroke=S.CORAL if earned else S.LINE,
                     stroke_width=7, stroke_linecap="round"))
    if not earned:
        doc.add(_padlock(cx + 36, cy + 34))
    return doc


def _badge(kind, cx, cy):
    if not kind:
        return []
    out = [circle(cx, cy, 14, fill=S.TEAL, stroke=S.INK, stroke_width=S.STROKE_SMALL)]
    stroke = dict(stroke=S.WHITE, stroke_width=4, stroke_linecap="round", fill="none")
    if kind == "+":
        out += [line(cx - 6, cy, cx + 6, cy, **stroke), line(cx, cy - 6, cx, cy + 6, **stroke)]
    else:
        out += [path(f"M{cx + 6} {cy - 2} A6.5 6.5 0 1 1 {cx + 1} {cy - 6.5}", **stroke),
                polygon([(cx + 1, cy - 11), (cx + 6, cy - 6.5), (cx + 0.5, cy - 2)],
                        fill=S.WHITE)]
    return out


def store_picture(name):
    """A paper card with the item's emblem and a badge for one more or a refill."""
    pattern, colour, badge = STORE[name]
    n = PICTURE
    doc = Doc(n, n)
    sw = S.STROKE
    doc.add(rect(sw / 2, sw / 2 + S.LIP, n - sw, n - sw - S.LIP, S.RADIUS * 2, fill=S.INK,
                 opacity=0.25))
    doc.add(rect(sw / 2, sw / 2, n - sw, n - sw - S.LIP, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=sw))
    for e in _emblem(pattern, n / 2, n / 2 - 2, 56, colour, empty=S.PAPER_SHADE):
        doc.add(e)
    for e in _badge(badge, n - 22, n - 26):
        doc.add(e)
    return doc


def arts(Art, main):
    """The manifest entries of these pictures, for make_art.py."""
    out = []
    for name in TROPHIES:
        for earned, state in ((True, "open"), (False, "close")):
            use = "trophy icon \"image_%s\" of achievements_txt_%s_name: %s" % (
                state, name, "earned" if earned else "not yet earned")
            out.append(Art(f"{main}/trophies/trophy_{name}_{state}.png",
                           lambda n=name, e=earned: trophy_icon(n, e), use))
    for name in STORE:
        out.append(Art(f"{main}/store/store_{name}.png", lambda n=name: store_picture(n),
                       f"shop picture (\"image\") of the store item \"{name}\""))
    return out
