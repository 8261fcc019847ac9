"""The component vocabulary of the level files: one function per engine
component, so the field names of the layers live in one place."""

from levelscene import Asset, Obj, Ref

BOX, CYLINDER, SPHERE, CAPSULE, PLANE, WEDGE = 0, 1, 2, 3, 4, 5
PLANE_SIDE = 10.0  # the plane mesh's side, in its own units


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


def animator(obj, bools=(), triggers=()):
    return obj.add("Engine::Animator", boolParameters=list(bools), triggerParameters=list(triggers))


HOLD, SPIN, PULSE = 0, 1, 2


def spin_clip(obj, parameter, degrees_per_second):
    """While the boolean `parameter` of the nearest animator above holds, `obj`
    turns about its local axes at `degrees_per_second` (a vector)."""
    return obj.add("Engine::ProceduralClip", parameter=parameter, mode=SPIN, rotation=list(degrees_per_second))


def pulse_clip(obj, parameter, angles, seconds):
    """The trigger `parameter` tilts `obj` by `angles` and back over `seconds`."""
    return obj.add("Engine::ProceduralClip", parameter=parameter, mode=PULSE, rotation=list(angles),
                   duration=seconds, blendTime=0.15)


def hold_clip(obj, parameter, angles=(0, 0, 0), offset=(0, 0, 0), when_false=False):
    """While the boolean `parameter` holds (or, with `when_false`, while it does
    not), `obj` takes the pose `angles`/`offset` away from its rest pose."""
    return obj.add("Engine::ProceduralClip", parameter=parameter, mode=HOLD, rotation=list(angles),
                   offset=list(offset), whenFalse=when_false)


def particles(obj, colour, count, speed, size, lifetime, gravity=1.0, cone=35.0, radius=0.3):
    """A one-shot burst of `count` particles, started by code."""
    return obj.add("Engine::ParticleSystem", looping=False, playOnAwake=False, duration=lifetime, burstCount=count,
                   rateOverTime=0.0, startSpeed=speed, startSize=size, startLifetime=lifetime,
                   gravityModifier=gravity, startColor=rgba(colour), coneAngle=cone, shapeRadius=radius)


def clip(name):
    return Asset(name)
