"""The pieces the levels are built from: figures with rag-doll bones, the
player's cargo motorbike, crossing cars, gates, steps and scenery."""

import math
import random

from levelkit import (BOX, CAPSULE, CYLINDER, PLANE, SPHERE, WEDGE, animator, body, box_collider, follower,
                      hold_clip, joint, mesh, pulse_clip, shape, spin_clip)
from levelscene import Obj

# ---------------------------------------------------------------- figures

SKIN = ["#f2c9a0", "#d9a477", "#a86b42", "#7a4a2a", "#f5d5b8"]
SHIRTS = ["#e84a5f", "#2a9df4", "#f7b32b", "#5bc27a", "#9b6dd6", "#ff7f50", "#1fb5ad", "#f25c9a"]
PANTS = ["#34495e", "#2c3e50", "#5d4037", "#455a64", "#3949ab"]
HATS = ["#f7b32b", "#e84a5f", "#ffffff", "#2a9df4", "#5bc27a"]


def figure(name, scale, rng, sitting=False, active=True, tag=None, helmet=None):
    """A blocky person whose six bones hang on joints from the hips. The hips
    carry the Character, a rigid body and a trigger box; every bone carries a
    rigid body and a box collider, kinematic triggers until the figure goes limp."""
    skin, shirt, pants = rng.choice(SKIN), rng.choice(SHIRTS), rng.choice(PANTS)
    root = Obj(name, scale=(scale, scale, scale), active=active, tag=tag)
    root.child(shape("Hips Look", BOX, pants, size=(0.36, 0.2, 0.24)))
    box_collider(root, size=(0.36, 0.22, 0.24), trigger=True)
    body(root, mass=4.0)
    hips = root

    def bone(bname, kind, colour, pos, size, rot=(0, 0, 0), parent_body=None, anchor=(0, 0.5, 0)):
        b = root.child(shape(bname, kind, colour, pos=pos, size=size, rot=rot))
        body(b, mass=1.5)
        box_collider(b, size=(1, 2, 1) if kind == CAPSULE else (1, 1, 1), trigger=True)
        joint(b, (parent_body or hips).ref("Rigidbody"), anchor=anchor)
        return b

    torso = bone("Torso", BOX, shirt, (0, 0.32, 0), (0.4, 0.44, 0.25), anchor=(0, -0.5, 0))
    head = bone("Head", SPHERE, skin, (0, 0.72, 0), (0.32, 0.32, 0.32), parent_body=torso, anchor=(0, -0.5, 0))
    head.child(shape("Hat", SPHERE if helmet else BOX, helmet or rng.choice(HATS),
                     pos=(0, 0.3, -0.02), size=(1.12, 0.62, 1.12) if helmet else (1.05, 0.3, 1.05)))
    head.child(shape("Eye L", SPHERE, "#222222", pos=(-0.18, 0.08, 0.45), size=(0.14, 0.16, 0.08)))
    head.child(shape("Eye R", SPHERE, "#222222", pos=(0.18, 0.08, 0.45), size=(0.14, 0.16, 0.08)))
    if sitting:
        arm_rot, arm_z, arm_y = (-70, 0, 0), 0.17, 0.42
        leg_rot, leg_z, leg_y = (-80, 0, 0), 0.2, -0.08
    else:
        arm_rot, arm_z, arm_y = (0, 0, 0), 0.0, 0.32
        leg_rot, leg_z, leg_y = (0, 0, 0), 0.0, -0.3
    arms = [bone("Arm L", BOX, shirt, (-0.27, arm_y, arm_z), (0.12, 0.42, 0.12), rot=arm_rot, parent_body=torso),
            bone("Arm R", BOX, shirt, (0.27, arm_y, arm_z), (0.12, 0.42, 0.12), rot=arm_rot, parent_body=torso)]
    legs = [bone("Leg L", BOX, pants, (-0.1, leg_y, leg_z), (0.15, 0.42, 0.16), rot=leg_rot),
            bone("Leg R", BOX, pants, (0.1, leg_y, leg_z), (0.15, 0.42, 0.16), rot=leg_rot)]
    bones = [torso, head] + arms + legs
    root.add("Character", ragDoll=[b.ref("Rigidbody") for b in bones])
    return root


# ---------------------------------------------------------------- the player's vehicle

