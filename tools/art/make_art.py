#!/usr/bin/env python3
"""Builds the game's art: writes every SVG source under tools/art/svg/ and renders it with
rsvg-convert into Resources/, writes the art's XML descriptions, and refreshes the file table
in docs/art.md.

    tools/art/make_art.py            rebuild everything
    tools/art/make_art.py --check    only verify that the committed PNGs match the manifest
"""

import argparse
import os
import struct
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # keep the source tree clean

from artgen import board  # noqa: E402
from artgen import controls  # noqa: E402
from artgen import gui  # noqa: E402
from artgen import inputs  # noqa: E402
from artgen import helppages  # noqa: E402
from artgen import menus  # noqa: E402
from artgen import progress  # noqa: E402
from artgen import results  # noqa: E402
from artgen import scenes  # noqa: E402
from artgen import screens  # noqa: E402
from artgen import tutorial  # noqa: E402
from artgen import widgets  # noqa: E402
from artgen import windows  # noqa: E402
from artgen import style as S  # noqa: E402

RESOURCES = REPO / "Resources"
SVG_DIR = HERE / "svg"
FRAMES = HERE / "frames.txt"
DOC = REPO / "docs" / "art.md"
MAIN = "data/share/main"


@dataclass
class Art:
    path: str                 # relative to Resources/
    make: object              # returns an svg.Doc
    use: str
    grid: tuple = (1, 1)      # columns, rows of a frame grid
    frames: int = 1
    anim: dict = field(default_factory=dict)  # suggested "ANIMATION" attributes
    # Frames whose ink meets a neighbouring piece on purpose, and on which sides ("l", "r", "t",
    # "b"): every other frame side keeps a clear ring (style.FRAME_PAD).
    joins: dict = field(default_factory=dict)

    @property
    def resource(self):
        folder, name = self.path.rsplit("/", 1)
        return f"{folder} {name}"


