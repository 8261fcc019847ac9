"""The vehicle levels, from easy to hard: each one a list of route blocks with
what stands on them. A block is a straight ('S', length) or a bend ('L'/'R',
radius, degrees); straights may climb or fall (`ramp`) and carry boxes, a
checkpoint or a crossing street. Distances inside a block are from its start.

Every level then ends the same way, added by the builder: a flat run with the
"Ground" stretch, the plate that starts the unloading, the steps straight ahead
and a short bend that parks the vehicle beside them. Every level also gets a
ribbon across the start, people cheering by its first checkpoint and an arch
over the unloading plate; `playground` adds a ball and balloons by the start.
"""


def S(length, ramp=0.0, boxes=(), cp=None, cross=None):
    return dict(kind='S', length=length, ramp=ramp, boxes=list(boxes), cp=cp, cross=cross)


def L(radius, degrees, boxes=()):
    return dict(kind='L', radius=radius, degrees=degrees, boxes=list(boxes))


def R(radius, degrees, boxes=()):
    return dict(kind='R', radius=radius, degrees=degrees, boxes=list(boxes))


def X(at, cars, speed, reach=30.0, gap=6.0):
    """A crossing street `at` metres into its straight: `cars` cars per loop at `speed` units/s."""
    return dict(at=at, cars=cars, speed=speed, reach=reach, gap=gap)