BED_TOP = 0.88      # height of the cargo bed's top above the road
BED_Z = -1.3        # centre of the bed along the vehicle
PARCEL_PITCH = 0.15  # parcels stack this close; money items then stack 0.15 apart too
RIDER_SLOTS = [(-0.55, -0.2), (0.55, -0.2), (-0.55, -0.7), (0.55, -0.7), (-0.55, -1.2), (0.55, -1.2),
               (-0.55, -1.7), (0.55, -1.7), (-0.55, -2.2), (0.55, -2.2), (0.0, -2.3), (0.0, -0.5),
               (-0.55, -2.6), (0.55, -2.6), (0.0, -2.65)]
VEHICLE_BOX_CENTER = (0, 1.0, -0.65)
VEHICLE_BOX_SIZE = (1.9, 2.0, 4.4)


def money_bottom(parcels):
    """Height above the road of the lowest money item a checkpoint makes from `parcels` parcels."""
    return BED_TOP + 0.07 + PARCEL_PITCH * (parcels - 1)


def vehicle(parcels, riders, rng, paint="#e8473c"):
    """The cargo motorbike: driver, parcels on the bed, hidden riders that appear
    one per box. Returns the vehicle object and the pieces the scene wires up."""
    v = Obj("Vehicle", tag="Player")
    box_collider(v, size=VEHICLE_BOX_SIZE, center=VEHICLE_BOX_CENTER, trigger=True)
    body(v, mass=8.0)

    moto = v.child(Obj("Motorbike", tag="MotoPlayer"))
    parts = []

    def part(name, kind, colour, pos, size, rot=(0, 0, 0)):
        p = moto.child(shape(name, kind, colour, pos=pos, size=size, rot=rot, tag="MotoPlayer"))
        body(p, mass=2.0)
        box_collider(p, size=(1, 2, 1) if kind == CYLINDER else (1, 1, 1))
        parts.append(p)
        return p

    wheels = [part("Front Wheel", CYLINDER, "#2b2b2b", (0, 0.35, 1.3), (0.7, 0.09, 0.7), rot=(0, 0, 90)),
              part("Rear Wheel L", CYLINDER, "#2b2b2b", (-0.82, 0.35, -1.7), (0.7, 0.09, 0.7), rot=(0, 0, 90)),
              part("Rear Wheel R", CYLINDER, "#2b2b2b", (0.82, 0.35, -1.7), (0.7, 0.09, 0.7), rot=(0, 0, 90))]
    for w in wheels:
        w.child(shape("Hub", CYLINDER, "#d0d0d0", size=(0.45, 1.1, 0.45)))
        w.child(shape("Spoke", BOX, "#f4f4f4", size=(1.02, 1.2, 0.16)))
        spin_clip(w, "Driving", (0, 540, 0))
    part("Frame", BOX, paint, (0, 0.62, 0.55), (0.38, 0.34, 1.5))
    part("Tank", BOX, paint, (0, 0.9, 0.85), (0.44, 0.26, 0.5))
    part("Fork", BOX, "#9aa0a6", (0, 0.78, 1.25), (0.1, 0.75, 0.1), rot=(-15, 0, 0))
    part("Handlebar", BOX, "#222222", (0, 1.18, 1.15), (0.95, 0.08, 0.08))
    part("Headlight", SPHERE, "#fff3b0", (0, 0.98, 1.42), (0.24, 0.24, 0.16))
    part("Seat", BOX, "#222222", (0, 0.86, 0.35), (0.42, 0.12, 0.62))
    part("Bed", BOX, "#c98b4b", (0, 0.8, BED_Z), (1.7, 0.16, 2.8))
    part("Bed Rail L", BOX, paint, (-0.85, 0.96, BED_Z), (0.07, 0.2, 2.8))
    part("Bed Rail R", BOX, paint, (0.85, 0.96, BED_Z), (0.07, 0.2, 2.8))
    part("Bed Rail Back", BOX, paint, (0, 0.96, BED_Z - 1.4), (1.7, 0.2, 0.07))
    part("Axle", BOX, "#555555", (0, 0.35, -1.7), (1.5, 0.1, 0.1))
    moto.add("MotoOfPlayer", modolMoto=[p.ref() for p in parts])

    driver = v.child(figure("Driver", 1.0, rng, sitting=True, helmet="#2a9df4"))
    driver.pos = (0.0, 1.02, 0.38)

    box_point = v.child(Obj("Box Placement", pos=(0, BED_TOP, BED_Z)))
    parcel_objs = []
    for i in range(parcels):
        y = 0.07 + PARCEL_PITCH * (parcels - 1 - i)
        p = box_point.child(shape("Parcel %d" % (i + 1), BOX, "#c8a165" if i % 2 else "#b98d52",
                                  pos=(0, y, 0), size=(0.56, 0.14, 0.46), rot=(0, 8 * ((i % 3) - 1), 0)))
        p.child(shape("Tape", BOX, "#e9d8a6", size=(1.02, 1.04, 0.18)))
        body(p, mass=0.5)
        box_collider(p)
        parcel_objs.append(p)
    stock_point = v.child(Obj("Stock Placement", pos=(0, BED_TOP, BED_Z), rot=(0, 180, 0)))

    rider_objs = []
    for i in range(riders):
        x, z = RIDER_SLOTS[i % len(RIDER_SLOTS)]
        r = v.child(figure("Rider %d" % (i + 1), 0.5, rng, active=False))
        r.pos = (x, BED_TOP + 0.26, z)
        r.rot = (0, rng.uniform(-25, 25), 0)
        rider_objs.append(r)

    pulse_clip(moto, "TurnLeft", (0, 0, 9), 0.7)
    pulse_clip(moto, "TurnRight", (0, 0, -9), 0.7)
    # Standing, the driver sits up a little and looks about.
    hold_clip(driver.children[2], "Idle", angles=(0, 25, 0))
    animator(v, bools=["Idle", "Driving"], triggers=["TurnLeft", "TurnRight"])
    return dict(vehicle=v, moto=moto, driver=driver, box_point=box_point, stock_point=stock_point,
                parcels=parcel_objs, riders=rider_objs)