def manifest():
    arts = []
    b = f"{MAIN}/board"
    for n in board.CELL_SIZES:
        once = dict(loop="0", reverese="1", fps="24")
        arts += [
            Art(f"{b}/cell_fill_{n}.png", lambda n=n: board.cell_fill(n),
                f"effects animation \"square\" for {n}-pixel cells: a filled cell pops in",
                (8, 1), 8, once),
            Art(f"{b}/cell_cross_{n}.png", lambda n=n: board.cell_cross(n),
                f"effects animation \"cross\" for {n}-pixel cells: an X drawn stroke by stroke",
                (8, 1), 8, once),
            Art(f"{b}/cell_glow_{n}.png", lambda n=n: board.cell_glow(n),
                f"effects animation \"end_level\" for {n}-pixel cells: gold ring, ends empty",
                (8, 1), 8, dict(loop="0", reverese="1", fps="20")),
        ]
    n = board.CELL_SIZES[0]
    for cells in (5, 4, 3):
        arts.append(Art(f"{b}/level_block_{cells}x{cells}.png",
                        lambda c=cells: board.block(c, n),
                        f"level sprite \"block\": {cells} by {cells} cells of {n} px and the "
                        f"{board.BLOCK_GAP}-pixel gap round them (tiles overlap on it)"))
    arts += [
        Art(f"{b}/level_selection_yes.png", lambda: board.selection(n, "yes"),
            "level sprite \"selection_yes\": a cell of a stroke with the fill tool"),
        Art(f"{b}/level_selection_no.png", lambda: board.selection(n, "no"),
            "level sprite \"selection_no\": a cell of a stroke with the cross tool"),
        Art(f"{b}/clue_cross.png", lambda: board.clue_cross(22),
            "clue panel cross animation: a strike over a crossed number", (6, 1), 6,
            dict(loop="0", reverese="1", fps="24")),
    ]
    for part in ("ul", "up", "ur", "lt", "rt", "dl", "dn", "dr"):
        arts.append(Art(f"{b}/board_frame_{part}.png", lambda p=part: board.border_part(p),
                        f"board border nine-slice part \"{part}\" (no \"mid\": the board shows "
                        "through)"))
    arts += [
        Art(f"{b}/clue_bar.png", lambda: board.flat(16, 16, S.PAPER_SHADE),
            "clue bar \"background\": tiles along the bar"),
        Art(f"{b}/clue_stick.png", lambda: board.flat(1, 16, S.LINE),
            "clue bar \"stick\": the line between cells, as on the blocks (give it a SIZE)"),
        Art(f"{b}/clue_stick_block.png", lambda: board.flat(2, 16, S.INK_SOFT),
            "clue bar \"stickBlock\": the line between blocks (give it a SIZE)"),
        Art(f"{b}/highlight.png", lambda: board.flat(8, 8, S.TEAL, 0.16),
            "highlight \"horisontal\" and \"vertical\" bands: tiles over the row and the column"),
        Art(f"{b}/error_marker.png", board.error_marker,
            "error panel \"sprite\": one error, pops in once", (8, 1), 8,
            dict(loop="0", reverese="1", fps="24")),
        Art(f"{b}/error_lock.png", board.error_lock,
            "error panel \"sprite_lock\": a slot the level does not allow", (1, 1), 1,
            dict(loop="0", fps="1")),
        Art(f"{b}/error_panel.png", board.error_panel,
            "error panel \"background\": 6 slots of 36 px, interval 6, first slot at 8 8"),
        Art(f"{b}/hint.png", board.hint, "effects animation \"hint\": the flying hint",
            (8, 1), 8, dict(loop="1", fps="12")),
        Art(f"{b}/coin.png", board.coin, "effects animation \"money\": a turning coin",
            (8, 1), 8, dict(loop="1", fps="16")),
        Art(f"{b}/particle_spark.png", board.particle_spark, "particle texture: a white spark"),
        Art(f"{b}/particle_dot.png", board.particle_dot, "particle texture: a soft white dot"),
    ]

    g = f"{MAIN}/gui"
    arts += [
        Art(f"{g}/button_large.png", lambda: gui.button_strip(260, 64),
            "BUTTON5: large button (label drawn on top)", (5, 1), 5),
        Art(f"{g}/button_medium.png", lambda: gui.button_strip(200, 56),
            "BUTTON5: medium button", (5, 1), 5),
        Art(f"{g}/button_medium_coral.png", lambda: gui.button_strip(200, 56, "coral"),
            "BUTTON5: medium button for no, cancel and leave", (5, 1), 5),
        Art(f"{g}/button_small.png", lambda: gui.button_strip(140, 48),
            "BUTTON5: small button", (5, 1), 5),
        Art(f"{g}/button_small_gold.png", lambda: gui.button_strip(140, 48, "gold"),
            "BUTTON5: small button for buying", (5, 1), 5),
    ]
    for icon in ("prev", "next", "close", "pause", "play", "restart", "home", "back"):
        colour = "coral" if icon == "close" else "teal"
        arts.append(Art(f"{g}/icon_{icon}.png",
                        lambda i=icon, c=colour: gui.button_strip(56, 56, c, "round", i),
                        f"BUTTON5: round {icon} button", (5, 1), 5))
    arts += [
        Art(f"{g}/panel.png", lambda: gui.panel(480, 360), "PANEL: window background (stretches)"),
    ]
    for r in (1, 2, 3):
        for c in (1, 2, 3):
            arts.append(Art(f"{g}/panel9_{r}{c}.png", lambda r=r, c=c: gui.slice_part(r, c),
                            f"PANEL9: part TX_{r}_{c}"))
    arts += [
        Art(f"{g}/checkbox.png", gui.checkbox,
            "CHECKBOX5: off, hovered, pressed, check mark (drawn over), disabled", (5, 1), 5),
        Art(f"{g}/switch_track.png", gui.switch_track,
            "switch TX_PANEL: knob left shows the check (checked), right the cross"),
        Art(f"{g}/switch_knob.png", gui.switch_knob, "switch TX_BTN"),
        Art(f"{g}/switch_tool_track.png", widgets.tool_switch_track,
            "tool switch TX_PANEL: knob left shows the filled cell (checked: fill tool), right "
            "the cross (cross tool); knob switch_knob.png"),
        Art(f"{g}/slider_track.png",
            lambda: gui.two_halves(300, 16, S.PAPER_SHADE, S.TEAL),
            "simple slider PROGRESS: empty track left half, filled right half", (2, 1), 2),
        Art(f"{g}/slider_knob.png", gui.slider_knob, "simple slider RUNNER"),
        Art(f"{g}/slider13.png", gui.slider13,
            "SLIDER13: minus x3, plus x3, thumb x3, start cap, body, end cap, fill", (13, 1), 13,
            joins={9: "r", 10: "tb", 11: "l", 12: "tb"}),
        Art(f"{g}/progress.png", lambda: gui.two_halves(320, 24, S.PAPER_SHADE, S.GREEN),
            "progress bar: empty bar left half, full bar right half", (2, 1), 2),
        Art(f"{g}/page_dots.png", gui.page_dots,
            "page indicator FILE: current page's dot left, other pages' right", (2, 1), 2),
        Art(f"{g}/star.png", lambda: gui.star(48), "star halves: empty, full", (2, 1), 2),
        Art(f"{g}/star_big.png", lambda: gui.star(96), "large star halves: empty, full", (2, 1), 2),
        Art(f"{g}/heart.png", gui.heart, "heart: empty, full", (2, 1), 2),
        Art(f"{g}/cursor.png", gui.cursor, "game cursor (gCursor.xml); tip at the upper left"),
    ]

    arts += [
        Art(f"{g}/input_box.png", inputs.line_box,
            "LINEBOX TEXTURE: the text-input line; INPUT_AREA 14 10 14 10 centres the gui font's "
            "20-pixel line in it"),
        Art(f"{g}/list_panel.png", inputs.list_panel,
            f"LISTBOX PANEL_TEXTURE: the list's body, {inputs.LIST_ROWS} rows of {inputs.ROW_H}"),
        Art(f"{g}/list_row.png", inputs.list_row,
            "LISTBOX ROW_TEXTURE: under every row, a rule along its bottom"),
        Art(f"{g}/list_selection.png", inputs.list_selection,
            "LISTBOX LIST_TEXTURE: under the selected row"),
        Art(f"{g}/list_scroll_bar.png", inputs.list_scroll_bar,
            "LISTBOX SLIDER12_TEXTURE: named, never drawn (the list does not scroll); up x3, "
            "down x3, thumb x3, top cap, body, bottom cap", (12, 1), 12,
            joins={6: "tb", 7: "tb", 8: "tb", 9: "b", 10: "tb", 11: "t"}),
    ]

    arts += [
        Art(f"{g}/result_stars_{n}.png", lambda n=n: results.result_stars(n),
            f"result window \"star_image_{n}\": three star slots, {n} of them glowing where the "
            "window's stars pop in")
        for n in (1, 2, 3)
    ]
    arts.append(Art(f"{g}/icon_heart.png", results.heart_button,
                    "BUTTON5: round coral heart button (the lives bar)", (5, 1), 5))

    arts += [
        Art(f"{g}/window_shade.png", windows.shade,
            "window \"background\": a white square that a window stretches over the screen and "
            "tints with START_COLOR and END_COLOR (dialog dim, full-screen fade)"),
        Art(f"{g}/tutorial_arrow.png", tutorial.arrow,
            "tutorial step: an arrow pointing up at a cell or a control (turned by its TRANSFORM)"),
        Art(f"{g}/tutorial_error_bar.png", tutorial.error_bar,
            "tutorial step: the white bar a wrong move flashes (tinted by the step's error colours)"),
    ]

    sc = f"{MAIN}/screens"
    arts += [
        Art(f"{sc}/level_cell_open.png", screens.level_cell_open,
            "level screen: an open level's cell (number above, stars below)"),
        Art(f"{sc}/level_cell_closed.png", screens.level_cell_closed,
            "level screen: a closed level's cell"),
        Art(f"{sc}/level_cell_active.png", screens.level_cell_active,
            "level screen: over the level to play next"),
        Art(f"{sc}/level_star.png", lambda: gui.star(32),
            "level screen: star halves, not earned and earned", (2, 1), 2),
        Art(f"{sc}/pack_cell.png", screens.pack_cell,
            "pack screen: a pack's frame; the 128-pixel icon sits 6 px below its centre"),
        Art(f"{sc}/pack_cell_lock.png", screens.pack_cell_lock,
            "pack screen: a closed pack's picture"),
        Art(f"{sc}/pack_cell_active.png", screens.pack_cell_active,
            "pack screen: over the pack to play next"),
    ]

    for name in S.PACK_THEMES:
        arts.append(Art(f"{MAIN}/backgrounds/bg_{name}.png",
                        lambda n=name: scenes.pack_background(n),
                        f"board background of the {name.replace('_', ' ')} levels"))

    ld = f"{MAIN}/loading"
    arts += [
        Art(f"{ld}/loading_background.png", scenes.loading_background, "loading screen background"),
        Art(f"{ld}/logo.png", scenes.logo, "the logo (loading screen, title)"),
        Art(f"{ld}/loading.png", scenes.loading_animation, "loading screen animation",
            (8, 1), 8, dict(loop="1", fps="10")),
        Art(f"{ld}/splash_01.png", scenes.splash_emblem, "first splash: a solved heart puzzle"),
        Art(f"{ld}/splash_02.png", scenes.splash_pencil,
            "second splash: a pencil filling in a puzzle"),
    ]

    e = f"{MAIN}/edge"
    arts += [
        Art(f"{e}/ear_tile.png", scenes.edge_tile, "edge sprite \"ear_tile\": margins, tiles"),
        Art(f"{e}/ear_line.png", scenes.edge_line, "edge sprite \"ear_line\": the game area's edge"),
    ]
    return arts


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def svg_path_of(art):
    path = SVG_DIR / (art.path[len(MAIN) + 1:] if art.path.startswith(MAIN) else art.path)
    return path.with_suffix(".svg")


