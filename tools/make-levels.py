#!/usr/bin/env python3
"""Writes the vehicle levels of Stackway into content/: one scene file per
level (content/scenes/), the money and particle templates
(content/Resources/Prefabs/), and the level entries of content/scenes.json.

    tools/make-levels.py [--content DIR]

The levels themselves are described in levelplan.py; this script lays each one
out: the route with its road and embankments, boxes, the checkpoint gate,
crossing streets with cars timed so that a player who simply holds reaches each
street as a car does, turn zones on the bends, the "Ground" stretch, the plate
that starts the unloading and the steps, scenery, camera, light and interface.
Everything is seeded, so the output is the same on every run.
"""

import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelgeom import CrossingLoop, Route, forward, right, vec_add, vec_scale  # noqa: E402
from levelkit import BOX, CYLINDER, PLANE, PLANE_SIDE, SPHERE, body, box_collider, clip, follower, mesh, particles, road, route, shape  # noqa: E402
import levelparts as parts  # noqa: E402
from levelplan import LEVELS  # noqa: E402
from levelscene import Asset, Obj, Prefab, Ref  # noqa: E402
import busbuilder  # noqa: E402
import leveltext  # noqa: E402
import levelui  # noqa: E402

VEHICLE_SPEED = 7.0     # units per second along the route
ROAD_WIDTH = 4.0
CAMERA_OFFSET = (0.0, 9.0, -10.5)
CAMERA_PITCH = 36.0
MAX_PLAY_SECONDS = 300.0  # the cars keep circling at least this long
FINISH_RUN = 30.0       # flat run at the end: "Ground" at 4, the plate at its end
GROUND_AT = 4.0
EXIT_RADIUS = 5.0
STEP_DEPTH = 0.9
STEP_RISE = 2 * parts.PARCEL_PITCH  # each landing lifts the stack 0.15 and the next item sits 0.15 higher
FIRST_STEP_AHEAD = 7.0  # from the plate to the first step's near edge
RIBBON_AT = 2.0         # the start ribbon, this far ahead of the vehicle's front
VEHICLE_FRONT = 1.6     # the motorbike's front ahead of its place on the route
SPECTATOR_SIDE = 3.6    # from the road's centre line
PLAYGROUND_SIDE = 11.0  # the playground's centre, to the left of the start
ARCH_BEFORE = 3.0       # the multiplier arch, this far before the unloading plate

MONEY_PREFABS = ["Prefabs/Cash Bundle", "Prefabs/Gold Bundle"]
CELEBRATION_PREFAB = "Prefabs/Confetti Burst"
MONEY_BURST_PREFAB = "Prefabs/Money Burst"


def plan_route(level):
    """Segments and hills of the level's route, the finish included, and where
    each feature sits (plan distances)."""
    segments, hills, features = [], [], []
    s = 0.0
    height = 0.0
    lowest = 0.0
    for block in level["blocks"]:
        if block["kind"] == 'S':
            length = block["length"]
            segments.append(('S', length))
            if block["ramp"]:
                hills.append((s, s + length, block["ramp"]))
                height += block["ramp"]
                lowest = min(lowest, height)
            for b in block["boxes"]:
                features.append(("box", s + b))
            if block["cp"] is not None:
                features.append(("checkpoint", s + block["cp"]))
            if block["cross"]:
                features.append(("crossing", s + block["cross"]["at"], block["cross"]))
        else:
            length = math.radians(block["degrees"]) * block["radius"]
            segments.append((block["kind"], block["radius"], block["degrees"]))
            features.append(("turn", s, s + length, block["kind"] == 'L'))
            for b in block["boxes"]:
                features.append(("box", s + b))
        s += length
    features.append(("ground", s + GROUND_AT))
    features.append(("plate", s + FINISH_RUN))
    segments.append(('S', FINISH_RUN + 0.5))
    segments.append(('R', EXIT_RADIUS, 90))
    segments.append(('S', 6.0))
    return segments, hills, features, -lowest


PLATOON = 3          # cars per platoon at most
PLATOON_GAP = 5.6    # between the centres of neighbouring cars of a platoon, units