# ---------------------------------------------------------------- traffic

CAR_PAINT = ["#2a9df4", "#f7b32b", "#5bc27a", "#9b6dd6", "#ff7f50", "#1fb5ad", "#f25c9a", "#ffffff", "#f4d35e"]
CAR_BOX_SIZE = (1.9, 1.4, 3.8)


def car(name, rng, route_ref, speed):
    c = Obj(name, tag="Car")
    c.add("Car")
    c.add("Enemy")
    follower(c, route_ref, speed, True)
    body(c, mass=20.0)
    box_collider(c, size=CAR_BOX_SIZE, center=(0, 0.8, 0))
    # The car's trigger volume sits on an untagged child: its enters still reach the
    # car through its body, while what meets the car finds one collider tagged
    # "Car" and so runs its crash rules once per car.
    sensor = c.child(Obj("Sensor"))
    box_collider(sensor, size=CAR_BOX_SIZE, center=(0, 0.8, 0), trigger=True)
    sensor.add("ColliderActive")
    paint = rng.choice(CAR_PAINT)
    c.child(shape("Body", BOX, paint, pos=(0, 0.62, 0), size=(1.8, 0.62, 3.7)))
    c.child(shape("Cabin", BOX, paint, pos=(0, 1.2, -0.25), size=(1.55, 0.55, 1.9)))
    c.child(shape("Windows", BOX, "#1e2a3a", pos=(0, 1.2, -0.25), size=(1.6, 0.4, 1.7)))
    c.child(shape("Bumper", BOX, "#dddddd", pos=(0, 0.45, 1.86), size=(1.82, 0.2, 0.08)))
    for (x, z) in [(-0.85, 1.2), (0.85, 1.2), (-0.85, -1.2), (0.85, -1.2)]:
        c.child(shape("Wheel", CYLINDER, "#222222", pos=(x, 0.32, z), size=(0.62, 0.12, 0.62), rot=(0, 0, 90)))
    for x in (-0.6, 0.6):
        c.child(shape("Headlight", BOX, "#fff6c2", pos=(x, 0.72, 1.86), size=(0.32, 0.16, 0.04)))
    return c


# ---------------------------------------------------------------- route furniture

def collectible_box(name, pos, heading):
    b = Obj(name, pos=pos, rot=(0, heading + 20, 0), tag="Box")
    box_collider(b, size=(1.0, 1.2, 1.0), center=(0, 0.6, 0), trigger=True)
    b.child(shape("Crate", BOX, "#e0a458", pos=(0, 0.42, 0), size=(0.8, 0.8, 0.8)))
    b.child(shape("Tape", BOX, "#f6e7c1", pos=(0, 0.42, 0), size=(0.82, 0.82, 0.16)))
    b.child(shape("Marker", CYLINDER, "#ffffff", pos=(0, 0.01, 0), size=(1.3, 0.01, 1.3)))
    return b