def render(art):
    doc = art.make()
    svg_path = svg_path_of(art)
    svg_path.parent.mkdir(parents=True, exist_ok=True)
    svg_path.write_text(doc.text())
    png_path = RESOURCES / art.path
    png_path.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "-o", str(png_path), str(svg_path)],
                   check=True)
    return doc.width, doc.height


def check(art, size):
    w, h = png_size(RESOURCES / art.path)
    if (w, h) != size:
        raise SystemExit(f"{art.path}: {w}x{h}, expected {size[0]}x{size[1]}")
    cols, rows = art.grid
    if w % cols or h % rows:
        raise SystemExit(f"{art.path}: {w}x{h} does not split into a {cols}x{rows} grid")


def sprite(file, pos=None, hot_spot=None, anim=None, indent="    "):
    lines = [f"{indent}  <FILE>{file}</FILE>"]
    if hot_spot:
        lines.append(f"{indent}  <HOT_SPOT>{hot_spot}</HOT_SPOT>")
    if pos:
        lines.append(f"{indent}  <POS>{pos}</POS>")
    if anim:
        a = " ".join(f'{k}="{v}"' for k, v in anim.items())
        lines.append(f"{indent}  <ANIMATION {a}/>")
    return "\n".join(lines)


def write_descriptions(by_path):
    def res(p):
        return by_path[p].resource

    data = RESOURCES / "data" / "data.xml"
    data.write_text(
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<data>\n"
        "  <!-- Edge sprites that fill the margins of a full screen. -->\n"
        "  <ear>\n"
        "    <ear_tile>\n" + sprite(res(f"{MAIN}/edge/ear_tile.png")) + "\n    </ear_tile>\n"
        "    <ear_line>\n" + sprite(res(f"{MAIN}/edge/ear_line.png")) + "\n    </ear_line>\n"
        "  </ear>\n"
        "</data>\n")

    other = RESOURCES / MAIN / "other"
    other.mkdir(parents=True, exist_ok=True)
    (other / "gCursor.xml").write_text(
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<cursor>\n"
        f"  <file>{res(f'{MAIN}/gui/cursor.png')}</file>\n"
        "</cursor>\n")

    ld = f"{MAIN}/loading"
    back = "255 " + " ".join(str(int(S.PAPER[i:i + 2], 16)) for i in (1, 3, 5))
    (other / "screen_loading.xml").write_text(
        '<?xml version="1.0" encoding="utf-8"?>\n'
        "<screen_loading>\n"
        "  <background>\n" + sprite(res(f"{ld}/loading_background.png"), "0 0", "HS_UL")
        + "\n  </background>\n"
        "  <logo>\n" + sprite(res(f"{ld}/logo.png"), "512 300", "HS_MID") + "\n  </logo>\n"
        "  <animation>\n"
        + sprite(res(f"{ld}/loading.png"), "512 500", "HS_MID",
                 dict(grid="8 1", frames="8", fps="10", loop="1")) + "\n  </animation>\n"
        f'  <splashes time_per_splash="1.6" time_fade="0.4" back_color="{back}">\n'
        "    <!-- Splash files are read from disk, relative to the Resources folder. -->\n"
        f"    <splash>\n      <FILE>{ld}/splash_01.png</FILE>\n      <POS>512 384</POS>\n"
        "      <HOT_SPOT/>\n    </splash>\n"
        f"    <splash>\n      <FILE>{ld}/splash_02.png</FILE>\n      <POS>512 384</POS>\n"
        "      <HOT_SPOT/>\n    </splash>\n"
        "  </splashes>\n"
        "</screen_loading>\n")


