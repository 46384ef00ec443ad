"""Menu art drawn pixel by pixel: button icons (white, tinted by their Image's colour),
the coin, and the level tiles with a small map of the set-up each level plays.
Written to content/sprites/ beside the other sprites."""
import colorsys
import math
import os

from png import write_png
import setups as S

ICON = 64
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def _aa(d):
    """Coverage of a pixel whose centre lies `d` pixels inside an edge (negative: out)."""
    return max(0.0, min(1.0, d + 0.5))


def _white(cover):
    return (255, 255, 255, int(255 * cover)) if cover > 0 else CLEAR


def play(x, y):
    # A triangle pointing right.
    px, py = x + 0.5, y + 0.5
    top, bottom, tip = (18, 12), (18, 52), (52, 32)
    d_left = px - top[0]
    # Distances to the two slanted edges (normals pointing inwards).
    def edge(a, b):
        ex, ey = b[0] - a[0], b[1] - a[1]
        n = math.hypot(ex, ey)
        return ((px - a[0]) * ey - (py - a[1]) * ex) / n
    d1 = -edge(top, tip)
    d2 = edge(bottom, tip)
    return _white(_aa(min(d_left, d1, d2)))


def gear(x, y):
    # A cog: a toothed ring round a hole.
    dx, dy = x + 0.5 - 32, y + 0.5 - 32
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    teeth = 8
    tooth = math.cos(a * teeth) > 0.2
    outer = 27 if tooth else 21
    return _white(min(_aa(outer - r), _aa(r - 9)))


def star(x, y):
    dx, dy = x + 0.5 - 32, y + 0.5 - 33
    r = math.hypot(dx, dy)
    a = math.atan2(dx, -dy) % (2 * math.pi / 5) - math.pi / 5
    t = abs(a) / (math.pi / 5)
    outer, inner = 29, 12
    edge = 1 / ((1 - t) / outer + t / inner)
    return _white(_aa(edge - r))


def grid(x, y):
    # Four rounded squares: more games.
    for cx in (20, 44):
        for cy in (20, 44):
            dx, dy = abs(x + 0.5 - cx) - 6, abs(y + 0.5 - cy) - 6
            d = math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - 4
            if d < 0.5:
                return _white(_aa(-d))
    return CLEAR


def power(x, y):
    # A power symbol: an open ring with a bar through its gap.
    dx, dy = x + 0.5 - 32, y + 0.5 - 34
    r = math.hypot(dx, dy)
    ring = min(_aa(24 - r), _aa(r - 17))
    if dy < 0 and abs(dx) < 11:
        ring = 0
    bar = min(_aa(4 - abs(dx)), _aa(y + 0.5 - 6), _aa(34 - (y + 0.5)))
    return _white(max(ring, bar))


def back(x, y):
    # An arrow pointing left.
    px, py = x + 0.5, y + 0.5
    shaft = min(_aa(5 - abs(py - 32)), _aa(px - 22), _aa(54 - px))
    # The head: a triangle with its tip at (10, 32).
    head = min(_aa(px - 10 - abs(py - 32) * 0.95), _aa(32 - px), _aa(20 - abs(py - 32)))
    return _white(max(shaft, head))


# The coin itself is sprites.py's "coin.png".
ICONS = {"icon_play": play, "icon_settings": gear, "icon_rate": star, "icon_more": grid, "icon_exit": power,
         "icon_back": back}


# --- level tiles ---------------------------------------------------------------

TILE = 96
# What each rescue set-up asks for: (start pose, ring children in order).
SETUPS = {1: ("P1", [0]), 2: ("P2", [1]), 3: ("P1", [2, 3]), 4: ("Position", [4, 5]), 5: ("P4", [6, 7, 8]),
          6: ("P3", [9, 10])}
RING_RGB = {"ring": (60, 230, 110), "Ring": (255, 205, 40), "Ring1": (255, 140, 30), "ring1": (60, 200, 255)}


def _rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _to_tile(wx, wz):
    """City metres (-102..102) to tile pixels inside the border; north (+z) up."""
    return 10 + (wx + 102) / 204 * 76, 10 + (102 - wz) / 204 * 76


def level_tile(level, hover):
    """The level's button: its hue, a border (gold when highlighted) and a small map of
    its set-up: the roads, the hospital's cross, the start (white) and the rings in the
    order they are driven to, joined by a dotted line."""
    setup = level if level <= 6 else level - 4
    hue = (level - 1) / 10.0
    base = colorsys.hsv_to_rgb(hue, 0.5, 0.78 if hover else 0.56)
    start_name, ring_ids = SETUPS[setup]
    sx, sz, _ = S.START_POSES[start_name]
    stops = [_to_tile(sx, sz)] + [_to_tile(S.RINGS[i][2], S.RINGS[i][3]) for i in ring_ids]
    ring_px = [(_to_tile(S.RINGS[i][2], S.RINGS[i][3]), RING_RGB[S.RINGS[i][1]]) for i in ring_ids]
    start_px = stops[0]
    hx, hy = _to_tile(*S.HOSPITAL_BLOCK)
    roads = [_to_tile(r, r) for r in S.ROADS]

    def on_route(px, py):
        for (ax, ay), (bx, by) in zip(stops, stops[1:]):
            ex, ey = bx - ax, by - ay
            n2 = ex * ex + ey * ey or 1
            t = max(0, min(1, ((px - ax) * ex + (py - ay) * ey) / n2))
            if math.hypot(px - ax - t * ex, py - ay - t * ey) < 1.1 and int(t * math.sqrt(n2)) % 4 < 2:
                return True
        return False

    def pixel(x, y):
        if not _rounded(x, y, TILE, TILE, 16):
            return CLEAR
        inner = 5 <= x < TILE - 5 and 5 <= y < TILE - 5 and _rounded(x - 5, y - 5, TILE - 10, TILE - 10, 12)
        if not inner:
            # Only the highlighted tile is outlined; the others keep a border of their own hue.
            return (255, 214, 64, 255) if hover else tuple(int(255 * c * 0.7) for c in base) + (255,)
        px, py = x + 0.5, y + 0.5
        shade = 1.0 - 0.3 * y / TILE
        colour = tuple(c * shade for c in base)
        # Roads: darker bands.
        if any(abs(px - rx) < 2.2 for rx, _ in roads) or any(abs(py - ry) < 2.2 for _, ry in roads):
            colour = tuple(c * 0.55 for c in colour)
        if abs(px - hx) < 1.2 and abs(py - hy) < 4 or abs(py - hy) < 1.2 and abs(px - hx) < 4:
            colour = (0.95, 0.2, 0.2)
        if on_route(px, py):
            colour = (0.95, 0.95, 0.95)
        for (rx, ry), rgb in ring_px:
            d = math.hypot(px - rx, py - ry)
            if 2.2 < d < 4.2:
                colour = tuple(c / 255 for c in rgb)
        if math.hypot(px - start_px[0], py - start_px[1]) < 3:
            colour = (1, 1, 1)
        return tuple(int(255 * min(1.0, c)) for c in colour) + (255,)

    return pixel


def write_all(content_dir):
    out = os.path.join(content_dir, "sprites")
    os.makedirs(out, exist_ok=True)
    for name, pixel in ICONS.items():
        write_png(os.path.join(out, f"{name}.png"), ICON, ICON, pixel)