def checkpoint(name, pos, heading, width):
    """A gate across the road. Its first three children are what a cash-in
    switches: the lit sign comes on, the idle sign and the banner go off."""
    g = Obj(name, pos=pos, rot=(0, heading, 0), tag="CheckPoint")
    box_collider(g, size=(width + 1, 4.0, 1.6), center=(0, 2.0, 0), trigger=True)
    half = width / 2 + 0.35
    lit = g.child(Obj("Lit", active=False))
    lit.child(shape("Sign", BOX, "#3ddc84", pos=(0, 3.6, 0), size=(width + 0.6, 0.6, 0.3)))
    lit.child(shape("Glow", BOX, "#b6f5cf", pos=(0, 3.6, 0), size=(width + 0.2, 0.25, 0.34)))
    idle = g.child(Obj("Idle"))
    idle.child(shape("Sign", BOX, "#8a8f98", pos=(0, 3.6, 0), size=(width + 0.6, 0.6, 0.3)))
    idle.child(shape("Dollar", BOX, "#f7b32b", pos=(0, 3.6, 0), size=(0.4, 0.45, 0.34)))
    banner = g.child(Obj("Banner"))
    banner.child(shape("Stripe", BOX, "#f7b32b", pos=(0, 0.02, 0), size=(width, 0.02, 0.8)))
    for x in (-half, half):
        g.child(shape("Post", BOX, "#eeeeee", pos=(x, 1.9, 0), size=(0.3, 3.8, 0.3)))
        g.child(shape("Foot", BOX, "#8a8f98", pos=(x, 0.1, 0), size=(0.6, 0.2, 0.6)))
    return g


def turn_zone(name, pos, heading, length, width, left):
    z = Obj(name, pos=pos, rot=(0, heading, 0), tag="TurnLeft" if left else "TurnRight")
    box_collider(z, size=(width, 3.0, length), center=(0, 1.5, 0), trigger=True)
    return z


def spectator(name, pos, heading, number):
    """A person at the roadside who cheers, arms up, while the vehicle carries a
    load, and stands still once it has none (before the first box, after a crash)."""
    shirt, skin = SHIRTS[number % len(SHIRTS)], SKIN[number % len(SKIN)]
    p = Obj(name, pos=pos, rot=(0, heading, 0))
    p.child(shape("Legs", BOX, PANTS[number % len(PANTS)], pos=(0, 0.45, 0), size=(0.34, 0.9, 0.22)))
    p.child(shape("Torso", BOX, shirt, pos=(0, 1.15, 0), size=(0.42, 0.5, 0.26)))
    p.child(shape("Head", SPHERE, skin, pos=(0, 1.6, 0), size=(0.32, 0.32, 0.32)))
    for side in (-1, 1):
        shoulder = p.child(Obj("Shoulder %s" % ("L" if side < 0 else "R"), pos=(0.27 * side, 1.36, 0)))
        shoulder.child(shape("Arm", BOX, shirt, pos=(0, -0.21, 0), size=(0.12, 0.42, 0.12)))
        # Up while the animator runs, that is while the person cheers.
        hold_clip(shoulder, "Still", angles=(0, 0, 150 * side), when_false=True)
    animator(p, bools=["Still"])
    p.add("Passenger", animator=p.ref("Animator"))
    return p


def ribbon(name, pos, heading, width):
    """A paper ribbon across the road: whatever drives into it tears it away."""
    r = Obj(name, pos=pos, rot=(0, heading, 0))
    box_collider(r, size=(width, 2.0, 0.4), center=(0, 1.0, 0), trigger=True)
    r.add("ColliderDestroy")
    r.child(shape("Paper", BOX, "#e84a5f", pos=(0, 1.0, 0), size=(width, 0.35, 0.03)))
    for x in (-width / 2 - 0.1, width / 2 + 0.1):
        r.child(shape("Pole", CYLINDER, "#eeeeee", pos=(x, 0.7, 0), size=(0.1, 0.7, 0.1)))
    return r