def frames_text(arts):
    """The frame grids for the art check: one line per picture of more than one frame."""
    lines = ["# Frame grids of the art, written by tools/art/make_art.py and read by art_check:",
             "# file under Resources/, columns, rows, frames, then frame:sides for frames whose",
             "# ink meets a neighbouring piece on those sides (l r t b); every other side of every",
             f"# frame keeps a clear ring of {S.FRAME_PAD} pixel."]
    for art in arts:
        if art.frames <= 1:
            continue
        joins = "".join(f" {k}:{v}" for k, v in sorted(art.joins.items()))
        lines.append(f"{art.path} {art.grid[0]} {art.grid[1]} {art.frames}{joins}")
    return "\n".join(lines) + "\n"


def remove_stale(arts):
    """Pictures and sources left from art that the manifest no longer makes."""
    pngs = {RESOURCES / a.path for a in arts}
    svgs = {svg_path_of(a) for a in arts}
    for path in sorted((RESOURCES / MAIN).rglob("*.png")):
        if path not in pngs:
            print(f"art: removing {path.relative_to(REPO)}, which nothing makes")
            path.unlink()
    for path in sorted(SVG_DIR.rglob("*.svg")):
        if path not in svgs:
            path.unlink()


TABLE_BEGIN = "<!-- art-files:begin (written by tools/art/make_art.py) -->"
TABLE_END = "<!-- art-files:end -->"


