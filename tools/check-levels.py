#!/usr/bin/env python3
"""Plays every level of levelplan.py on paper, before any engine runs it: a
player who holds from the first frame must meet a car, and a careful player
(hold while the road ahead is clear up to the next spot out of every street)
must reach the finish. Prints one line per level; exits non-zero on a fault."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelgeom import CrossingLoop, forward, right  # noqa: E402
import levelparts as parts  # noqa: E402
from levelplan import LEVELS  # noqa: E402

make_levels = __import__("make-levels")
DT = 1.0 / 60.0


def obb(centre, heading, half):
    f, r = forward(heading), right(heading)
    return centre, (r[0], r[2]), (f[0], f[2]), half


def overlap(a, b, margin):
    (ca, ra, fa, ha), (cb, rb, fb, hb) = a, b
    d = (cb[0] - ca[0], cb[2] - ca[2])
    for axis in (ra, fa, rb, fb):
        pa = ha[0] * abs(ra[0] * axis[0] + ra[1] * axis[1]) + ha[1] * abs(fa[0] * axis[0] + fa[1] * axis[1])
        pb = hb[0] * abs(rb[0] * axis[0] + rb[1] * axis[1]) + hb[1] * abs(fb[0] * axis[0] + fb[1] * axis[1])
        if abs(d[0] * axis[0] + d[1] * axis[1]) > pa + pb + margin:
            return False
    return True


class Paper:
    def __init__(self, index, level):
        self.b = make_levels.LevelBuilder(index, level)
        self.route = self.b.route
        self.cars = []  # (loop, phase0, speed)
        for f in self.b.features:
            if f[0] == "crossing":
                crossing = f[2]
                d = self.b.d(f[1])
                loop = CrossingLoop(self.route, d, crossing["gap"], crossing["reach"])
                phase0 = loop.near_cross - crossing["speed"] * self.b.careless_time(d - crossing["gap"] / 2)
                for phase in make_levels.platoon_phases(phase0, crossing["cars"], loop.lap):
                    self.cars.append((loop, phase, crossing["speed"]))
        self.plate = self.b.d([f for f in self.b.features if f[0] == "plate"][0][1])

    def vehicle_box(self, d):
        p = self.route.at(d)
        h = self.route.heading_at(d)
        f = forward(h)
        c = (p[0] + f[0] * parts.VEHICLE_BOX_CENTER[2], 0, p[2] + f[2] * parts.VEHICLE_BOX_CENTER[2])
        return obb(c, h, (parts.VEHICLE_BOX_SIZE[0] / 2, parts.VEHICLE_BOX_SIZE[2] / 2))

    def car_box(self, car, t):
        loop, phase, speed = car
        s = phase + speed * t
        a, b = loop.at(s - 0.2), loop.at(s + 0.2)
        h = math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        return obb(loop.at(s), h, (parts.CAR_BOX_SIZE[0] / 2, parts.CAR_BOX_SIZE[2] / 2))

    def hits(self, d, t, margin=0.0):
        v = self.vehicle_box(d)
        return any(overlap(v, self.car_box(c, t), margin) for c in self.cars)

    def safe_spot(self, d):
        """No car's loop ever reaches the vehicle standing at d."""
        v = self.vehicle_box(d)
        for (loop, _, _) in self.cars:
            for k in range(0, int(loop.lap), 1):
                p = loop.at(k)
                if overlap(v, obb(p, 0, (2.2, 2.2)), 0.3):
                    return False
        return True

    def run(self, careful, late=0.0):
        """`late`: seconds the player waits before the first hold."""
        speed = make_levels.VEHICLE_SPEED
        d, t = 0.0, 0.0
        spots = {}

        def spot(dd):
            key = round(dd * 2)
            if key not in spots:
                spots[key] = self.safe_spot(dd)
            return spots[key]

        while d < self.plate and t < 400:
            hold = True
            if careful:
                # Hold only if driving on to the next safe place meets no car.
                tau, dd = DT, d + speed * DT
                while True:
                    if self.hits(dd, t + tau, margin=0.6):
                        hold = False
                        break
                    if spot(dd) and tau > 2 * DT:
                        break
                    tau += DT
                    dd += speed * DT
            t += DT
            if hold and t > late:
                d += speed * DT
            if self.hits(d, t):
                return ("crash", t, d)
        return ("finish", t, d)


def main():
    ok = True
    for i, level in enumerate(LEVELS, start=1):
        paper = Paper(i, level)
        careless = paper.run(False)
        late = [paper.run(False, late)[0] for late in (0.25, 0.5, 0.75)]
        careful = paper.run(True)
        good = careless[0] == "crash" and careful[0] == "finish"
        if any(r != "crash" for r in late):
            print("  a careless hold starting late misses the cars: %s" % late)
        ok &= good
        print("%-22s careless: %s at %.1fs   careful: %s at %.1fs %s" % (
            level["name"], careless[0], careless[1], careful[0], careful[1], "" if good else "  <-- FAULT"))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