def multiplier_arch(name, pos, heading, width):
    """The arch over the unloading plate, with its money-doubling sign."""
    # High enough for the bus's full luggage rack to pass under.
    beam = 6.0
    a = Obj(name, pos=pos, rot=(0, heading, 0))
    box_collider(a, size=(width + 1, beam, 1.0), center=(0, beam / 2, 0), trigger=True)
    a.add("Multiplicator")
    half = width / 2 + 0.4
    for x in (-half, half):
        a.child(shape("Pillar", BOX, "#9b6dd6", pos=(x, beam / 2, 0), size=(0.35, beam, 0.35)))
    a.child(shape("Beam", BOX, "#9b6dd6", pos=(0, beam, 0), size=(width + 1.2, 0.5, 0.4)))
    a.child(shape("Sign", BOX, "#f7b32b", pos=(0, beam, -0.22), size=(1.6, 0.4, 0.05)))
    for x in (-0.35, 0.35):
        for tilt in (45, -45):
            a.child(shape("Cross", BOX, "#ffffff", pos=(x, beam, -0.26), size=(0.28, 0.08, 0.02), rot=(0, 0, tilt)))
    return a


def bouncy_ball(name, pos):
    """A ball the player may roll about with the arrow keys or WASD and bounce
    with the space key, on a playground beside the start."""
    b = Obj(name, pos=pos)
    b.child(shape("Ball", SPHERE, "#f25c9a", pos=(0, 0.29, 0), size=(1.0, 1.0, 1.0)))
    b.child(shape("Band", SPHERE, "#ffffff", pos=(0, 0.29, 0), size=(1.02, 0.25, 1.02)))
    b.add("Movement")
    return b


def balloon(name, pos, colour):
    """A balloon on a string: anything that bumps into it pops it."""
    b = Obj(name, pos=pos)
    box_collider(b, size=(0.9, 2.4, 0.9), center=(0, 1.2, 0), trigger=True)
    body(b, mass=0.1)
    b.add("ColliderDestroy")
    b.child(shape("Skin", SPHERE, colour, pos=(0, 1.9, 0), size=(0.7, 0.85, 0.7)))
    b.child(shape("String", CYLINDER, "#dddddd", pos=(0, 0.75, 0), size=(0.02, 0.75, 0.02)))
    return b


def plain_trigger(name, tag, pos, heading, size, center):
    t = Obj(name, pos=pos, rot=(0, heading, 0), tag=tag)
    box_collider(t, size=size, center=center, trigger=True)
    return t


STEP_COLOURS = ["#f7b32b", "#f59e2b", "#f2872f", "#ef6f3a", "#ea5a4a", "#e04a63", "#d13f7d", "#b8409a",
                "#9b48b3", "#7b55c7", "#5b63d3", "#3f73d8", "#2a86d6", "#1f99c9", "#1fadb5", "#2bbf9a", "#4ccc7a"]


def step(name, pos, heading):
    """One step of the finish, as the rules see it: a trigger a unit above its
    origin, where a landing money item is put. A landing switches the step's
    object off, so what the player sees of the step is a separate block."""
    s = Obj(name, pos=pos, rot=(0, heading, 0), tag="Step")
    s.add("Step")
    box_collider(s, size=(2.0, 0.1, 0.6), center=(0, 1.0, 0), trigger=True)
    return s


def step_block(name, pos, heading, ground_y, top_y, depth=0.9, width=2.6, colour="#f7b32b"):
    """The visible block of a step, from the road up to `top_y`, centred under `pos`."""
    height = top_y - ground_y
    b = Obj(name, pos=(pos[0], (top_y + ground_y) / 2, pos[2]), rot=(0, heading, 0))
    b.child(shape("Block", BOX, colour, size=(width, height, depth)))
    b.child(shape("Edge", BOX, "#ffffff", pos=(0, height / 2 - 0.02, -depth / 2 + 0.04), size=(width + 0.02, 0.05, 0.08)))
    box_collider(b, size=(width, height, depth))
    return b


# ---------------------------------------------------------------- scenery