def file_table(arts, sizes):
    rows = ["| file (under Resources/) | size | frame grid | frame | use |",
            "|---|---|---|---|---|"]
    for art in arts:
        w, h = sizes[art.path]
        cols, rr = art.grid
        grid = "-" if art.grid == (1, 1) and art.frames == 1 else f"{cols} x {rr}, {art.frames} frames"
        cell = f"{w // cols} x {h // rr}"
        use = art.use
        if art.anim:
            use += " (" + ", ".join(f'{k}="{v}"' for k, v in art.anim.items()) + ")"
        rows.append(f"| {art.path} | {w} x {h} | {grid} | {cell} | {use} |")
    return "\n".join(rows)


def update_doc(arts, sizes):
    if not DOC.exists():
        return
    text = DOC.read_text()
    if TABLE_BEGIN not in text or TABLE_END not in text:
        return
    head, rest = text.split(TABLE_BEGIN, 1)
    _, tail = rest.split(TABLE_END, 1)
    DOC.write_text(head + TABLE_BEGIN + "\n" + file_table(arts, sizes) + "\n" + TABLE_END + tail)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="verify the committed PNGs only")
    args = parser.parse_args()
    arts = (manifest() + progress.arts(Art, MAIN) + controls.arts(Art, MAIN) +
            menus.arts(Art, MAIN) + helppages.arts(Art, MAIN))
    paths = [a.path for a in arts]
    if len(set(os.path.basename(p) for p in paths)) != len(paths):
        raise SystemExit("two art files share a name")
    sizes = {}
    for art in arts:
        if args.check:
            doc = art.make()
            sizes[art.path] = (doc.width, doc.height)
        else:
            sizes[art.path] = render(art)
        check(art, sizes[art.path])
    if args.check:
        if not FRAMES.exists() or FRAMES.read_text() != frames_text(arts):
            raise SystemExit(f"{FRAMES.relative_to(REPO)} is out of date: run make art")
    else:
        remove_stale(arts)
        write_descriptions({a.path: a for a in arts})
        helppages.write_pages(RESOURCES, MAIN)
        FRAMES.write_text(frames_text(arts))
        update_doc(arts, sizes)
    total = sum((RESOURCES / p).stat().st_size for p in paths)
    print(f"art: {len(arts)} pictures, {total / 1024:.0f} KiB of PNG")


if __name__ == "__main__":
    main()
