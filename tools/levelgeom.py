"""Geometry of the vehicle levels: routes built from straights and arcs with
hills, sampled densely so any smooth curve through the samples follows them,
and the crossing-car loops timed against the route.

World: left-handed, Y up, +Z forward, +X right. A heading is the yaw in degrees
from +Z towards +X, so heading 90 drives along +X.
"""

import math

SAMPLE = 1.0  # spacing of route samples, world units


def vec_add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def vec_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def vec_scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def vec_len(a):
    return math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)


def forward(heading):
    h = math.radians(heading)
    return (math.sin(h), 0.0, math.cos(h))


def right(heading):
    h = math.radians(heading)
    return (math.cos(h), 0.0, -math.sin(h))


def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Route:
    """A planar path of straights ('S', length) and arcs ('L'|'R', radius, degrees)
    lifted by hills (s0, s1, dh): the height changes by dh between the plan
    distances s0 and s1 along a smooth step."""

    def __init__(self, segments, hills=(), start=(0.0, 0.0, 0.0), heading=0.0, base=0.0):
        self.segments = segments
        plan = []  # (x, z, heading, plan distance, segment kind)
        x, z, hd, s = start[0], start[2], heading, 0.0
        plan.append((x, z, hd, s, 'S'))
        self.arcs = []  # (kind, plan s0, plan s1)
        for seg in segments:
            kind = seg[0]
            if kind == 'S':
                length = seg[1]
                steps = max(1, int(math.ceil(length / SAMPLE)))
                f = forward(hd)
                for i in range(1, steps + 1):
                    d = length * i / steps
                    plan.append((x + f[0] * d, z + f[2] * d, hd, s + d, 'S'))
                fx, fz = x + f[0] * length, z + f[2] * length
                x, z, s = fx, fz, s + length
            else:
                radius, degrees = seg[1], seg[2]
                sign = -1.0 if kind == 'L' else 1.0
                length = math.radians(degrees) * radius
                steps = max(2, int(math.ceil(length / SAMPLE)))
                r = right(hd)
                centre = (x + r[0] * radius * sign, z + r[2] * radius * sign)
                s0 = s
                for i in range(1, steps + 1):
                    a = degrees * i / steps
                    h2 = hd + sign * a
                    r2 = right(h2)
                    px = centre[0] - r2[0] * radius * sign
                    pz = centre[1] - r2[2] * radius * sign
                    plan.append((px, pz, h2, s0 + length * i / steps, kind))
                x, z, hd, s = plan[-1][0], plan[-1][1], plan[-1][2], s0 + length
                self.arcs.append((kind, s0, s))
        self.plan_length = s
        self.hills = list(hills)
        self.base = base
        # 3D samples with cumulative arc length.
        self.points = []
        self.dist = []
        self.headings = []
        self.plan_s = []
        total = 0.0
        prev = None
        for (px, pz, hd, ps, _) in plan:
            p = (px, self.height(ps), pz)
            if prev is not None:
                total += vec_len(vec_sub(p, prev))
            self.points.append(p)
            self.dist.append(total)
            self.headings.append(hd)
            self.plan_s.append(ps)
            prev = p
        self.length = total

    def height(self, plan_s):
        h = self.base
        for (s0, s1, dh) in self.hills:
            h += dh * smoothstep((plan_s - s0) / (s1 - s0))
        return h

    def _locate(self, d):
        d = max(0.0, min(self.length, d))
        lo, hi = 0, len(self.dist) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.dist[mid] <= d:
                lo = mid
            else:
                hi = mid
        span = self.dist[hi] - self.dist[lo]
        t = 0.0 if span <= 0 else (d - self.dist[lo]) / span
        return lo, hi, t

    def at(self, d):
        """Position at arc length d."""
        lo, hi, t = self._locate(d)
        a, b = self.points[lo], self.points[hi]
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)

    def heading_at(self, d):
        lo, hi, t = self._locate(d)
        return self.headings[lo] + (self.headings[hi] - self.headings[lo]) * t

    def pitch_at(self, d):
        """Climb in degrees (positive uphill) at arc length d."""
        a, b = self.at(d - 0.5), self.at(d + 0.5)
        horiz = math.hypot(b[0] - a[0], b[2] - a[2])
        return math.degrees(math.atan2(b[1] - a[1], horiz)) if horiz > 0 else 0.0

    def dist_of_plan(self, plan_s):
        """Arc length at a plan distance."""
        for i in range(1, len(self.plan_s)):
            if self.plan_s[i] >= plan_s:
                s0, s1 = self.plan_s[i - 1], self.plan_s[i]
                t = 0.0 if s1 == s0 else (plan_s - s0) / (s1 - s0)
                return self.dist[i - 1] + (self.dist[i] - self.dist[i - 1]) * t
        return self.length

    def is_straight_and_flat(self, d0, d1):
        hs = [self.heading_at(d0 + (d1 - d0) * i / 10) for i in range(11)]
        ys = [self.at(d0 + (d1 - d0) * i / 10)[1] for i in range(11)]
        return max(hs) - min(hs) < 0.5 and max(ys) - min(ys) < 0.05


class CrossingLoop:
    """A two-lane street across the route at arc length `d`: cars run along the
    near lane from right to left, turn, run back along the far lane, and turn
    again, lap after lap. `gap` is the distance between the two lanes, `reach`
    how far each lane runs out to either side of the route."""

    def __init__(self, route, d, gap, reach):
        self.centre = route.at(d)
        self.heading = route.heading_at(d)
        self.d = d
        self.gap = gap
        self.reach = reach
        f, r = forward(self.heading), right(self.heading)
        c = self.centre
        near = vec_add(c, vec_scale(f, -gap / 2))
        far = vec_add(c, vec_scale(f, gap / 2))
        self.near_lane = (vec_add(near, vec_scale(r, reach)), vec_add(near, vec_scale(r, -reach)))
        self.far_lane = (vec_add(far, vec_scale(r, -reach)), vec_add(far, vec_scale(r, reach)))
        self.turn = math.pi * gap / 2
        self.lap = 4 * reach + 2 * self.turn
        # Lap distances at which a car crosses the route's centre line.
        self.near_cross = reach
        self.far_cross = 2 * reach + self.turn + reach

    def at(self, s):
        """Point of the loop at lap distance s."""
        s = s % self.lap
        f, r = forward(self.heading), right(self.heading)
        c = self.centre
        lane = 2 * self.reach
        if s < lane:
            a, b = self.near_lane
            return vec_add(a, vec_scale(vec_sub(b, a), s / lane))
        s -= lane
        if s < self.turn:
            # U-turn on the left side, from the near lane to the far lane.
            pivot = vec_add(c, vec_scale(r, -self.reach))
            ang = math.pi * s / self.turn
            off = vec_add(vec_scale(f, -math.cos(ang) * self.gap / 2), vec_scale(r, -math.sin(ang) * self.gap / 2))
            return vec_add(pivot, off)
        s -= self.turn
        if s < lane:
            a, b = self.far_lane
            return vec_add(a, vec_scale(vec_sub(b, a), s / lane))
        s -= lane
        pivot = vec_add(c, vec_scale(r, self.reach))
        ang = math.pi * s / self.turn
        off = vec_add(vec_scale(f, math.cos(ang) * self.gap / 2), vec_scale(r, math.sin(ang) * self.gap / 2))
        return vec_add(pivot, off)

    def route_points(self, phase, laps):
        pts = []
        total = laps * self.lap
        n = int(math.ceil(total / 1.5))
        for i in range(n + 1):
            pts.append(self.at(phase + total * i / n))
        return pts
