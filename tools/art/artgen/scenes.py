"""Full-screen and large pictures: pack backgrounds, logo, loading screen, splashes, edge tiles."""

import random

from . import style as S
from .svg import Doc, circle, group, line, polygon, rect, strip, translate

SCREEN_W, SCREEN_H = 1024, 768

# 5 by 7 letters for the logo, drawn as puzzle cells.
LETTERS = {
    "N": ["#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}

# Pixel motifs, one per pack and of its theme, drawn large and faint in a corner of its
# background.
MOTIFS = {
    # First steps: a pencil.
    "tutorial": [".........###", "........####", ".......####.", "......####..", ".....####...",
                 "....####....", "...####.....", "..####......", ".###........", ".##.........",
                 "#...........", "............"],
    # Little things: a magnifying glass.
    "pack_01": ["...#####....", "..##...##...", ".##.....##..", ".#.##....#..", ".#.#.....#..",
                ".#.......#..", ".##.....##..", "..##...##...", "...######...", ".......###..",
                "........###.", ".........###"],
    # At home: a house.
    "pack_02": ["............", ".....#......", "....###.....", "...#####....", "..#######...",
                ".#########..", "###########.", "..#.....#...", "..#.###.#...", "..#.#.#.#...",
                "..#.#.#.#...", "..#######..."],
    # Animal friends: a paw print.
    "pack_03": ["....##.##...", "...###.###..", "...###.###..", ".#..#...#..#", "###.......##",
                "###..##..###", ".#..####..#.", "...######...", "..########..", "..########..",
                "...##..##...", "............"],
    # On the move: a car.
    "pack_04": ["............", "............", "....#####...", "...##.#.##..", "..##..#..##.",
                ".##########.", "############", "############", "###..####..#", "...##....##.",
                "...##....##.", "............"],
    # Out in nature: a leaf.
    "pack_05": ["......##....", ".....####...", "....######..", "...###.###..", "..###..###..",
                "..##..####..", "..#..####...", "...#####....", "....##......", "...##.......",
                "..##........", ".##........."],
    # Play time: a puzzle piece.
    "pack_06": ["....##......", "...####.....", "...####.....", ".########...", ".########...",
                ".##########.", "...#########", "...#########", ".##########.", ".###..###...",
                ".###..###...", "............"],
    # Animal world: an elephant.
    "pack_07": ["............", "...######...", "..########..", ".##########.", "###.#######.",
                "#.#########.", "#.##########", "#..#########", "#..#########", "...##.##.##.",
                "...##.##.##.", "............"],
    # Places to see: a map pin.
    "pack_08": ["....####....", "...######...", "..###..###..", "..##....##..", "..##....##..",
                "..###..###..", "...######...", "...######...", "....####....", ".....##.....",
                ".....##.....", "............"],
}


def cell_square(x, y, size, fill, **extra):
    return rect(x, y, size, size, max(1.5, size * 0.18), fill=fill, **extra)


def pack_background(name):
    top, bottom, motif = S.PACK_THEMES[name]
    doc = Doc(SCREEN_W, SCREEN_H)
    grad = doc.linear(0, 0, 0, SCREEN_H, [(0, top), (1, bottom)])
    doc.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=grad))
    rng = random.Random(name)
    dark = name == "pack_08"
    # Scattered cells, denser towards the edges where the board does not reach.
    for _ in range(70):
        size = rng.choice((10, 14, 18, 24, 32))
        x = rng.uniform(-10, SCREEN_W)
        y = rng.uniform(-10, SCREEN_H)
        centre = abs(x - SCREEN_W / 2) < 330 and abs(y - SCREEN_H / 2) < 300
        if centre and rng.random() < 0.8:
            continue
        op = rng.uniform(0.05, 0.12) * (1.6 if dark else 1.0)
        if rng.random() < 0.5:
            doc.add(cell_square(x, y, size, motif, opacity=op))
        else:
            doc.add(cell_square(x, y, size, "none", stroke=motif, stroke_width=2, opacity=op * 1.4))
    # The motif: a 12 by 12 pixel picture of 22-pixel cells in the lower right corner.
    pattern = MOTIFS[name]
    cell, gap = 22, 4
    ox = SCREEN_W - 12 * (cell + gap) - 28
    oy = SCREEN_H - 12 * (cell + gap) - 24
    cells = []
    for r, row in enumerate(pattern):
        for c, ch in enumerate(row):
            x, y = ox + c * (cell + gap), oy + r * (cell + gap)
            if ch == "#":
                cells.append(cell_square(x, y, cell, motif, opacity=0.16 if dark else 0.11))
            else:
                cells.append(cell_square(x, y, cell, "none", stroke=motif, stroke_width=1.5,
                                         opacity=0.045))
    doc.add(group(cells))
    # A faint light from the top.
    glow = doc.radial(SCREEN_W / 2, -120, 700, [(0, S.WHITE, 0.35 if not dark else 0.12),
                                                 (1, S.WHITE, 0)])
    doc.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=glow))
    return doc


