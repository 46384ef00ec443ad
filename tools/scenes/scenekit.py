"""Small builder for scene files: objects with components and children, refs by id,
handler lists and the widget helpers the menus and HUDs share.

Every object gets a unique id within its scene (derived from its name unless one is
given); refs and handlers name objects by those ids.
"""
import json
import re

# Colours, RGBA 0..1.
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]
PANEL = [0.08, 0.1, 0.16, 0.92]
BUTTON = [0.16, 0.42, 0.86, 1]
BUTTON_RED = [0.82, 0.2, 0.2, 1]
BUTTON_GREEN = [0.18, 0.62, 0.3, 1]
BUTTON_GREY = [0.35, 0.38, 0.44, 1]


class Scene:
    def __init__(self, name):
        self.name = name
        self.roots = []
        self._ids = set()

    def unique_id(self, wanted):
        base = re.sub(r"[^A-Za-z0-9]+", "_", wanted).strip("_") or "obj"
        base = base[0].lower() + base[1:]
        candidate, n = base, 2
        while candidate in self._ids:
            candidate, n = f"{base}{n}", n + 1
        self._ids.add(candidate)
        return candidate

    def obj(self, name, **kw):
        """A new root object."""
        o = Obj(self, name, **kw)
        self.roots.append(o)
        return o

    def to_json(self):
        return {"objects": [o.to_json() for o in self.roots]}

    def write(self, path):
        with open(path, "w") as f:
            json.dump(self.to_json(), f, indent=1)
            f.write("\n")


def _num(v):
    # Whole numbers as ints keep the files short; the rest rounded to millimetres.
    r = round(float(v), 4)
    return int(r) if r == int(r) else r


def vec(v):
    return [_num(x) for x in v]


class Obj:
    def __init__(self, scene, name, id=None, tag=None, active=True, pos=None, rot=None, scale=None):
        self.scene = scene
        self.name = name
        if id is not None and id in scene._ids:
            raise ValueError(f"{scene.name}: duplicate id {id}")
        if id is not None:
            scene._ids.add(id)
        self.id = id or scene.unique_id(name)
        self.tag = tag
        self.active = active
        self.pos, self.rot, self.scale = pos, rot, scale
        self.components = []
        self.children = []

    def add(self, type_name, **fields):
        c = {"type": type_name}
        for k, v in fields.items():
            c[k] = encode(v)
        self.components.append(c)
        return self

    def child(self, name, **kw):
        o = Obj(self.scene, name, **kw)
        self.children.append(o)
        return o

    def ref(self, component=None):
        return ref(self, component)

    def to_json(self):
        d = {"id": self.id, "name": self.name}
        if self.tag:
            d["tag"] = self.tag
        if not self.active:
            d["active"] = False
        if self.pos is not None:
            d["position"] = vec(self.pos)
        if self.rot is not None:
            d["rotation"] = vec(self.rot)
        if self.scale is not None:
            d["scale"] = vec(self.scale)
        if self.components:
            d["components"] = self.components
        if self.children:
            d["children"] = [c.to_json() for c in self.children]
        return d


class Ref:
    def __init__(self, target, component=None):
        self.target, self.component = target, component


def ref(target, component=None):
    return Ref(target, component)


class Call:
    """One entry of a button's, slider's or toggle's handler list."""

    def __init__(self, target, component, method, *args, dynamic=False):
        self.target, self.component, self.method, self.args = target, component, method, args
        self.dynamic = dynamic


def encode(v):
    if isinstance(v, Obj):
        return {"ref": v.id}
    if isinstance(v, Ref):
        d = {"ref": v.target.id}
        if v.component:
            d["component"] = v.component
        return d
    if isinstance(v, Call):
        d = {"target": v.target.id, "component": v.component, "method": v.method}
        if v.args:
            d["args"] = [encode(a) for a in v.args]
        if v.dynamic:
            d["dynamic"] = True
        return d
    if isinstance(v, (list, tuple)):
        return [encode(x) for x in v]
    if isinstance(v, dict):
        return {k: encode(x) for k, x in v.items()}
    if isinstance(v, float):
        return _num(v)
    return v


def asset(path):
    return {"asset": path}


# --- widgets -------------------------------------------------------------------

def panel(parent, name, rect, anchor="Center", color=PANEL, active=True, sprite=None):
    o = parent.child(name, active=active)
    fields = {"anchor": anchor, "rect": rect, "color": color}
    if sprite:
        fields["sprite"] = asset(sprite)
    o.add("Image", **fields)
    return o


def label(parent, name, text, rect, anchor="Center", size=28, color=WHITE, align="MiddleCenter", active=True):
    o = parent.child(name, active=active)
    o.add("Text", text=text, anchor=anchor, rect=rect, fontSize=size, color=color, alignment=align)
    return o


def button(parent, name, text, rect, calls, anchor="Center", color=BUTTON, size=26, sprite=None):
    """A button: an Image drawn as the button, the click handlers, a label child."""
    o = parent.child(name)
    image = {"anchor": anchor, "rect": rect, "color": color}
    if sprite:
        image["sprite"] = asset(sprite)
    o.add("Image", **image)
    o.add("Button", onClick=list(calls))
    if text:
        label(o, "Label", text, [0, 0, rect[2], rect[3]], size=size)
    return o


def pedal(parent, name, text, rect, vehicle, action, anchor="Center", color=BUTTON, size=26):
    """A hold-to-act driving button: pointer down calls <action>Down on the vehicle's
    controller and pointer up <action>Up, so the input lasts while it is held."""
    o = parent.child(name)
    o.add("Image", anchor=anchor, rect=rect, color=color)
    o.add("Button", onPointerDown=[Call(vehicle, "VehicleController", action + "Down")],
          onPointerUp=[Call(vehicle, "VehicleController", action + "Up")])
    if text:
        label(o, "Label", text, [0, 0, rect[2], rect[3]], size=size)
    return o


def canvas(scene, name="Canvas", order=0):
    return scene.obj(name).add("Canvas", sortingOrder=order)
