"""The pieces of the bus levels: the bus with its luggage rack, doors and
seated passengers, the bus stop with its waiting passengers, and the
decorations that spin or swing."""

from levelkit import BOX, CYLINDER, SPHERE, animator, body, box_collider, hold_clip, pulse_clip, shape, spin_clip
from levelparts import PARCEL_PITCH, figure
from levelscene import Obj

BUS_LENGTH = 7.2
BUS_WIDTH = 2.2
BUS_HEIGHT = 2.6
RACK_TOP = 2.78          # the luggage rack's top above the road
RACK_Z = -0.8            # centre of the rack along the bus
BOARD_X = 0.55           # boarded passengers stand this far right of the bus's centre line
SEATS = [(-0.5, 1.2), (-0.5, 0.0), (-0.5, -1.2), (-0.5, -2.4), (0.5, -2.4)]
DOOR_Z = 1.9             # the door's centre along the bus
DOOR_PARAMETERS = ["OpenDoor", "CloseDoor", "UpDoor"]
SWING_PARAMETERS = ["Speed", "RightLeft", "SwingDown", "Back"]


def money_bottom():
    """Height above the road of the lowest money item: the lowest parcel's place."""
    return RACK_TOP + 0.07


def bus(parcels, rng, paint="#f7b32b"):
    """The bus: luggage on the roof rack, a driver, seated passengers that
    animate while the trip goes well, a door that slides open at stops and the
    boarding zone inside it. Returns the pieces the scene wires up."""
    v = Obj("BusController", tag="Player")
    box_collider(v, size=(BUS_WIDTH, BUS_HEIGHT, BUS_LENGTH), center=(0, BUS_HEIGHT / 2, 0), trigger=True)
    body(v, mass=30.0)

    shell = v.child(Obj("Body"))
    shell.child(shape("Lower", BOX, paint, pos=(0, 0.75, 0), size=(BUS_WIDTH, 1.0, BUS_LENGTH)))
    shell.child(shape("Stripe", BOX, "#ffffff", pos=(0, 1.1, 0), size=(BUS_WIDTH + 0.02, 0.12, BUS_LENGTH + 0.02)))
    # An open sunroof over the aisle, so the passengers can be seen from the camera above.
    for x in (-0.85, 0.85):
        shell.child(shape("Roof", BOX, paint, pos=(x, 2.5, 0), size=(0.5, 0.2, BUS_LENGTH)))
    for z in (-BUS_LENGTH / 2 + 0.3, BUS_LENGTH / 2 - 0.3):
        shell.child(shape("Roof Bow", BOX, paint, pos=(0, 2.5, z), size=(BUS_WIDTH, 0.2, 0.6)))
    shell.child(shape("Floor", BOX, "#6d6d6d", pos=(0, 1.27, 0), size=(BUS_WIDTH - 0.1, 0.04, BUS_LENGTH - 0.1)))
    for x in (-BUS_WIDTH / 2 + 0.04, BUS_WIDTH / 2 - 0.04):
        for k in range(5):
            z = -2.9 + 1.2 * k
            if x > 0 and abs(z - DOOR_Z) < 0.7:
                continue
            shell.child(shape("Pillar", BOX, paint, pos=(x, 1.85, z - 0.55), size=(0.08, 1.1, 0.14)))
        shell.child(shape("Glass", BOX, "#9ad1f5", pos=(x, 1.85, -0.4), size=(0.04, 1.1, BUS_LENGTH - 1.0)))
    shell.child(shape("Windscreen", BOX, "#7fc3ee", pos=(0, 1.75, BUS_LENGTH / 2 - 0.03), size=(BUS_WIDTH - 0.2, 1.2, 0.06)))
    shell.child(shape("Back", BOX, paint, pos=(0, 1.85, -BUS_LENGTH / 2 + 0.03), size=(BUS_WIDTH, 1.1, 0.06)))
    shell.child(shape("Sign", BOX, "#222222", pos=(0, 2.3, BUS_LENGTH / 2 + 0.02), size=(1.4, 0.28, 0.05)))
    for x in (-0.75, 0.75):
        shell.child(shape("Headlight", BOX, "#fff6c2", pos=(x, 0.55, BUS_LENGTH / 2 + 0.02), size=(0.36, 0.2, 0.04)))
    for (x, z) in [(-1.0, 2.4), (1.0, 2.4), (-1.0, -2.3), (1.0, -2.3)]:
        wheel = shell.child(shape("Wheel", CYLINDER, "#222222", pos=(x, 0.42, z), size=(0.84, 0.16, 0.84), rot=(0, 0, 90)))
        wheel.child(shape("Hub", CYLINDER, "#d0d0d0", size=(0.45, 1.1, 0.45)))
        wheel.child(shape("Spoke", BOX, "#f4f4f4", size=(1.02, 1.2, 0.16)))
        spin_clip(wheel, "Driving", (0, 480, 0))
    shell.child(shape("Rack", BOX, "#555555", pos=(0, RACK_TOP - 0.04, RACK_Z), size=(1.3, 0.08, 1.0)))
    shell.child(shape("Rack Bar", BOX, "#555555", pos=(0, 2.65, RACK_Z), size=(BUS_WIDTH - 0.2, 0.2, 0.2)))
    pulse_clip(shell, "TurnLeft", (0, 0, 5), 0.8)
    pulse_clip(shell, "TurnRight", (0, 0, -5), 0.8)

    # The door: it slides back along the side to open, sits flush while closing,
    # and can fold up (a pose the level keeps for animation events).
    doors = shell.child(Obj("Doors"))
    animator(doors, bools=DOOR_PARAMETERS)
    doors.add("ScaleBus")
    door = doors.child(Obj("Door", pos=(BUS_WIDTH / 2 + 0.03, 0, DOOR_Z)))
    door.add("DoorLeft")
    door.child(shape("Panel", BOX, "#3a3a3a", pos=(0, 1.35, 0), size=(0.05, 2.1, 1.1)))
    door.child(shape("Window", BOX, "#9ad1f5", pos=(0.01, 1.75, 0), size=(0.05, 0.9, 0.8)))
    hold_clip(door, "OpenDoor", offset=(0.08, 0, -1.15))
    hold_clip(door, "CloseDoor", offset=(-0.02, 0, 0))
    hold_clip(door, "UpDoor", offset=(0, 1.6, 0))

    boarding = v.child(Obj("Boarding Zone", pos=(BOARD_X, 0, 0), tag="PosBus"))
    box_collider(boarding, size=(0.7, 2.0, BUS_LENGTH - 1.2), center=(0, 1.0, 0), trigger=True)
    body(boarding, mass=1.0)

    driver = v.child(figure("Driver", 0.9, rng, sitting=True, helmet="#2a3f8f"))
    driver.pos = (-0.45, 1.05, 2.6)
    animator(driver, bools=["Still"])
    hold_clip(driver.children[2], "Still", angles=(0, 20, 0), when_false=True)

    seated = []
    for i, (x, z) in enumerate(SEATS):
        p = v.child(figure("Passenger %d" % (i + 1), 0.8, rng, sitting=True))
        p.pos = (x, 1.0, z)
        animator(p, bools=["Still"])
        # While the animator runs the passenger looks out of the window and nods along.
        hold_clip(p.children[2], "Still", angles=(8, -30 if x < 0 else 30, 0), when_false=True)
        seated.append(p)

    box_point = v.child(Obj("Box Placement", pos=(0, RACK_TOP, RACK_Z)))
    parcel_objs = []
    for i in range(parcels):
        y = 0.07 + PARCEL_PITCH * (parcels - 1 - i)
        p = box_point.child(shape("Luggage %d" % (i + 1), BOX, ["#c8a165", "#8d6e63", "#5c6bc0", "#b98d52"][i % 4],
                                  pos=(0, y, 0), size=(0.62, 0.14, 0.5), rot=(0, 8 * ((i % 3) - 1), 0)))
        body(p, mass=0.5)
        box_collider(p)
        parcel_objs.append(p)
    stock_point = v.child(Obj("Stock Placement", pos=(0, RACK_TOP, RACK_Z), rot=(0, 180, 0)))

    animator(v, bools=["Idle", "Driving"], triggers=["TurnLeft", "TurnRight"])
    return dict(bus=v, driver=driver, box_point=box_point, stock_point=stock_point, parcels=parcel_objs,
                seated=seated)