# theme: ground, grass accents, tree leaves, sky tint name used by the builder
LEVELS = [
    dict(name="1 - Sunny Lane", theme="spring", parcels=8, steps=12, playground=True, blocks=[
        S(26, boxes=[9, 16, 22]),
        R(40, 28, boxes=[10]),
        S(16, ramp=2.0),
        S(20, cp=10),
        L(40, 28, boxes=[8, 15]),
        S(42, cross=X(22, cars=2, speed=7)),
        S(14, ramp=-2.0),
    ]),
    dict(name="2 - Orchard Road", theme="orchard", parcels=8, steps=12, blocks=[
        S(20, boxes=[8, 15]),
        L(30, 35, boxes=[9]),
        S(18, ramp=-1.5, boxes=[10]),
        S(14, ramp=1.5),
        R(30, 35, boxes=[7]),
        S(22, cp=12, boxes=[4]),
        S(44, cross=X(22, cars=2, speed=8)),
        R(40, 20, boxes=[8]),
        L(40, 20),
    ]),
    dict(name="3 - Harbour Hill", theme="harbour", parcels=9, steps=13, blocks=[
        S(18, boxes=[7, 13]),
        R(28, 30, boxes=[8]),
        S(40, cross=X(20, cars=2, speed=8)),
        S(20, ramp=3.0, boxes=[10]),
        L(28, 30, boxes=[10]),
        S(22, cp=12),
        S(16, ramp=-3.0, boxes=[8]),
        S(42, cross=X(21, cars=2, speed=9), boxes=[4]),
    ]),
    dict(name="4 - Market Crossing", theme="town", parcels=9, steps=13, blocks=[
        S(16, boxes=[6, 12]),
        L(26, 32, boxes=[9]),
        S(22, cp=11),
        S(42, cross=X(21, cars=3, speed=8)),
        R(26, 32, boxes=[6, 13]),
        S(16, ramp=2.5, boxes=[9]),
        S(42, cross=X(21, cars=2, speed=10)),
        S(14, ramp=-2.5, boxes=[7]),
        S(22, boxes=[11]),
    ]),
    dict(name="5 - River Bend", theme="river", parcels=10, steps=14, blocks=[
        S(18, boxes=[6, 12]),
        R(24, 40, boxes=[8, 15]),
        S(18, ramp=-2.0),
        S(42, cross=X(21, cars=3, speed=9), boxes=[4]),
        S(18, ramp=2.0, boxes=[9]),
        L(24, 45, boxes=[9]),
        S(22, cp=11, boxes=[4]),
        R(30, 25),
        S(44, cross=X(22, cars=3, speed=9), boxes=[3]),
    ]),
    dict(name="6 - Windmill Way", theme="autumn", parcels=10, steps=14, blocks=[
        S(16, boxes=[6, 12]),
        L(22, 40, boxes=[7, 14]),
        S(42, cross=X(21, cars=3, speed=10)),
        S(18, ramp=3.0, boxes=[9]),
        R(22, 40, boxes=[10]),
        S(22, cp=11),
        S(16, ramp=-3.0, boxes=[8]),
        S(44, cross=X(22, cars=3, speed=10), boxes=[3]),
        L(30, 25, boxes=[10]),
        S(22, boxes=[11]),
    ]),
    dict(name="7 - Clocktower Climb", theme="town", parcels=11, steps=14, blocks=[
        S(16, boxes=[5, 11]),
        R(24, 35, boxes=[8]),
        S(20, ramp=3.5, boxes=[10]),
        S(42, cross=X(21, cars=3, speed=10), boxes=[3]),
        L(24, 35, boxes=[7, 14]),
        S(22, cp=11),
        S(20, ramp=-3.5, boxes=[10]),
        S(44, cross=X(22, cars=3, speed=11)),
        R(24, 35, boxes=[9]),
        S(44, cross=X(22, cars=2, speed=12), boxes=[3]),
    ]),
    dict(name="8 - Canyon Pass", theme="desert", parcels=11, steps=15, blocks=[
        S(14, boxes=[5, 10]),
        L(20, 45, boxes=[8]),
        S(20, ramp=-3.0, boxes=[10]),
        S(42, cross=X(21, cars=3, speed=11)),
        R(20, 50, boxes=[8, 15]),
        S(22, cp=11, boxes=[4]),
        S(20, ramp=3.0),
        L(22, 45, boxes=[10]),
        S(44, cross=X(22, cars=3, speed=11), boxes=[3]),
        S(44, cross=X(22, cars=3, speed=10)),
    ]),
    dict(name="9 - Rush Hour", theme="city", parcels=12, steps=15, blocks=[
        S(14, boxes=[5, 10]),
        R(22, 30, boxes=[8]),
        S(44, cross=X(22, cars=4, speed=10), boxes=[3]),
        S(16, ramp=2.5, boxes=[8]),
        L(22, 40, boxes=[10]),
        S(22, cp=11),
        S(44, cross=X(22, cars=4, speed=11), boxes=[3]),
        S(16, ramp=-2.5, boxes=[8]),
        R(22, 40, boxes=[11]),
        S(44, cross=X(22, cars=4, speed=12), boxes=[3]),
        S(22, boxes=[4]),
    ]),
    dict(name="10 - Lighthouse Loop", theme="harbour", parcels=12, steps=15, blocks=[
        S(14, boxes=[5, 10]),
        L(20, 50, boxes=[8, 14]),
        S(44, cross=X(22, cars=4, speed=11)),
        S(18, ramp=4.0, boxes=[9]),
        R(20, 55, boxes=[10]),
        S(22, cp=11, boxes=[4]),
        S(18, ramp=-4.0, boxes=[9]),
        S(44, cross=X(22, cars=4, speed=12), boxes=[3]),
        L(24, 30, boxes=[10]),
        S(44, cross=X(22, cars=3, speed=13)),
        S(22, boxes=[11]),
    ]),
    dict(name="11 - Snowy Summit", theme="snow", parcels=13, steps=16, blocks=[
        S(14, boxes=[5, 10]),
        R(18, 45, boxes=[7, 13]),
        S(20, ramp=4.5, boxes=[10]),
        S(44, cross=X(22, cars=4, speed=12), boxes=[3]),
        L(18, 50, boxes=[8]),
        S(22, cp=11, boxes=[4]),
        S(44, cross=X(22, cars=4, speed=12)),
        S(20, ramp=-4.5, boxes=[10]),
        R(20, 40, boxes=[10]),
        S(44, cross=X(22, cars=4, speed=13), boxes=[3]),
        S(22, boxes=[11]),
    ]),
    dict(name="12 - Grand Finale", theme="city", parcels=14, steps=17, blocks=[
        S(14, boxes=[5, 10]),
        L(18, 45, boxes=[8]),
        S(44, cross=X(22, cars=4, speed=12), boxes=[3]),
        S(18, ramp=3.5, boxes=[9]),
        R(18, 50, boxes=[8, 14]),
        S(22, cp=11),
        S(44, cross=X(22, cars=5, speed=12), boxes=[3]),
        S(18, ramp=-3.5, boxes=[9]),
        L(20, 40, boxes=[10]),
        S(44, cross=X(22, cars=4, speed=14), boxes=[3]),
        R(24, 30),
        S(44, cross=X(22, cars=5, speed=13)),
        S(22, boxes=[4]),
    ]),
]
