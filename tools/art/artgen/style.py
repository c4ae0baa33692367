"""The one look of the game: palette, corner radii and stroke widths."""

# Palette (hex RGB). Every picture takes its colours from here.
INK = "#2e3a59"        # outlines, filled cells, icons' shadow
INK_SOFT = "#56627f"   # secondary lines, block separators
PAPER = "#fbf6ea"      # board paper, panels
PAPER_SHADE = "#efe5cf"  # clue bars, grooves, pressed paper
LINE = "#d6c8ab"       # grid lines, inactive dots
TEAL = "#2fa39a"       # primary accent: buttons, fill selection, progress
TEAL_LIGHT = "#5cc4ba"
TEAL_DARK = "#1f7a73"
CORAL = "#e5675a"      # errors, hearts
CORAL_DARK = "#b54a40"
GOLD = "#f4b942"       # coins, stars, hints
GOLD_LIGHT = "#fbd77e"
GOLD_DARK = "#c98b1c"
GREEN = "#6db55c"      # check marks
SLATE = "#8c97ae"      # crosses, cross selection
GRAY = "#b9bcc6"       # disabled things
GRAY_DARK = "#8a8e99"
WHITE = "#ffffff"

# Corner radius and stroke width. UI pieces (32 px and up) use the large pair;
# board pieces and small icons the small pair.
RADIUS = 8
RADIUS_SMALL = 4
STROKE = 3
STROKE_SMALL = 2

# Depth: buttons and panels stand on a lip of their darker shade.
LIP = 4

# Every frame of a frame grid keeps a clear ring this wide, so that filtering never pulls in
# ink from the frame next to it (the art check verifies it).
FRAME_PAD = 1

# Background hue per pack: (top colour, bottom colour, motif colour).
PACK_THEMES = {
    "tutorial": ("#fdf3dc", "#f3ddb0", "#d9a85a"),
    "pack_01": ("#dff3ee", "#b4e0d6", "#2fa39a"),
    "pack_02": ("#e3eefa", "#b9d3ef", "#5d8fc7"),
    "pack_03": ("#e8f2dc", "#c3dcaa", "#6f9a4e"),
    "pack_04": ("#fbf0d6", "#f0d59a", "#c98b1c"),
    "pack_05": ("#fde6df", "#f4c0b1", "#d0654f"),
    "pack_06": ("#efe6f7", "#d3c0ea", "#8a68b8"),
    "pack_07": ("#e2e7f0", "#b9c3d6", "#56627f"),
    "pack_08": ("#3a4766", "#1f2840", "#8fa3d1"),
}


def mix(a, b, t):
    """Colour between a and b (t from 0 to 1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighter(c, t=0.25):
    return mix(c, WHITE, t)


def darker(c, t=0.25):
    return mix(c, "#000000", t)