def _word(text, cell, gap, colours):
    """Elements of a word in puzzle-cell letters, and its width and height."""
    out = []
    step = cell + gap
    x = 0
    for i, ch in enumerate(text):
        rows = LETTERS[ch]
        colour = colours[i]
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                px, py = x + c * step, r * step
                if bit == "#":
                    out.append(cell_square(px, py, cell, colour))
                    out.append(rect(px + cell * 0.2, py + cell * 0.14, cell * 0.6, cell * 0.14,
                                    cell * 0.07, fill=S.WHITE, opacity=0.22))
                else:
                    out.append(cell_square(px, py, cell, S.INK, opacity=0.06))
        x += 6 * step
    return out, x - step, 7 * step - gap


LOGO_W, LOGO_H = 800, 160


def logo():
    doc = Doc(LOGO_W, LOGO_H)
    cell, gap = 12, 2
    colours = [S.TEAL, S.TEAL_DARK, S.TEAL, S.TEAL_DARK, S.INK, S.INK, S.INK, S.INK, S.INK]
    word, w, h = _word("NONOGRAMS", cell, gap, colours)
    ox, oy = (LOGO_W - w) / 2, (LOGO_H - h) / 2
    pad = 22
    doc.add(rect(ox - pad, oy - pad + 6, w + 2 * pad, h + 2 * pad, S.RADIUS * 2, fill=S.INK,
                 opacity=0.25))
    doc.add(rect(ox - pad, oy - pad, w + 2 * pad, h + 2 * pad, S.RADIUS * 2, fill=S.PAPER,
                 stroke=S.INK, stroke_width=S.STROKE))
    doc.add(group(word, transform=translate(ox, oy)))
    return doc


def loading_animation():
    """A 3 by 3 grid in which one lit cell runs round the ring, trailing two fading cells."""
    size, frames = 64, 8
    ring = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1)]
    cell, gap = 16, 4
    o = (size - (3 * cell + 2 * gap)) / 2

    def frame(doc, k, t):
        out = []
        for i, (c, r) in enumerate(ring):
            age = (k - i) % frames
            x, y = o + c * (cell + gap), o + r * (cell + gap)
            if age == 0:
                out.append(cell_square(x, y, cell, S.TEAL))
            elif age <= 2:
                out.append(cell_square(x, y, cell, S.mix(S.TEAL, S.PAPER_SHADE, age / 3)))
            else:
                out.append(cell_square(x, y, cell, S.PAPER_SHADE, stroke=S.LINE, stroke_width=1))
        out.append(cell_square(o + cell + gap, o + cell + gap, cell, S.INK))
        return out

    return strip(size, size, frames, frame)


def loading_background():
    doc = Doc(SCREEN_W, SCREEN_H)
    grad = doc.linear(0, 0, 0, SCREEN_H, [(0, S.PAPER), (1, S.PAPER_SHADE)])
    doc.add(rect(0, 0, SCREEN_W, SCREEN_H, fill=grad))
    step = 32
    rng = random.Random("loading")
    for y in range(0, SCREEN_H, step):
        for x in range(0, SCREEN_W, step):
            op = 0.05 if rng.random() < 0.85 else 0.12
            doc.add(cell_square(x + 3, y + 3, step - 6, S.INK, opacity=op))
    return doc


def splash_emblem():
    """First splash: a small solved puzzle of a heart, with its clue marks."""
    size = 400
    doc = Doc(size, size)
    heart = [".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."]
    cell, gap = 36, 4
    n = 7
    grid = n * cell + (n - 1) * gap
    ox = oy = (size - grid) / 2 + 18
    doc.add(rect(ox - 14, oy - 14, grid + 28, grid + 28, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=S.STROKE))
    for r, row in enumerate(heart):
        for c, bit in enumerate(row):
            x, y = ox + c * (cell + gap), oy + r * (cell + gap)
            if bit == "#":
                doc.add(cell_square(x, y, cell, S.CORAL))
            else:
                doc.add(cell_square(x, y, cell, S.PAPER_SHADE, stroke=S.LINE, stroke_width=1.5))
    # One clue dot per run above each column and left of each row.
    for c in range(n):
        for i in range(_runs([heart[r][c] for r in range(n)])):
            doc.add(circle(ox + c * (cell + gap) + cell / 2, oy - 26 - i * 12, 4, fill=S.INK_SOFT))
    for r in range(n):
        for i in range(_runs(heart[r])):
            doc.add(circle(ox - 26 - i * 12, oy + r * (cell + gap) + cell / 2, 4, fill=S.INK_SOFT))
    return doc


