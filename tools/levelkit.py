"""The component vocabulary of the level files: one function per engine
component, so the field names of the layers live in one place."""

from levelscene import Asset, Obj, Ref

BOX, CYLINDER, SPHERE, CAPSULE, PLANE, WEDGE = 0, 1, 2, 3, 4, 5


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip('#')
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [alpha]


def mesh(obj, kind, colour):
    return obj.add("Engine::MeshRenderer", mesh=kind, color=rgba(colour))


def shape(name, kind, colour, pos=(0, 0, 0), size=(1, 1, 1), rot=(0, 0, 0), tag=None, active=True):
    """A visible primitive: the object's scale gives its size."""
    o = Obj(name, pos=pos, rot=rot, scale=size, tag=tag, active=active)
    mesh(o, kind, colour)
    return o


def box_collider(obj, size=(1, 1, 1), center=(0, 0, 0), trigger=False):
    return obj.add("Engine::BoxCollider", center=list(center), size=list(size), isTrigger=trigger)


def body(obj, mass=1.0, kinematic=True):
    return obj.add("Engine::Rigidbody", mass=mass, isKinematic=kinematic)


def joint(obj, connected, anchor=(0, 0, 0), axis=(0, -1, 0), swing=40.0, twist=20.0):
    """Holds a bone to the body it hangs from, so a limp figure stays in one piece."""
    return obj.add("Engine::CharacterJoint", connectedBody=connected, anchor=list(anchor), axis=list(axis),
                   swing1Limit=swing, swing2Limit=swing, lowTwistLimit=-twist, highTwistLimit=twist)


def route(obj, points, closed=False):
    return obj.add("Engine::SplineRoute", points=[list(map(lambda v: round(v, 3), p)) for p in points])


def road(obj, points, width, lift=0.02):
    """A road band along `points` (the object's local space)."""
    return obj.add("Engine::RoadRenderer", points=[[round(v, 3) for v in p] for p in points], width=width, lift=lift)


def follower(obj, route_ref, speed, follow, yaw=True, pitch=False):
    """Rides the route at `speed` units/s; `yaw`/`pitch` take the route's heading and climb."""
    return obj.add("Engine::SplineFollower", route=route_ref, speed=speed, follow=follow, applyRotationY=yaw,
                   applyRotationX=pitch)


def animator(obj, bools=(), triggers=(), clips=()):
    return obj.add("Engine::Animator", bools=list(bools), triggers=list(triggers), clips=list(clips))


def spin_clip(target, parameter, axis, speed):
    """While `parameter` holds, `target` turns about its local `axis` at `speed` degrees/s."""
    return dict(parameter=parameter, target=target, kind="spin", axis=list(axis), speed=speed)


def lean_clip(target, parameter, angles, seconds):
    """A trigger `parameter` tilts `target` by `angles` and back over `seconds`."""
    return dict(parameter=parameter, target=target, kind="pulse", rotation=list(angles), duration=seconds)


def particles(obj, colours, count, speed, size, lifetime, gravity=1.0, cube=False):
    return obj.add("Engine::ParticleSystem", burst=count, startSpeed=speed, startSize=size, lifetime=lifetime,
                   gravity=gravity, colors=[rgba(c) for c in colours], playOnAwake=False, cubes=cube)


def clip(name):
    return Asset(name)
