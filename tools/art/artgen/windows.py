"""Window textures: the plain shade a window's background is tinted from."""

from . import style as S
from .svg import Doc, rect


def shade(size=16):
    """A white square: a window's "background" stretches it over the screen and tints it with
    its start and end colours (the dim behind a dialog, the full-screen fade)."""
    doc = Doc(size, size)
    doc.add(rect(0, 0, size, size, fill=S.WHITE))
    return doc