def _runs(bits):
    runs, inside = 0, False
    for b in bits:
        if b == "#" and not inside:
            runs += 1
        inside = b == "#"
    return runs


def splash_pencil():
    """Second splash: a puzzle being solved, a pencil filling in its next cell."""
    size = 400
    doc = Doc(size, size)
    n, cell, gap = 6, 40, 6
    grid = n * cell + (n - 1) * gap
    ox = oy = (size - grid) / 2
    house = ["..##..", ".####.", "######", ".#..#.", ".#..#.", ".####."]
    todo = (1, 4)  # the cell the pencil is filling; the rows above it are solved
    doc.add(rect(ox - 16, oy - 16 + 6, grid + 32, grid + 32, S.RADIUS * 2, fill=S.INK,
                 opacity=0.22))
    doc.add(rect(ox - 16, oy - 16, grid + 32, grid + 32, S.RADIUS * 2, fill=S.PAPER, stroke=S.INK,
                 stroke_width=S.STROKE))
    for r in range(n):
        for c in range(n):
            x, y = ox + c * (cell + gap), oy + r * (cell + gap)
            solved = r < todo[1] or (r == todo[1] and c < todo[0])
            if (c, r) == todo:
                doc.add(cell_square(x, y, cell, S.TEAL_LIGHT))
            elif solved and house[r][c] == "#":
                doc.add(cell_square(x, y, cell, S.INK))
            else:
                doc.add(cell_square(x, y, cell, S.PAPER_SHADE, stroke=S.LINE, stroke_width=1.5))
                if solved:
                    m = cell * 0.3
                    for x0, x1 in ((x + m, x + cell - m), (x + cell - m, x + m)):
                        doc.add(line(x0, y + m, x1, y + cell - m, stroke=S.SLATE, stroke_width=4,
                                     stroke_linecap="round"))
    tx, ty = ox + todo[0] * (cell + gap) + cell * 0.55, oy + todo[1] * (cell + gap) + cell * 0.55
    doc.add(group(_pencil(), transform=f"translate({tx} {ty}) rotate(-40)"))
    return doc


def _pencil():
    """A pencil lying along +x from its point at the origin, 190 long and 30 wide."""
    w, sw = 30, S.STROKE
    half = w / 2
    return [
        rect(0, -half + 6, 190, w, half, fill=S.INK, opacity=0.22),
        polygon([(0, 0), (44, -half), (44, half)], fill=S.PAPER_SHADE, stroke=S.INK,
                stroke_width=sw, stroke_linejoin="round"),
        polygon([(0, 0), (14, -half * 14 / 44), (14, half * 14 / 44)], fill=S.INK),
        rect(44, -half, 110, w, fill=S.GOLD, stroke=S.INK, stroke_width=sw),
        rect(44, -half + 4, 110, 6, fill=S.GOLD_LIGHT),
        rect(154, -half, 14, w, fill=S.GRAY, stroke=S.INK, stroke_width=sw),
        rect(168, -half, 22, w, 6, fill=S.CORAL, stroke=S.INK, stroke_width=sw),
    ]


EDGE_TILE = 64


def edge_tile():
    """The margins of a full screen: dark paper with faint cells, tiling both ways."""
    n = EDGE_TILE
    doc = Doc(n, n)
    base = S.darker(S.INK, 0.35)
    doc.add(rect(0, 0, n, n, fill=base))
    step = 16
    rng = random.Random("edge")
    for y in range(0, n, step):
        for x in range(0, n, step):
            op = 0.07 if rng.random() < 0.75 else 0.14
            doc.add(cell_square(x + 2, y + 2, step - 4, S.LINE, opacity=op))
    return doc


def edge_line(n=8):
    """The line along the game area's edge: one colour, so it tiles either way."""
    doc = Doc(n, n)
    doc.add(rect(0, 0, n, n, fill=S.INK_SOFT))
    return doc
