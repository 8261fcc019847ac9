"""Lays out the bus levels of busplan.py with the vehicle levels' builder:
the same route, road, checkpoint, crossing streets timed against a careless
hold, finish steps, scenery and interface, with the bus in place of the
motorbike, bus stops with waiting passengers and pick-up bays, the bus camera
(or the chase camera), decorations that spin or swing, and the screenshot keys.

    weave(vehicle_levels, levels_module) -> [(scene name, roots)] in playing order

Scene names are numbered by their place in the list, bus levels and vehicle
levels alike, so the caption a player reads counts up.
"""

import re

import busparts
from busplan import BUS_LEVELS
from levelgeom import vec_add
from levelkit import clip
from levelscene import Obj, Prefab
import levelui

BUS_CAMERA_OFFSET = (0.0, 11.5, -13.5)
BUS_CAMERA_PITCH = 36.0
CHASE_HEIGHT = 13.0
CHASE_PITCH = 24.0
STOP_BAY = 7.0  # the straight must be flat this far either side of a stop


def bus_builder(levels):
    """The bus level builder, derived from the vehicle levels' one."""
    base = levels.LevelBuilder

    class BusLevelBuilder(base):
        def build(self):
            self.stops, self.hung = self.plan_stops()
            return super().build()

        def plan_stops(self):
            """Plan distances of the stops (with their waiting counts) and of the hung parcels."""
            stops, hung, s = [], [], 0.0
            for block in self.level["blocks"]:
                if block["kind"] == 'S':
                    if block.get("stop"):
                        stops.append((s + block["stop"]["at"], block["stop"]["waiting"]))
                    hung += [s + at for at in block.get("parcels", [])]
                    s += block["length"]
                else:
                    import math
                    s += math.radians(block["degrees"]) * block["radius"]
            return stops, hung

        def money_bottom(self):
            return busparts.money_bottom()

        def vehicle_front(self):
            return busparts.BUS_LENGTH / 2

        def build_spectators(self):
            pass  # they cheer for the vehicle's load; a bus level has no vehicle

        def build_vehicle(self):
            self.parcels = self.level["parcels"]
            self.kit = busparts.bus(self.parcels, self.rng)
            start = self.route.at(0.0)
            parent = self.root(Obj("Vehicle Parent", pos=start, rot=(0, self.route.heading_at(0), 0)))
            levels.follower(parent, self.route_obj.ref(), levels.VEHICLE_SPEED, False, yaw=False, pitch=True)
            parent.child(self.kit["bus"])
            self.vehicle_parent = parent
            seated = [p.ref() for p in self.kit["seated"]]
            self.vehicle_component = dict(
                boxList=[p.ref() for p in self.kit["parcels"]],
                boxPlacement=self.kit["box_point"].ref(),
                stockPlacement=self.kit["stock_point"].ref(),
                moneyPoint=[Prefab(p) for p in levels.MONEY_PREFABS],
                characterBus=self.kit["driver"].ref(),
                listCharacter=seated,
                listAnimatorCharacter=list(seated),
            )
            self.vehicle_obj = self.kit["bus"]

        def build_features(self):
            super().build_features()
            stops = self.root(Obj("Bus Stops"))
            for n, (plan_s, waiting) in enumerate(self.stops, start=1):
                d = self.d(plan_s)
                assert self.route.is_straight_and_flat(d - STOP_BAY, d + STOP_BAY), \
                    "%s: stop %d not on a flat straight" % (self.level["name"], n)
                heading = self.route.heading_at(d)
                swing = "swing" in self.level["decor"]
                stops.child(busparts.stop_shelter("Stop %d" % n, self.on_road(d), heading, self.rng, waiting, swing))
                front = d + busparts.BUS_LENGTH / 2 + 1.0
                stops.child(busparts.pick_up_zone("Pick-up %d" % n, self.on_road(front), heading))
                self.keepout.append(self.on_road(d, 5.0)[::2] + (7.0,))
            self.counts["stops"] = len(self.stops)
            self.build_hung_parcels()

        def build_hung_parcels(self):
            frames = self.root(Obj("Parcel Gantries"))
            cps = [self.d(f[1]) for f in self.features if f[0] == "checkpoint"]
            for j, plan_s in enumerate(self.hung):
                d = self.d(plan_s)
                reach = busparts.BUS_LENGTH / 2 - busparts.RACK_Z
                assert self.route.is_straight_and_flat(d - 1.0, d + reach + 1.0), \
                    "%s: hung parcel %d not over a flat straight" % (self.level["name"], j + 1)
                assert any(cp > d + reach for cp in cps), \
                    "%s: hung parcel %d comes after the last checkpoint" % (self.level["name"], j + 1)
                heading = self.route.heading_at(d)
                road = self.on_road(d)
                # The next place on the rack's stack: above the luggage and any parcel hung before.
                lift = busparts.money_bottom() + busparts.PARCEL_PITCH * (self.parcels + j)
                y = road[1] + lift
                top = lift + 1.6
                frame = frames.child(busparts.gantry("Gantry %d" % (j + 1), road, heading, top, levels.ROAD_WIDTH))
                frame.child(busparts.rope("Rope", (0, lift + 0.07, 0), top + 0.6 - (lift + 0.07)))
                colour = ["#e84a5f", "#2a9df4", "#5bc27a"][j % 3]
                self.root(busparts.hanging_parcel("Hung Parcel %d" % (j + 1), (road[0], y, road[2]), heading,
                                                  colour, road[1]))
            self.counts["hung parcels"] = len(self.hung)

        def build_scenery(self):
            if "spin" in self.level["decor"]:
                self.place_decor(busparts.windmill, 3, (13, 20), 4.0)
                self.place_decor(busparts.roundabout_sign, 3, (6, 9), 1.5)
            super().build_scenery()

        def place_decor(self, make, count, distance, radius):
            """`count` decorations beside the route, `distance` units to its side."""
            placed = tries = 0
            while placed < count and tries < 400:
                tries += 1
                d = self.rng.uniform(10, self.route.length - 40)
                side = self.rng.choice((-1, 1))
                p = self.on_road(d, side * self.rng.uniform(*distance))
                p = (p[0], 0.0, p[2])
                if not all((p[0] - kx) ** 2 + (p[2] - kz) ** 2 > (kr + radius) ** 2 for (kx, kz, kr) in self.keepout):
                    continue
                name = "%s %d" % ("Windmill" if make is busparts.windmill else "Spinning Drum", placed + 1)
                speed = self.rng.choice((-1, 1)) * self.rng.uniform(40, 90)
                if make is busparts.windmill:
                    self.root(make(name, p, self.route.heading_at(d) + 180 * (side < 0), speed))
                else:
                    self.root(make(name, p, speed))
                self.keepout.append((p[0], p[2], radius))
                placed += 1

        def build_camera_and_ui(self):
            start = self.route.at(0.0)
            if self.level["camera"] == "chase":
                cam = self.root(Obj("Main Camera", pos=(start[0], CHASE_HEIGHT, start[2] - 25.0), rot=(CHASE_PITCH, 0, 0),
                                    tag="MainCamera"))
                cam.add("Engine::Camera", fieldOfView=60.0, nearClipPlane=0.3, farClipPlane=400.0)
                cam.add("CameraController", target=self.vehicle_obj.ref(), smoothTime=0.3)
            else:
                rig = self.root(Obj("Camera Rig"))
                rig.add("CamParent")
                cam = rig.child(Obj("Main Camera", pos=vec_add(start, BUS_CAMERA_OFFSET), rot=(BUS_CAMERA_PITCH, 0, 0),
                                    tag="MainCamera"))
                cam.add("Engine::Camera", fieldOfView=60.0, nearClipPlane=0.3, farClipPlane=400.0)
                cam.add("CameraPlayer")
            self.vehicle_obj.add("BusController", **self.vehicle_component)

            manager = self.root(Obj("GameManager"))
            manager.add("GameManager", vehicleParent=self.vehicle_parent.ref())

            sound = self.root(Obj("Sound Manager"))
            sound.add("Engine::AudioSource")
            sound.add("SoundManager", _AS=sound.ref("AudioSource"), levelComplete=clip("levelComplete"),
                      levelFail=clip("levelFail"), vehicleTouch=clip("vehicleTouch"), boxTouch=clip("boxTouch"),
                      cashRegister=clip("cashRegister"), coins=clip("coins"))
            self.root(Obj("Screenshot Keys")).add("TakeScreenShot")
            self.root(levelui.in_game_ui(Prefab(levels.CELEBRATION_PREFAB), Prefab(levels.MONEY_BURST_PREFAB),
                                         "Stop at the stops, cash in at the gate"))

    return BusLevelBuilder


def numbered(position, name):
    """`name` with its number prefix (if any) replaced by `position`."""
    return "%d - %s" % (position, re.sub(r"^\d+ - ", "", name))


def weave(vehicle_levels, levels):
    """Every level laid out, in playing order: each bus level right after the
    vehicle level it names in `after`. Each level keeps the seed of its own
    kind and ordinal, so inserting one level changes no other."""
    Bus = bus_builder(levels)
    order = []
    for v, level in enumerate(vehicle_levels, start=1):
        order.append((levels.LevelBuilder(v, level), level))
        for b, bus in enumerate(BUS_LEVELS, start=1):
            if bus["after"] == v:
                order.append((Bus(500 + b, bus), bus))
    out = []
    for position, (builder, level) in enumerate(order, start=1):
        out.append((numbered(position, level["name"]), builder.build(), builder))
    return out
