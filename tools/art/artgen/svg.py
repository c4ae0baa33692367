"""A tiny SVG writer: a document with defs and a body of elements."""

import math


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.3f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{fmt(v)}"')
    return " ".join(out)


class Doc:
    """One SVG picture of a fixed pixel size."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def new_id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, element):
        self.body.append(element)
        return element

    def linear(self, x1, y1, x2, y2, stops):
        """A gradient in user space; stops are (offset, colour[, opacity])."""
        gid = self.new_id("g")
        parts = [f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                 f'{attrs(x1=x1, y1=y1, x2=x2, y2=y2)}>']
        parts += [_stop(s) for s in stops]
        parts.append("</linearGradient>")
        self.defs.append("".join(parts))
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops):
        gid = self.new_id("g")
        parts = [f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                 f'{attrs(cx=cx, cy=cy, r=r)}>']
        parts += [_stop(s) for s in stops]
        parts.append("</radialGradient>")
        self.defs.append("".join(parts))
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = self.new_id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{fmt(deviation)}"/></filter>')
        return f"url(#{fid})"

    def clip_rect(self, x, y, w, h):
        cid = self.new_id("c")
        self.defs.append(f'<clipPath id="{cid}"><rect {attrs(x=x, y=y, width=w, height=h)}/>'
                         f'</clipPath>')
        return f"url(#{cid})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n')
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def _stop(s):
    opacity = s[2] if len(s) > 2 else 1
    return f'<stop offset="{fmt(s[0])}" stop-color="{s[1]}" stop-opacity="{fmt(opacity)}"/>'


def rect(x, y, w, h, r=0, **style):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, **style)}/>"


def circle(cx, cy, r, **style):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, **style)}/>"


def ellipse(cx, cy, rx, ry, **style):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style)}/>"


def line(x1, y1, x2, y2, **style):
    return f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **style)}/>"


def path(d, **style):
    return f'<path d="{d}" {attrs(**style)}/>'


def polygon(points, **style):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**style)}/>'


def polyline(points, **style):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polyline points="{pts}" {attrs(**style)}/>'


def group(children, transform=None, **style):
    inner = "\n".join(children)
    return f"<g {attrs(transform=transform, **style)}>\n{inner}\n</g>"


def translate(x, y):
    return f"translate({fmt(float(x))} {fmt(float(y))})"


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon_path(points, radius):
    """Closed path through points with each corner rounded by radius."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])} {fmt(a[1])}")
        d.append(f"Q{fmt(float(p1[0]))} {fmt(float(p1[1]))} {fmt(b[0])} {fmt(b[1])}")
    return " ".join(d) + " Z"


def strip(frame_w, frame_h, frames, draw, columns=None):
    """A frame grid: draw(k, t) gives the elements of frame k (t from 0 to 1) in frame space."""
    columns = columns or frames
    rows = (frames + columns - 1) // columns
    doc = Doc(frame_w * columns, frame_h * rows)
    for k in range(frames):
        t = k / (frames - 1) if frames > 1 else 1.0
        x, y = (k % columns) * frame_w, (k // columns) * frame_h
        clip = doc.clip_rect(x, y, frame_w, frame_h)
        children = draw(doc, k, t)
        doc.add(group([group(children, transform=translate(x, y))], clip_path=clip))
    return doc
