"""Pieces both play scenes use: static boxes, the game-over style dialogues."""
from scenekit import BUTTON_GREEN, BUTTON_GREY, Call, label, panel, button


def solid(s, name, pos, size, color, tag=None, parent=None, rot=None, collider=True):
    """A static box: collider of `size` (unscaled object) and a box drawn to match."""
    o = (parent.child(name, pos=pos, tag=tag, rot=rot) if parent else s.obj(name, pos=pos, tag=tag, rot=rot))
    if collider:
        o.add("BoxCollider", size=size)
    o.child("Mesh", scale=size).add("MeshRenderer", primitive="Box", color=color)
    return o


def flat(s, name, pos, size, color, parent=None):
    """A drawn-only slab (road paint, grass): no collider, no shadow."""
    o = (parent.child(name, pos=pos, scale=size) if parent else s.obj(name, pos=pos, scale=size))
    o.add("MeshRenderer", primitive="Box", color=color, castShadows=False)
    return o


def dialog(parent, name, title, color, lines=()):
    """An inactive full-screen dialogue with a centred box; returns (dialog, box)."""
    d = parent.child(name, active=False)
    d.add("Image", anchor="Stretch", color=[0, 0, 0, 0.55])
    box = panel(d, "Box", [0, 0, 640, 400])
    label(box, "Title", title, [0, -140, 580, 70], size=48, color=color)
    for i, text in enumerate(lines):
        label(box, f"Line{i + 1}", text, [0, -70 + 44 * i, 580, 40], size=28)
    return d, box


def coins_line(box, y=40):
    label(box, "CoinsCaption", "Coins", [-60, y, 160, 50], size=30)
    return label(box, "Coins", "", [70, y, 120, 50], size=36, color=[1, 0.85, 0.2, 1])


def results_lines(box):
    """The results of a win in a level-complete box: three stars, the time and health
    left, the best time and the coins earned; returns the fields of a results panel."""
    stars = [panel(box, f"Star{i + 1}", [(i - 1) * 70, -78, 56, 56], color=[0.25, 0.25, 0.3, 1],
                   sprite="sprites/star.png") for i in range(3)]
    fields = {
        "timeText": label(box, "TimeLeft", "", [-150, -20, 290, 40], size=28),
        "healthText": label(box, "HealthLeft", "", [150, -20, 290, 40], size=28),
        "bestText": label(box, "Best", "", [-150, 20, 290, 36], size=24, color=[0.75, 0.8, 0.9, 1]),
        "coinsText": label(box, "Earned", "", [150, 20, 290, 36], size=24, color=[1, 0.85, 0.2, 1]),
    }
    fields = {k: v.ref("Text") for k, v in fields.items()}
    fields["stars"] = [s.ref("Image") for s in stars]
    return fields


def two_buttons(box, left, right):
    """left/right: (name, text, calls, colour)."""
    for (name, text, calls, color), x in ((left, -140), (right, 140)):
        button(box, name, text, [x, 130, 230, 70], calls, color=color)


__all__ = ["solid", "flat", "dialog", "coins_line", "results_lines", "two_buttons", "BUTTON_GREEN", "BUTTON_GREY", "Call"]
