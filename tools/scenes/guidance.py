"""Guidance on the play HUDs: an arrow at the screen's edge towards the current target
(the nearest marker the radar draws) while it is off screen, with its distance."""
import arrows
from scenekit import asset, label

ARROW_COLOUR = [1, 0.82, 0.15, 1]


def target_arrow(ui, radar, hide_while, below, **edges):
    """Adds the arrow to the HUD canvas `ui`, drawn under the object `below` (the first
    panel) and hidden while any of `hide_while` is active; the TargetArrow component
    sits on the radar panel. `edges` move the box the arrow keeps to (TargetArrow's
    edge fields) where the HUD has controls near the screen's edge."""
    arrow = ui.child("TargetArrow", active=False)
    arrow.add("Image", anchor="Center", rect=[0, 0, 64, 64], color=ARROW_COLOUR, raycastTarget=False,
              sprite=asset(arrows.paths()[0]))
    distance = label(arrow, "Distance", "", [0, 48, 120, 30], size=22, color=ARROW_COLOUR)
    radar.add("TargetArrow", radar=radar.ref("Radar"), arrow=arrow.ref("Image"), distanceText=distance.ref("Text"),
              sprites=[asset(p) for p in arrows.paths()], hideWhile=list(hide_while), **edges)
    ui.children.remove(arrow)
    ui.children.insert(ui.children.index(below), arrow)
    return arrow