def platoon_phases(first, cars, lap):
    """Lap distances of `cars` cars in platoons, the first platoon centred on `first`."""
    count = int(math.ceil(cars / PLATOON))
    phases = []
    left = cars
    for p in range(count):
        size = int(math.ceil(left / (count - p)))
        left -= size
        centre = first + p * lap / count
        phases += [centre + (k - (size - 1) / 2) * PLATOON_GAP for k in range(size)]
    return phases


class LevelBuilder:
    def __init__(self, index, level):
        self.index = index
        self.level = level
        self.rng = random.Random(1000 + index)
        self.theme = parts.THEMES[level["theme"]]
        segments, hills, self.features, base = plan_route(level)
        self.route = Route(segments, hills, base=base)
        self.roots = []
        self.keepout = []  # (x, z, radius): scenery stays clear

    # ------------------------------------------------------------ helpers
    def d(self, plan_s):
        return self.route.dist_of_plan(plan_s)

    def on_road(self, d, lateral=0.0, lift=0.0):
        p = self.route.at(d)
        r = right(self.route.heading_at(d))
        return (p[0] + r[0] * lateral, p[1] + lift, p[2] + r[2] * lateral)

    def root(self, obj):
        self.roots.append(obj)
        return obj

    def careless_time(self, d):
        """When a player who holds from the first frame has the vehicle at d."""
        return d / VEHICLE_SPEED + 1.0 / 60.0

    # ------------------------------------------------------------ the pieces
    def build(self):
        self.build_world()
        self.build_route()
        self.build_vehicle()
        self.build_features()
        self.build_finish()
        self.build_scenery()
        self.build_camera_and_ui()
        return self.roots

    def build_world(self):
        light = self.root(Obj("Sun", rot=(50, -30, 0)))
        light.add("Engine::Light", color=[1.0, 0.97, 0.9, 1.0], intensity=1.0, shadows=True)
        ground = self.root(Obj("Ground Plane", pos=(0, 0, 0)))
        mesh(ground, PLANE, self.theme["ground"])
        ground.scale = (80.0, 1.0, 80.0)
        # As wide as the plane that is drawn (ten units a side before scaling), so what
        # falls anywhere on the visible ground lands on it.
        box_collider(ground, size=(PLANE_SIDE, 0.1, PLANE_SIDE), center=(0, -0.05, 0))

    def build_route(self):
        r = self.route
        obj = self.root(Obj("Route"))
        route(obj, r.points)
        road(obj, r.points, ROAD_WIDTH)
        self.route_obj = obj
        # The road runs on past both ends of the route, so the vehicle starts on asphalt.
        start, h0 = r.at(0.0), r.heading_at(0.0)
        back = vec_add(start, vec_scale(forward(h0), -30.0))
        lead = self.root(Obj("Road Behind"))
        road(lead, [back, start], ROAD_WIDTH)
        if start[1] > 0.12:
            mid = vec_add(start, vec_scale(forward(h0), -15.0))
            piece = lead.child(shape("Bank", BOX, self.theme["bank"], pos=(mid[0], start[1] / 2 - 0.02, mid[2]),
                                     size=(ROAD_WIDTH + 1.2, start[1], 30.0), rot=(0, h0, 0)))
            box_collider(piece)
        # Embankments under the raised parts of the road, so nothing floats.
        bank = self.root(Obj("Embankment"))
        d = 0.0
        i = 0
        while d < r.length:
            p = r.at(d)
            if p[1] > 0.12:
                hd = r.heading_at(d)
                piece = bank.child(shape("Bank %d" % i, BOX, self.theme["bank"], pos=(p[0], p[1] / 2 - 0.02, p[2]),
                                         size=(ROAD_WIDTH + 1.2, p[1], 2.4), rot=(0, hd, 0)))
                box_collider(piece)
                i += 1
            d += 2.0
        for p in r.points[::3]:
            self.keepout.append((p[0], p[2], 6.0))

    def build_vehicle(self):
        boxes = sum(1 for f in self.features if f[0] == "box")
        self.parcels = self.level["parcels"]
        self.kit = parts.vehicle(self.parcels, boxes, self.rng)
        start = self.route.at(0.0)
        parent = self.root(Obj("Vehicle Parent", pos=start, rot=(0, self.route.heading_at(0), 0)))
        # The drive control turns the heading on at the first hold; the climb is the level's.
        follower(parent, self.route_obj.ref(), VEHICLE_SPEED, False, yaw=False, pitch=True)
        parent.child(self.kit["vehicle"])
        self.vehicle_parent = parent
        v = self.kit["vehicle"]
        self.vehicle_component = dict(
            boxList=[p.ref() for p in self.kit["parcels"]],
            listCharacter=[r.ref() for r in self.kit["riders"]],
            boxPlacement=self.kit["box_point"].ref(),
            stockPlacement=self.kit["stock_point"].ref(),
            moneyPoint=[Prefab(p) for p in MONEY_PREFABS],
            characterDrive=self.kit["driver"].ref(),
            motoOfPlayer=self.kit["moto"].ref(),
        )
        self.vehicle_obj = v

    def build_features(self):
        boxes = self.root(Obj("Boxes"))
        gates = self.root(Obj("Checkpoints"))
        turns = self.root(Obj("Turn Zones"))
        self.traffic = self.root(Obj("Traffic"))
        nbox = ncp = nturn = ncross = 0
        for f in self.features:
            kind = f[0]
            if kind == "box":
                nbox += 1
                d = self.d(f[1])
                lateral = [0.0, -0.7, 0.7][nbox % 3]
                boxes.child(parts.collectible_box("Box %d" % nbox, self.on_road(d, lateral), self.route.heading_at(d)))
            elif kind == "checkpoint":
                ncp += 1
                d = self.d(f[1])
                assert self.route.is_straight_and_flat(d - 4, d + 4), "%s: checkpoint %d not on a flat straight" % (
                    self.level["name"], ncp)
                gates.child(parts.checkpoint("Checkpoint %d" % ncp, self.on_road(d), self.route.heading_at(d),
                                             ROAD_WIDTH))
            elif kind == "turn":
                nturn += 1
                d0, d1 = self.d(f[1]), self.d(f[2])
                a, b = self.route.at(d0 + 0.5), self.route.at(d1 - 0.5)
                mid = self.route.at((d0 + d1) / 2)
                chord = math.hypot(b[0] - a[0], b[2] - a[2])
                heading = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
                centre = ((a[0] + b[0]) / 2, mid[1], (a[2] + b[2]) / 2)
                sag = math.hypot(mid[0] - centre[0], mid[2] - centre[2])
                centre = ((centre[0] + mid[0]) / 2, mid[1], (centre[2] + mid[2]) / 2)
                turns.child(parts.turn_zone("Turn %d" % nturn, centre, heading, chord, ROAD_WIDTH + sag + 1.0, f[3]))
            elif kind == "crossing":
                ncross += 1
                self.build_crossing(ncross, self.d(f[1]), f[2])
            elif kind == "ground":
                d = self.d(f[1])
                self.root(parts.plain_trigger("Ground Stretch", "Ground", self.on_road(d), self.route.heading_at(d),
                                              (ROAD_WIDTH + 2, 3.0, 1.0), (0, 1.5, 0)))
        self.counts = dict(boxes=nbox, checkpoints=ncp, turns=nturn, crossings=ncross)
        self.build_start_ribbon()
        self.build_spectators()
        if self.level.get("playground"):
            self.build_playground()

    def build_start_ribbon(self):
        d = RIBBON_AT + self.vehicle_front()
        self.root(parts.ribbon("Start Ribbon", self.on_road(d), self.route.heading_at(d), ROAD_WIDTH))

    def vehicle_front(self):
        """How far the front of what the player drives stands ahead of the route's start."""
        return VEHICLE_FRONT

    def build_spectators(self):
        """People beside the first checkpoint, cheering while the vehicle carries a load."""
        gates = [self.d(f[1]) for f in self.features if f[0] == "checkpoint"]
        if not gates:
            return
        crowd = self.root(Obj("Spectators"))
        heading = self.route.heading_at(gates[0])
        n = 0
        for along in (-2.5, 2.5):
            for side in (-1, 1):
                d = gates[0] + along
                crowd.child(parts.spectator("Spectator %d" % (n + 1), self.on_road(d, side * SPECTATOR_SIDE),
                                            heading + 90 * side + 180, n + self.index))
                n += 1

    def build_playground(self):
        """Beside the start: a ball to roll about with the keys and balloons to pop with it."""
        start, heading = self.route.at(0.0), self.route.heading_at(0.0)
        centre = vec_add((start[0], 0.0, start[2]), vec_add(vec_scale(right(heading), -PLAYGROUND_SIDE),
                                                             vec_scale(forward(heading), 4.0)))
        ground = self.root(Obj("Playground", pos=centre))
        ground.child(shape("Sand", CYLINDER, "#f4e1a1", pos=(0, 0.01, 0), size=(7.0, 0.01, 7.0)))
        ground.child(parts.bouncy_ball("Bouncy Ball", (0, 0.25, 0)))
        colours = ["#e84a5f", "#2a9df4", "#f7b32b", "#5bc27a", "#9b6dd6"]
        for i, colour in enumerate(colours):
            a = 2 * math.pi * i / len(colours)
            ground.child(parts.balloon("Balloon %d" % (i + 1), (2.3 * math.sin(a), 0, 2.3 * math.cos(a)), colour))
        self.keepout.append((centre[0], centre[2], 5.0))

    def build_crossing(self, number, d, crossing):
        letter = "ABCDEFGH"[number - 1]
        assert self.route.is_straight_and_flat(d - crossing["gap"] - 6, d + crossing["gap"] + 6), \
            "%s: crossing %s not on a flat straight" % (self.level["name"], letter)
        loop = CrossingLoop(self.route, d, crossing["gap"], crossing["reach"])
        street = self.traffic.child(Obj("Crossing %s" % letter))
        c = loop.centre
        r = right(loop.heading)
        a = vec_add(c, vec_scale(r, -crossing["reach"] - 4))
        b = vec_add(c, vec_scale(r, crossing["reach"] + 4))
        lane = street.child(Obj("Street", pos=(0, -0.03, 0)))
        road(lane, [a, b], crossing["gap"] + 3.5, lift=0.0)
        if c[1] > 0.12:
            bank = street.child(shape("Street Bank", BOX, self.theme["bank"], pos=(c[0], c[1] / 2 - 0.05, c[2]),
                                      size=(2 * crossing["reach"] + 8, c[1], crossing["gap"] + 4.5), rot=(0, loop.heading + 90, 0)))
            box_collider(bank)
        for t in (-1, 1):
            for k in range(0, int(crossing["reach"]), 3):
                p = vec_add(c, vec_scale(r, t * (k + 0.5)))
                self.keepout.append((p[0], p[2], crossing["gap"] / 2 + 4.5))
        # The cars drive in platoons of up to three, a car length and a half
        # apart; the first platoon's middle reaches the near lane just as a player
        # holding from the start does, so a careless hold that starts a little
        # late meets it all the same. Further platoons follow evenly round the loop.
        t_near = self.careless_time(d - crossing["gap"] / 2)
        phase0 = loop.near_cross - crossing["speed"] * t_near
        laps = int(math.ceil(MAX_PLAY_SECONDS * crossing["speed"] / loop.lap)) + 1
        for j, phase in enumerate(platoon_phases(phase0, crossing["cars"], loop.lap)):
            rname = "Car %s%d Route" % (letter, j + 1)
            robj = street.child(Obj(rname))
            route(robj, self.loop_points(loop, phase, laps))
            start = loop.at(phase)
            carobj = parts.car("Car %s%d" % (letter, j + 1), self.rng, robj.ref("SplineRoute"), crossing["speed"])
            carobj.pos = start
            street.child(carobj)

    @staticmethod
    def loop_points(loop, phase, laps):
        """Samples of `laps` laps from `phase`: sparse on the lanes, dense in the
        turns. Each lap runs a hair nearer than the one before, so no two laps
        share a point: a follower placing its car finds the first lap's start,
        not a later lap's pass through the same spot."""
        pts = []
        s = 0.0
        total = laps * loop.lap
        back = vec_scale(forward(loop.heading), -0.004)

        def point(at):
            return vec_add(loop.at(phase + at), vec_scale(back, at // loop.lap))

        while s < total:
            local = (phase + s) % loop.lap
            in_lane = local < 2 * loop.reach or (loop.turn + 2 * loop.reach <= local < loop.turn + 4 * loop.reach)
            pts.append(point(s))
            s += 10.0 if in_lane else 1.2
        pts.append(point(total - 0.01))
        return pts

    def build_finish(self):
        plate_d = self.d([f for f in self.features if f[0] == "plate"][0][1])
        heading = self.route.heading_at(plate_d)
        fwd = forward(heading)
        self.root(parts.plain_trigger("Unload Start", "Step", self.on_road(plate_d), heading,
                                      (ROAD_WIDTH + 1, 0.6, 1.0), (0, 0.3, 0))).add("Step")
        plate = self.roots[-1]
        plate.child(shape("Stripe", BOX, "#f7b32b", pos=(0, 0.02, 0), size=(ROAD_WIDTH, 0.03, 1.0)))
        arch_d = plate_d - ARCH_BEFORE
        self.root(parts.multiplier_arch("Multiplier Arch", self.on_road(arch_d), self.route.heading_at(arch_d),
                                        ROAD_WIDTH))
        ground_y = self.route.at(plate_d)[1]
        y0 = ground_y + self.money_bottom()
        steps = self.root(Obj("Steps"))
        blocks = self.root(Obj("Step Blocks"))
        base = self.on_road(plate_d)
        for i in range(self.level["steps"]):
            ahead = FIRST_STEP_AHEAD + STEP_DEPTH * (i + 0.5)
            trigger_y = y0 + STEP_RISE * i
            pos = (base[0] + fwd[0] * ahead, trigger_y - 1.0, base[2] + fwd[2] * ahead)
            steps.child(parts.step("Step %d" % (i + 1), pos, heading))
            blocks.child(parts.step_block("Block %d" % (i + 1), pos, heading, ground_y, trigger_y - 0.075,
                                          depth=STEP_DEPTH, colour=parts.STEP_COLOURS[i % len(parts.STEP_COLOURS)]))
            self.keepout.append((pos[0], pos[2], 4.0))
        top = vec_add(base, vec_scale(fwd, FIRST_STEP_AHEAD + STEP_DEPTH * self.level["steps"] + 1.5))
        steps.child(shape("Finish Flag Pole", CYLINDER, "#eeeeee", pos=(top[0], ground_y + 3.0, top[2]),
                          size=(0.15, 3.0, 0.15)))
        steps.child(shape("Finish Flag", BOX, "#e84a5f", pos=(top[0] + 0.6, ground_y + 5.4, top[2]),
                          size=(1.2, 0.7, 0.05), rot=(0, heading, 0)))

    def money_bottom(self):
        """Height above the road of the lowest money item a checkpoint makes."""
        return parts.money_bottom(self.parcels)

    def build_scenery(self):
        scenery = self.root(Obj("Scenery"))
        xs = [p[0] for p in self.route.points]
        zs = [p[2] for p in self.route.points]
        lo_x, hi_x, lo_z, hi_z = min(xs) - 35, max(xs) + 35, min(zs) - 25, max(zs) + 40

        def clear(x, z, radius):
            return all((x - kx) ** 2 + (z - kz) ** 2 > (kr + radius) ** 2 for (kx, kz, kr) in self.keepout)

        placed = 0
        tries = 0
        while placed < 14 and tries < 2000:
            tries += 1
            x, z = self.rng.uniform(lo_x, hi_x), self.rng.uniform(lo_z, hi_z)
            if not clear(x, z, 4.0):
                continue
            near = self.route.at(self.nearest_d(x, z))
            if math.hypot(near[0] - x, near[2] - z) > 20:
                continue
            heading = math.degrees(math.atan2(near[0] - x, near[2] - z))
            scenery.child(parts.house("House %d" % (placed + 1), (x, 0, z), heading + 180, self.rng, self.theme))
            self.keepout.append((x, z, 4.0))
            placed += 1
        placed = 0
        tries = 0
        while placed < 60 and tries < 4000:
            tries += 1
            x, z = self.rng.uniform(lo_x, hi_x), self.rng.uniform(lo_z, hi_z)
            if not clear(x, z, 1.2):
                continue
            scenery.child(parts.tree("Tree %d" % (placed + 1), (x, 0, z), self.rng, self.theme))
            self.keepout.append((x, z, 1.5))
            placed += 1

    def nearest_d(self, x, z):
        best, best_d = None, 0.0
        for p, d in zip(self.route.points, self.route.dist):
            e = (p[0] - x) ** 2 + (p[2] - z) ** 2
            if best is None or e < best:
                best, best_d = e, d
        return best_d

    def build_camera_and_ui(self):
        start = self.route.at(0.0)
        cam = self.root(Obj("Main Camera", pos=vec_add(start, CAMERA_OFFSET), rot=(CAMERA_PITCH, 0, 0), tag="MainCamera"))
        cam.add("Engine::Camera", fieldOfView=60.0, nearClipPlane=0.3, farClipPlane=400.0)
        cam.add("CamFollower", characterController=self.vehicle_obj.ref())
        self.vehicle_component["cameraFollow"] = cam.ref()
        self.vehicle_obj.add("Vehicle", **self.vehicle_component)

        manager = self.root(Obj("GameManager"))
        manager.add("GameManager", vehicleParent=self.vehicle_parent.ref())

        sound = self.root(Obj("Sound Manager"))
        sound.add("Engine::AudioSource")
        sound.add("SoundManager", _AS=sound.ref("AudioSource"), levelComplete=clip("levelComplete"),
                  levelFail=clip("levelFail"), vehicleTouch=clip("vehicleTouch"), boxTouch=clip("boxTouch"),
                  cashRegister=clip("cashRegister"), coins=clip("coins"))

        self.root(levelui.in_game_ui(Prefab(CELEBRATION_PREFAB), Prefab(MONEY_BURST_PREFAB)))


def start_scene():
    """Index 0: nothing but the menu behaviour that sends the player on."""
    menu = Obj("Main Menu")
    menu.add("MainMenu")
    cam = Obj("Main Camera", pos=(0, 5, -10), rot=(20, 0, 0), tag="MainCamera")
    cam.add("Engine::Camera", fieldOfView=60.0, nearClipPlane=0.3, farClipPlane=100.0)
    light = Obj("Directional Light", rot=(50, -30, 0))
    light.add("Engine::Light")
    return [cam, light, menu]


def prefabs():
    out = {}
    looks = [("Cash Bundle", "#4caf50", "#c8e6c9"), ("Gold Bundle", "#f7b32b", "#fff3c4")]
    for (name, paper, band) in looks:
        item = Obj(name)
        item.child(shape("Paper", BOX, paper, size=(0.5, 0.14, 0.28)))
        item.child(shape("Band", BOX, band, size=(0.12, 0.15, 0.29)))
        box_collider(item, size=(0.5, 0.1, 0.28), trigger=True)
        body(item, mass=0.3)
        item.add("Stock")
        out["Prefabs/" + name] = item
    # Bursts of several colours: the root's system plays its children with it.
    for (name, colours, count, speed, size, life, grav) in [
            ("Confetti Burst", ["#e84a5f", "#f7b32b", "#2a9df4", "#5bc27a", "#9b6dd6"], 40, 9.0, 0.28, 2.6, 0.5),
            ("Money Burst", ["#4caf50", "#81c784", "#f7b32b"], 14, 5.0, 0.24, 1.2, 1.0)]:
        root = Obj(name, rot=(-90, 0, 0))
        particles(root, colours[0], count, speed, size, life, gravity=grav)
        for i, c in enumerate(colours[1:]):
            particles(root.child(Obj("%s %d" % (name, i + 2))), c, count, speed, size, life, gravity=grav)
        out["Prefabs/" + name] = root
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
    ap.add_argument("--report", action="store_true", help="print each level's layout figures")
    args = ap.parse_args()
    content = os.path.abspath(args.content)
    scenes = [("Start", start_scene())]
    # The bus levels (busbuilder.py) are woven in among the vehicle levels.
    for name, roots, b in busbuilder.weave(LEVELS, sys.modules[__name__]):
        scenes.append((name, roots))
        if args.report:
            print("%-22s length %5.1f  %2d boxes  %d checkpoints  %d crossings  %d turns  %d steps  %d parcels" % (
                name, b.route.length, b.counts["boxes"], b.counts["checkpoints"], b.counts["crossings"],
                b.counts["turns"], b.level["steps"], b.parcels))
    # Levels renamed or dropped leave no stale scene file behind.
    listed = {name + ".json" for (name, _) in scenes}
    scene_dir = os.path.join(content, "scenes")
    for stale in os.listdir(scene_dir) if os.path.isdir(scene_dir) else []:
        if stale.endswith(".json") and stale not in listed:
            os.remove(os.path.join(scene_dir, stale))
    leveltext.write_all(content, scenes, prefabs())


if __name__ == "__main__":
    main()