def stop_shelter(name, pos, heading, rng, waiting, swing):
    """A bus stop beside the road at `pos` (on the road's centre line): the
    stop's volume over the road, the shelter and its waiting passengers at the
    kerb, the kerb line that turns them towards the bus, and their places on
    board. Returns the stop and the passengers' destinations (for the bot's
    reading nothing more is needed: the stop lists its passengers)."""
    stop = Obj(name, pos=pos, rot=(0, heading, 0), tag="PointStop")
    box_collider(stop, size=(6.0, 3.0, 12.0), center=(0, 1.5, 0), trigger=True)
    shelter = stop.child(Obj("Shelter", pos=(5.2, 0, 0)))
    shelter.child(shape("Roof", BOX, "#2a9df4", pos=(0, 2.6, 0), size=(1.6, 0.12, 4.2)))
    shelter.child(shape("Back Wall", BOX, "#cfe8fc", pos=(0.7, 1.3, 0), size=(0.08, 2.5, 4.0)))
    shelter.child(shape("Bench", BOX, "#8d6e63", pos=(0.3, 0.45, 0), size=(0.5, 0.1, 3.0)))
    shelter.child(shape("Pavement", BOX, "#d6d2c4", pos=(-1.2, 0.05, 0), size=(4.0, 0.1, 8.0)))
    if pos[1] > 0.12:
        # By a raised road the stop stands on a platform as high as the road, so the
        # people waiting there stand on something and walk level onto the bus.
        platform = stop.child(shape("Platform", BOX, "#bdb6a4", pos=(4.2, -pos[1] / 2 - 0.02, 0),
                                    size=(4.4, pos[1], 12.0)))
        box_collider(platform)
    stop.child(shape("Sign Pole", CYLINDER, "#9aa0a6", pos=(3.0, 1.4, 3.4), size=(0.1, 1.4, 0.1)))
    sign = stop.child(Obj("Stop Sign", pos=(3.0, 2.8, 3.4)))
    sign.child(shape("Plate", CYLINDER, "#e84a5f", pos=(0, -0.4, 0), size=(0.7, 0.04, 0.7), rot=(90, 0, 0)))
    sign.child(shape("Letter", BOX, "#ffffff", pos=(0, -0.4, 0.05), size=(0.3, 0.3, 0.02)))
    if swing:
        swinging(sign)
    kerb = stop.child(Obj("Kerb Line", pos=(2.3, 0, 0), tag="EnemyRotation"))
    box_collider(kerb, size=(0.4, 2.0, 9.0), center=(0, 1.0, 0), trigger=True)
    places = stop.child(Obj("Places"))
    people = stop.child(Obj("Waiting"))
    refs = []
    for i in range(waiting):
        z = -1.6 + 3.2 * i / max(1, waiting - 1)
        place = places.child(Obj("Place %d" % (i + 1), pos=(0.35, 0.55, z * 0.8)))
        p = people.child(figure("Waiting %d" % (i + 1), 1.0, rng))
        p.pos = (4.2 + 0.3 * (i % 2), 0.55, z)
        p.rot = (0, -90 + rng.uniform(-20, 20), 0)
        p.add("Engine::NavMeshAgent", speed=2.6, angularSpeed=360.0, acceleration=10.0, baseOffset=0.55)
        p.add("EnemyMoveBus", _destination=place.ref())
        refs.append(p.ref())
    stop.add("BusStop", listCharacterBus=refs)
    return stop


