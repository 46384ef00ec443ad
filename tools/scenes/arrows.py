"""The HUD's target arrows: one sprite per direction, pointing up first and then
clockwise by 45 degrees (arrow_0.png .. arrow_7.png). White with a dark rim, so the
widget's colour tints the arrow and the rim keeps it readable over sky and snow."""
import math
import os

from png import write_png

SIZE = 96
COUNT = 8


def _inside_up(x, y, grow):
    """Inside the upward arrow (head and stem) of a SIZE square, grown by `grow` pixels."""
    # Head: apex (48, 8), base corners (16, 54) and (80, 54).
    edges = (((48, 8), (80, 54)), ((80, 54), (16, 54)), ((16, 54), (48, 8)))
    head = True
    for (ax, ay), (bx, by) in edges:
        # Signed distance to the edge, positive inside (the triangle winds clockwise on screen).
        nx, ny = ay - by, bx - ax
        n = math.hypot(nx, ny)
        if ((x - ax) * nx + (y - ay) * ny) / n < -grow:
            head = False
    stem = 36 - grow <= x <= 60 + grow and 50 <= y <= 86 + grow
    return head or stem


def arrow(k):
    a = math.radians(45 * k)

    def pixel(x, y):
        # Turn the pixel back by the arrow's angle about the centre, then test the upward arrow.
        dx, dy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
        ux = dx * math.cos(a) + dy * math.sin(a) + SIZE / 2
        uy = -dx * math.sin(a) + dy * math.cos(a) + SIZE / 2
        if _inside_up(ux, uy, -3):
            return (255, 255, 255, 255)
        if _inside_up(ux, uy, 1):
            return (20, 20, 28, 255)
        return (0, 0, 0, 0)

    return pixel


def paths():
    return [f"sprites/arrow_{k}.png" for k in range(COUNT)]


def write_all(content_dir):
    out = os.path.join(content_dir, "sprites")
    os.makedirs(out, exist_ok=True)
    for k in range(COUNT):
        write_png(os.path.join(out, f"arrow_{k}.png"), SIZE, SIZE, arrow(k))
