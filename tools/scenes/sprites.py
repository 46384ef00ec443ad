"""The menu sprites, drawn pixel by pixel: the level buttons (normal and highlighted)
and the lock overlay. Written to content/sprites/."""
import colorsys
import os

from png import write_png

SIZE = 96


def _rounded(x, y, w, h, r):
    """Inside a w x h rectangle with corners of radius r."""
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def level_button(level, hover):
    hue = (level - 1) / 10.0
    base = colorsys.hsv_to_rgb(hue, 0.55, 0.85 if hover else 0.62)

    def pixel(x, y):
        if not _rounded(x, y, SIZE, SIZE, 16):
            return (0, 0, 0, 0)
        border = not _rounded(x - 5, y - 5, SIZE - 10, SIZE - 10, 12) if 5 <= x < SIZE - 5 and 5 <= y < SIZE - 5 else True
        if border:
            return (255, 214, 64, 255) if hover else (230, 236, 245, 255)
        shade = 1.0 - 0.35 * y / SIZE
        return tuple(int(255 * min(1.0, c * shade)) for c in base) + (255,)

    return pixel


def lock(x, y):
    # A padlock: a shackle ring over a body, on a translucent dark square.
    cx = SIZE / 2
    body = 28 <= x < SIZE - 28 and 44 <= y < 78
    dx, dy = x - cx, y - 44
    ring = dy <= 0 and 12 ** 2 <= dx * dx + dy * dy <= 19 ** 2
    keyhole = (x - cx) ** 2 + (y - 58) ** 2 <= 16 or (abs(x - cx) <= 2 and 58 <= y <= 68)
    if (body and not keyhole) or ring:
        return (250, 196, 40, 255)
    return (10, 12, 20, 150)


def star(x, y):
    # A white five-pointed star (tinted by the widget's colour), for results and level tiles.
    import math
    cx = cy = SIZE / 2
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    r = math.hypot(dx, dy)
    a = math.atan2(dx, -dy) % (2 * math.pi / 5) - math.pi / 5  # angle from the nearest point
    outer, inner = SIZE * 0.48, SIZE * 0.2
    # The edge between a point (outer, angle 0) and a notch (inner, angle pi/5).
    t = abs(a) / (math.pi / 5)
    edge = 1 / ((1 - t) / outer + t / inner) if t < 1 else inner
    return (255, 255, 255, 255) if r <= edge else (0, 0, 0, 0)


def write_all(content_dir):
    out = os.path.join(content_dir, "sprites")
    os.makedirs(out, exist_ok=True)
    for level in range(1, 11):
        write_png(os.path.join(out, f"level_{level}.png"), SIZE, SIZE, level_button(level, False))
        write_png(os.path.join(out, f"level_{level}_hover.png"), SIZE, SIZE, level_button(level, True))
    write_png(os.path.join(out, "lock.png"), SIZE, SIZE, lock)
    write_png(os.path.join(out, "star.png"), SIZE, SIZE, star)