def pick_up_zone(name, pos, heading):
    """Where the bus's front stands when the bus is level with its stop: while
    the bus stands with its front in here the doors open."""
    z = Obj(name, pos=pos, rot=(0, heading, 0), tag="PickUpPoint")
    box_collider(z, size=(5.0, 3.0, 3.0), center=(0, 1.5, 0), trigger=True)
    z.child(shape("Bay Line", BOX, "#ffffff", pos=(1.6, 0.03, -4.0), size=(0.12, 0.02, 9.0)))
    return z


def swinging(obj):
    """Hangs `obj` from the drive: it swings down as the bus stands, sideways a
    moment later, up as it drives off, and back when it backs up."""
    animator(obj, bools=SWING_PARAMETERS)
    obj.add("AnimationSwinging")
    hold_clip(obj, "SwingDown", angles=(14, 0, 0))
    hold_clip(obj, "RightLeft", angles=(0, 0, 16))
    hold_clip(obj, "Speed", angles=(-18, 0, 0))
    hold_clip(obj, "Back", angles=(20, 0, 0))
    return obj


def windmill(name, pos, heading, speed):
    """A windmill whose sails turn at `speed` degrees per second."""
    m = Obj(name, pos=pos, rot=(0, heading, 0))
    m.child(shape("Tower", CYLINDER, "#f4f1de", pos=(0, 3.0, 0), size=(1.6, 3.0, 1.6)))
    m.child(shape("Cap", SPHERE, "#c8553d", pos=(0, 6.2, 0), size=(1.8, 1.2, 1.8)))
    sails = m.child(Obj("Sails", pos=(0, 5.8, 0.95)))
    sails.add("Kestrane::RotateArbitrary", speed=[0.0, 0.0, speed])
    for a in (0, 90):
        sails.child(shape("Sail", BOX, "#ffffff", size=(0.5, 6.0, 0.05), rot=(0, 0, a)))
    sails.child(shape("Hub", CYLINDER, "#333333", size=(0.4, 0.15, 0.4), rot=(90, 0, 0)))
    return m