THEMES = {
    "spring": dict(bank="#7cc45f", ground="#8fd16a", leaves=["#5cb85c", "#7ccf5b", "#3fa34d"], trunk="#8d5a3b",
                   houses=["#f4e4c1", "#ffd6a5", "#caffbf", "#bde0fe"], roofs=["#e76f51", "#d1495b", "#2a9d8f"]),
    "orchard": dict(bank="#8fc95a", ground="#a7d86d", leaves=["#4caf50", "#e85d75", "#6abf4b"], trunk="#7a4e2d",
                    houses=["#fff1d0", "#f7d6bf"], roofs=["#c8553d", "#8c4a2f"]),
    "harbour": dict(bank="#86c489", ground="#9ed39a", leaves=["#57a773", "#3d8b63"], trunk="#7a5230",
                    houses=["#ffffff", "#d6ecff", "#ffe5b4"], roofs=["#2f6690", "#3a7ca5", "#e76f51"]),
    "town": dict(bank="#82bf62", ground="#95cf72", leaves=["#66bb6a", "#43a047"], trunk="#6d4c41",
                 houses=["#f8edeb", "#fcd5ce", "#e8e8e4", "#d8e2dc"], roofs=["#9d0208", "#6a040f", "#370617"]),
    "river": dict(bank="#74b85c", ground="#86c96b", leaves=["#2e8b57", "#5aa469", "#88c057"], trunk="#6b4226",
                  houses=["#fefae0", "#e9edc9"], roofs=["#bc6c25", "#dda15e"]),
    "autumn": dict(bank="#b3c45c", ground="#c5d86d", leaves=["#e76f51", "#f4a261", "#e9c46a", "#d62828"], trunk="#6b4226",
                   houses=["#fefae0", "#faedcd"], roofs=["#9c6644", "#7f5539"]),
    "desert": dict(bank="#d9b47a", ground="#e9c891", leaves=["#6a994e", "#a7c957"], trunk="#8a5a44",
                   houses=["#f2cc8f", "#e07a5f", "#f4f1de"], roofs=["#b5651d", "#81b29a"]),
    "city": dict(bank="#8cc173", ground="#9fcf86", leaves=["#52b788", "#40916c"], trunk="#6d4c41",
                 houses=["#cfd8dc", "#b0bec5", "#eceff1", "#ffe0b2", "#c5cae9"], roofs=["#455a64", "#37474f", "#5c6bc0"]),
    "snow": dict(bank="#dfe9ee", ground="#eef4f7", leaves=["#2d6a4f", "#40916c", "#1b4332"], trunk="#5e3c2c",
                 houses=["#ffffff", "#f1faee", "#e5e5e5"], roofs=["#e63946", "#457b9d", "#1d3557"]),
}


def tree(name, pos, rng, theme):
    t = Obj(name, pos=pos, rot=(0, rng.uniform(0, 360), 0))
    h = rng.uniform(0.8, 1.4)
    t.child(shape("Trunk", CYLINDER, theme["trunk"], pos=(0, 0.6 * h, 0), size=(0.35, 0.6 * h, 0.35)))
    leaves = rng.choice(theme["leaves"])
    if rng.random() < 0.5:
        t.child(shape("Crown", SPHERE, leaves, pos=(0, 1.9 * h, 0), size=(1.9 * h, 1.8 * h, 1.9 * h)))
    else:
        t.child(shape("Crown", WEDGE, leaves, pos=(0, 1.9 * h, 0), size=(1.6 * h, 1.9 * h, 1.6 * h), rot=(0, 45, 0)))
        t.child(shape("Crown Back", WEDGE, leaves, pos=(0, 1.9 * h, 0), size=(1.6 * h, 1.9 * h, 1.6 * h), rot=(0, 225, 0)))
    return t


def house(name, pos, heading, rng, theme):
    w, d, h = rng.uniform(3, 5), rng.uniform(3, 5), rng.uniform(2.2, 4.5)
    o = Obj(name, pos=pos, rot=(0, heading, 0))
    o.child(shape("Walls", BOX, rng.choice(theme["houses"]), pos=(0, h / 2, 0), size=(w, h, d)))
    roof = rng.choice(theme["roofs"])
    o.child(shape("Roof Front", WEDGE, roof, pos=(0, h + 0.6, -d / 4 - 0.05), size=(w + 0.3, 1.2, d / 2 + 0.15)))
    o.child(shape("Roof Back", WEDGE, roof, pos=(0, h + 0.6, d / 4 + 0.05), size=(w + 0.3, 1.2, d / 2 + 0.15),
                  rot=(0, 180, 0)))
    o.child(shape("Door", BOX, "#6d4c41", pos=(0, 0.6, -d / 2 - 0.02), size=(0.8, 1.2, 0.06)))
    return o
