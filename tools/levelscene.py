"""A small object model for writing scene and prefab files: objects with a
name, tag, placement, components (type name and field values) and children,
and references to other objects by their path in the same file."""


class Ref:
    """A reference to another object of the same file (or one of its
    components), written as the object's path from the root of the file."""

    def __init__(self, target, component=None):
        self.target = target
        self.component = component

    @property
    def path(self):
        return self.target.path()


class Asset:
    """A reference to a file under content/ (a prefab, an audio clip)."""

    def __init__(self, path):
        self.path = path


class Prefab:
    """A reference to a prefab template under content/Resources, by resource path."""

    def __init__(self, path):
        self.path = path


class Obj:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), tag=None, active=True, layer=None):
        self.name = name
        self.pos = tuple(float(round(v, 4)) for v in pos)
        self.rot = tuple(float(round(v, 3)) for v in rot)
        self.scale = tuple(float(round(v, 4)) for v in scale)
        self.tag = tag
        self.active = active
        self.layer = layer
        self.components = []  # (type name, {field: value})
        self.children = []
        self.parent = None

    def add(self, type_name, **fields):
        self.components.append((type_name, fields))
        return self

    def child(self, obj):
        obj.parent = self
        self.children.append(obj)
        return obj

    def path(self):
        parts = []
        node = self
        while node is not None:
            parts.append(node.name)
            node = node.parent
        return "/".join(reversed(parts))

    def ref(self, component=None):
        return Ref(self, component)