def roundabout_sign(name, pos, speed):
    """A spinning advertising drum on a pole."""
    s = Obj(name, pos=pos)
    s.child(shape("Pole", CYLINDER, "#9aa0a6", pos=(0, 1.5, 0), size=(0.15, 1.5, 0.15)))
    drum = s.child(Obj("Drum", pos=(0, 3.4, 0)))
    drum.add("Kestrane::RotateArbitrary", speed=[0.0, speed, 0.0])
    drum.child(shape("Drum Body", CYLINDER, "#f25c9a", size=(1.2, 0.5, 1.2)))
    drum.child(shape("Band", BOX, "#ffffff", size=(1.25, 0.3, 0.3)))
    return s


def hanging_parcel(name, pos, heading, colour, road_y):
    """A parcel hung from a gantry over the road at the height where the next
    piece of luggage goes on the bus's rack. Its trigger ("Box") reaches down to
    the road just far enough ahead that the bus's front meets it as the rack
    passes under the parcel, so the parcel drops onto the top of the stack."""
    p = Obj(name, pos=pos, rot=(0, heading, 0), tag="Box")
    reach = BUS_LENGTH / 2 - RACK_Z - 0.15  # the rack's lead on the bus's front, less a tick's travel
    low, high = road_y + 1.0, road_y + 2.4
    box_collider(p, size=(1.6, high - low, 0.4), center=(0, (low + high) / 2 - pos[1], reach + 0.2), trigger=True)
    body(p, mass=0.5)
    p.child(shape("Case", BOX, colour, size=(0.62, 0.14, 0.5)))
    p.child(shape("Strap", BOX, "#f4f4f4", size=(0.64, 0.15, 0.08)))
    return p


def gantry(name, pos, heading, top, width):
    """The frame a hanging parcel waits on: two posts beside the road, a beam and a rope."""
    g = Obj(name, pos=pos, rot=(0, heading, 0))
    for x in (-width / 2 - 0.6, width / 2 + 0.6):
        g.child(shape("Post", BOX, "#607d8b", pos=(x, top / 2 + 0.3, 0), size=(0.25, top + 0.6, 0.25)))
    g.child(shape("Beam", BOX, "#607d8b", pos=(0, top + 0.6, 0), size=(width + 1.5, 0.25, 0.25)))
    return g


def rope(name, pos, length):
    return shape(name, CYLINDER, "#3e2723", pos=(pos[0], pos[1] + length / 2, pos[2]), size=(0.03, length / 2, 0.03))
