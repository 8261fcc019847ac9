"""The bus levels, from easy to hard, in the route vocabulary of levelplan.py.
A straight may carry a bus stop (`stop`: metres into the straight, `waiting`:
passengers there) as well; a stop needs the straight flat and straight for the
whole bus bay and no crossing street on it; `parcels` hang over a straight
for the bus to take on its rack. `after` is the vehicle level the
bus level follows in the scene list. `decor` picks the decorations: spinning
windmills and drums, swinging stop signs; `camera` is "bus" (the camera keeps
its place relative to the bus) or "chase" (a smoothed camera 25 units behind).
"""

from levelplan import L, R, S, X


def stop(at, waiting):
    return dict(at=at, waiting=waiting)


def B(length, stop_at=None, waiting=3, ramp=0.0, cp=None, cross=None, parcels=()):
    """A straight of a bus level; `parcels` are the distances of parcels hung over
    the road for the bus to take on (before the checkpoint, so they are cashed in)."""
    block = S(length, ramp=ramp, cp=cp, cross=cross)
    block["stop"] = stop(stop_at, waiting) if stop_at is not None else None
    block["parcels"] = list(parcels)
    return block


BUS_LEVELS = [
    dict(name="Morning Bus", after=2, theme="spring", parcels=8, steps=12, camera="bus", decor=["swing"], blocks=[
        B(34, stop_at=16, waiting=2),
        R(40, 24),
        B(24, cp=12, parcels=[4]),
        B(44, cross=X(22, cars=2, speed=7)),
        L(40, 24),
        B(30, stop_at=14, waiting=3),
    ]),
    dict(name="Windmill Line", after=4, theme="autumn", parcels=9, steps=13, camera="bus", decor=["spin"], blocks=[
        B(30, stop_at=15, waiting=3),
        L(34, 28),
        B(16, ramp=1.5),
        B(24, cp=12),
        B(44, cross=X(22, cars=2, speed=8)),
        R(34, 28),
        B(32, stop_at=16, waiting=2),
        B(42, cross=X(21, cars=2, speed=9)),
    ]),
    dict(name="Seaside Express", after=6, theme="harbour", parcels=10, steps=14, camera="chase", decor=[], blocks=[
        B(32, stop_at=16, waiting=3),
        B(44, cross=X(22, cars=2, speed=8)),
        B(24, cp=12, parcels=[3]),
        B(30, stop_at=15, waiting=4),
        B(42, cross=X(21, cars=3, speed=9)),
    ]),
    dict(name="Market Shuttle", after=8, theme="town", parcels=11, steps=15, camera="bus", decor=["swing", "spin"],
         blocks=[
        B(30, stop_at=15, waiting=3),
        R(28, 30),
        B(44, cross=X(22, cars=3, speed=8)),
        B(24, cp=12),
        L(28, 30),
        B(32, stop_at=16, waiting=4),
        B(16, ramp=2.0),
        B(42, cross=X(21, cars=2, speed=10)),
        B(14, ramp=-2.0),
    ]),
    dict(name="Night Owl Route", after=10, theme="city", parcels=12, steps=16, camera="bus", decor=["swing", "spin"],
         blocks=[
        B(30, stop_at=15, waiting=4),
        L(30, 30),
        B(42, cross=X(21, cars=3, speed=9)),
        B(24, cp=12),
        R(30, 30),
        B(32, stop_at=16, waiting=3),
        B(44, cross=X(22, cars=3, speed=10)),
        B(30, stop_at=15, waiting=3),
    ]),
]
