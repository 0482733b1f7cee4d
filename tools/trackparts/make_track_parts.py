#!/usr/bin/env python3
"""Writes the part templates of the two locations under data/Track/Parts:

  SkyCity/Start, SkyCity/Finish        the ends of every SkyCity track
  SkyCity/SuperEasy<N>, Easy<N>, Medium<N>, Hard<N>, BonusPlatform<N>, BonusLong<N>
  Port/Start, Port/Finish              the ends of every Port track
  Port/Easy<N>, Medium<N>, Hard<N>

(N from 0: the index of the template in its plan's array), and the
track-wide templates Track/Coin, Track/Checkpoint and Track/Cone. The courses below
are the content; the script spells them out as part files and checks every
road before it writes anything, so a course that a level could not drive is
caught here:

  - it chains: no net turn, ends level and at width factor 1, no net rise;
  - it keeps inside its own band of the track (0 <= z <= the end's z), so
    parts chained in any order never run over one another;
  - no bend is too tight for the widest road it gets (its inner edge would
    fold), and stretches of one road that run side by side keep apart;
  - it never drops more than MAX_DIP below its start, since a car more than
    5 m below the finish has lost the race.

Run it from the repository root and commit what it writes:

  python3 tools/trackparts/make_track_parts.py          # write
  python3 tools/trackparts/make_track_parts.py --check  # only check: the courses,
                                                       # and that data/ holds what it writes
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PARTS = os.path.join(ROOT, "data", "Track", "Parts")

MAX_DIP = 2.5  # metres below the part's start level
EDGE_EXTRA = 12.0  # metres of deck or quay beyond the road's edge that must keep to the band too
SKY_MAX_WIDTH = 26.5  # the widest road a SkyCity level imposes
SKY_MIN_WIDTH = 19.5


# ---- course steps ------------------------------------------------------------------------


def S(length, rise=0.0, bank=None, width=None):
    step = {"straight": length}
    return _extra(step, rise, bank, width)


def A(radius, angle, bank=None, width=None, rise=0.0):
    step = {"arc": radius, "angle": angle}
    return _extra(step, rise, bank, width)


def _extra(step, rise, bank, width):
    if bank is not None:
        step["bank"] = bank
    if width is not None:
        step["width"] = width
    if rise:
        step["rise"] = rise
    return step


def span(step):
    if "straight" in step:
        return step["straight"]
    return abs(step["arc"] * math.radians(step["angle"]))


def centre_line(steps, spacing=1.0):
    """(x, y, z, heading, width factor, metres) every `spacing` metres."""
    x = y = z = 0.0
    heading = 0.0
    width = 1.0
    travelled = 0.0
    out = [(x, y, z, heading, width, 0.0)]
    for step in steps:
        length = span(step)
        n = max(1, int(math.ceil(length / spacing)))
        y0, w0, h0 = y, width, heading
        w1 = step.get("width", w0)
        rise = step.get("rise", 0.0)
        for k in range(1, n + 1):
            u = k / n
            e = u * u * (3 - 2 * u)
            ds = length / n
            if "straight" in step:
                hd = h0
            else:
                hd = h0 + step["angle"] * (u - 0.5 / n)
            x += math.sin(math.radians(hd)) * ds
            z += math.cos(math.radians(hd)) * ds
            y = y0 + rise * e
            cur_w = w0 + (w1 - w0) * e
            travelled += ds
            out.append((x, y, z, h0 + (step.get("angle", 0.0) * u if "arc" in step else 0.0), cur_w, travelled))
        heading = h0 + step.get("angle", 0.0)
        width = w1
    return out


def length_of(steps):
    return sum(span(s) for s in steps)


class CourseError(Exception):
    pass


def check_course(name, steps, max_width, gaps=()):
    turn = sum(s.get("angle", 0.0) for s in steps if "arc" in s)
    if abs(turn) > 1e-6:
        raise CourseError(f"{name}: the arcs turn {turn} degrees")
    bank = 0.0
    width = 1.0
    for s in steps:
        bank = s.get("bank", bank)
        width = s.get("width", width)
        if "arc" in s:
            # The inner edge folds once the radius falls below half the road.
            widest = max(width, s.get("width", width))
            if s["arc"] < widest * max_width * 0.5 + 6.0:
                raise CourseError(f"{name}: an arc of radius {s['arc']} is too tight for a {max_width} m road")
        if abs(bank) > 12.0:
            raise CourseError(f"{name}: a bank of {bank} degrees is steeper than a car holds")
    if abs(bank) > 1e-6 or abs(width - 1.0) > 1e-6:
        raise CourseError(f"{name}: the road ends banked or off width factor 1")
    rise = sum(s.get("rise", 0.0) for s in steps)
    if abs(rise) > 1e-6:
        raise CourseError(f"{name}: the road ends {rise} m off its start level")

    line = centre_line(steps)
    end_z = line[-1][2]
    total = line[-1][5]
    in_gap = lambda m: any(a * total <= m <= b * total for a, b in gaps)
    for x, y, z, heading, w, m in line:
        half = w * max_width * 0.5 + EDGE_EXTRA
        # Both edges (with the deck or quay beside the road) stay in the band too.
        reach = abs(math.sin(math.radians(heading))) * half
        if z - reach < -0.5 or z + reach > end_z + 0.5:
            raise CourseError(f"{name}: the road's edge leaves its band at {m:.0f} m")
        if z < -0.5 or z > end_z + 0.5:
            raise CourseError(f"{name}: the road leaves its band at {m:.0f} m (z {z:.1f} of 0..{end_z:.1f})")
        if y < -MAX_DIP - 1e-6 and not in_gap(m):
            raise CourseError(f"{name}: the road dips {-y:.1f} m below its start at {m:.0f} m")
    # Stretches of one road side by side: the centre lines of two points
    # further apart along the road than across it must leave room for both.
    pts = line[::3]
    for i in range(len(pts)):
        for j in range(i + 1, len(pts)):
            along = pts[j][5] - pts[i][5]
            clear = (pts[i][4] + pts[j][4]) * max_width * 0.5 + 12.0
            if along < clear * 1.6:
                continue
            d = math.dist((pts[i][0], pts[i][2]), (pts[j][0], pts[j][2]))
            if d < clear:
                raise CourseError(
                    f"{name}: the road at {pts[i][5]:.0f} m and {pts[j][5]:.0f} m runs {d:.1f} m apart")
    return line


# ---- the looks ---------------------------------------------------------------------------

# SkyCity: clean asphalt on sky bridges, a dark girder deck under it and
# white paint; the Port: dock asphalt on a concrete quay, yellow paint.
LOOKS = {
    "SkyCity": {
        "materials": {
            "Deck": {"name": "TrackRoadDark", "shader": "Skyport/Lit", "color": "#2c323c"},
            "Paint": {"name": "TrackRoadPaint", "shader": "Skyport/Lit", "color": "#eef1f5"},
            "Trim": {"name": "TrackRoadTrim", "shader": "Skyport/Lit", "color": "#e0a33a"},
            "Arch": {"name": "TrackArch", "shader": "Skyport/Lit", "color": "#1f6fd1"},
            "Banner": {"name": "TrackArchBanner", "shader": "Skyport/Unlit", "color": "#f4f7fb"},
        },
        "road": {"name": "TrackRoad", "shader": "Skyport/Lit", "color": "#4a505b"},
        "finish": {"name": "TrackRoad", "shader": "Skyport/Lit", "color": "#4a505b"},
        # (name, material, width, extraWidth, side, offset, height, lift, blockLength, dash)
        "deck": [("Girder", "Deck", 1.0, 3.0, 0.0, 0.0, 2.6, -1.6, 4.0, 1.0),
                 ("Trim", "Trim", 1.0, 3.6, 0.0, 0.0, 0.5, -0.56, 4.0, 1.0)],
        "paint": [("EdgeLeft", "Paint", 0.0, 0.35, -0.5, 0.9, 0.04, 0.02, 4.0, 1.0),
                  ("EdgeRight", "Paint", 0.0, 0.35, 0.5, -0.9, 0.04, 0.02, 4.0, 1.0),
                  ("LaneLeft", "Paint", 0.0, 0.25, -0.1667, 0.0, 0.04, 0.02, 7.0, 0.45),
                  ("LaneRight", "Paint", 0.0, 0.25, 0.1667, 0.0, 0.04, 0.02, 7.0, 0.45)],
    },
    "Port": {
        "materials": {
            "Quay": {"name": "Sea Port Static Objects", "shader": "Skyport/Lit", "color": "#8f8d86"},
            "Paint": {"name": "Sea Port Road Markings", "shader": "Skyport/Lit", "color": "#e8c22e"},
            "White": {"name": "Sea Port Road Markings White", "shader": "Skyport/Lit", "color": "#e9e9e4"},
            "Arch": {"name": "Sea Port Arch", "shader": "Skyport/Lit", "color": "#e3a21a"},
            "Banner": {"name": "Sea Port Arch Banner", "shader": "Skyport/Unlit", "color": "#1c1f24"},
            "ContainerRed": {"name": "Containers Red", "shader": "Skyport/Lit", "color": "#b23b2e"},
            "ContainerBlue": {"name": "Containers Blue", "shader": "Skyport/Lit", "color": "#2f5f9c"},
            "ContainerTeal": {"name": "Containers Teal", "shader": "Skyport/Lit", "color": "#2b8a7a"},
            "ContainerOrange": {"name": "Containers Orange", "shader": "Skyport/Lit", "color": "#d7822c"},
        },
        "road": {"name": "Sea Port Ground", "shader": "Skyport/Lit", "color": "#44484b"},
        "finish": {"name": "Sea Port Ground", "shader": "Skyport/Lit", "color": "#44484b"},
        "deck": [("Quay", "Quay", 1.0, 24.0, 0.0, 0.0, 3.0, -1.75, 4.0, 1.0)],
        "paint": [("EdgeLeft", "Paint", 0.0, 0.4, -0.5, 0.8, 0.04, 0.02, 4.0, 1.0),
                  ("EdgeRight", "Paint", 0.0, 0.4, 0.5, -0.8, 0.04, 0.02, 4.0, 1.0),
                  ("Centre", "White", 0.0, 0.3, 0.0, 0.0, 0.04, 0.02, 6.0, 0.5)],
    },
}


def layers(rows):
    out = []
    for name, material, width, extra, side, offset, height, lift, block, dash in rows:
        layer = {"name": name, "material": material, "width": width, "extraWidth": extra, "height": height,
                 "lift": lift, "blockLength": block}
        if side:
            layer["side"] = side
        if offset:
            layer["offset"] = offset
        if dash < 1.0:
            layer["dash"] = dash
        out.append(layer)
    return out


# Port container rows on the quay beside the road: 12 m boxes on a 16 m
# pitch, every third one stacked two high.
CONTAINER_PITCH = 16.0
CONTAINER_COLOURS = ["ContainerRed", "ContainerBlue", "ContainerTeal", "ContainerOrange"]
CONTAINER_FROM_EDGE = 6.0  # metres from the road's edge to the row's middle


def clear_runs(line, side, width, reach, band_end):
    """Stretches (metres) along which a row `reach` metres beside the road's
    edge on `side` (-1 left, +1 right) keeps clear of the rest of the road."""
    ok = []
    pts = line[::2]
    for i, (x, y, z, heading, w, m) in enumerate(pts):
        h = math.radians(heading)
        rx, rz = math.cos(h), -math.sin(h)
        d = w * width * 0.5 + reach
        px, pz = x + rx * d * side, z + rz * d * side
        good = 14.0 <= pz <= band_end - 14.0
        for (x2, y2, z2, _, w2, m2) in pts:
            if abs(m2 - m) < d + 10.0:
                continue
            if math.dist((px, pz), (x2, z2)) < w2 * width * 0.5 + 9.0:
                good = False
                break
        ok.append((m, good))
    runs = []
    start = None
    for m, good in ok:
        if good and start is None:
            start = m
        if not good and start is not None:
            runs.append((start, m))
            start = None
    if start is not None:
        runs.append((start, ok[-1][0]))
    return [(a + 4.0, b - 4.0) for a, b in runs if b - a >= CONTAINER_PITCH + 8.0]


def containers(part, width):
    steps = part["road"]["segments"]
    line = centre_line(steps)
    band_end = line[-1][2]
    splines = []
    for side, label in ((-1, "Left"), (1, "Right")):
        for k, (a, b) in enumerate(clear_runs(line, side, width, CONTAINER_FROM_EDGE, band_end)):
            colour = CONTAINER_COLOURS[(k + (side > 0) * 2 + int(a)) % len(CONTAINER_COLOURS)]
            second = CONTAINER_COLOURS[(k + 1 + (side > 0) * 2 + int(a)) % len(CONTAINER_COLOURS)]
            common = {"width": 0.0, "extraWidth": 2.44, "side": 0.5 * side, "offset": CONTAINER_FROM_EDGE * side}
            splines.append({"name": f"Containers{label}{k}", "from": round(a, 2), "to": round(b, 2), "layers": [
                dict({"name": "Row", "material": colour, "height": 2.6, "lift": -0.2 + 1.3,
                      "blockLength": CONTAINER_PITCH, "dash": 0.76}, **common),
                dict({"name": "Stack", "material": second, "height": 2.6, "lift": -0.2 + 2.6 + 1.3,
                      "blockLength": CONTAINER_PITCH * 3, "dash": round(0.76 / 3, 4)}, **common),
            ]})
    return splines


def paint(look, part):
    """The paint layers; SkyCity's lane lines stand a sixth of the part's own
    width either side of the middle whatever width a level imposes, so the
    solid lines the long straights carry (props, which keep to the part's
    own width) lie over them."""
    rows = []
    for row in look["paint"]:
        name, material, width, extra, side, offset, height, lift, block, dash = row
        if name in ("LaneLeft", "LaneRight"):
            offset = round(part["road"]["width"] / 6.0 * (1 if side > 0 else -1), 3)
            side = 0.0
        rows.append((name, material, width, extra, side, offset, height, lift, block, dash))
    return layers(rows)


def dress(part, location, gaps=()):
    """The deck and the paint along every stretch of the road between gaps;
    container rows on Port quays."""
    look = LOOKS[location]
    total = length_of(part["road"]["segments"])
    stretches = []
    reach = 0.0
    for a, b in sorted(gaps):
        if a > reach:
            stretches.append((reach, a))
        reach = max(reach, b)
    if reach < 1.0:
        stretches.append((reach, 1.0))
    part["materials"] = look["materials"]
    part["splines"] = []
    for i, (a, b) in enumerate(stretches):
        suffix = "" if len(stretches) == 1 else str(i)
        span = {}
        if a > 0.0:
            span["from"] = round(a * total, 2)
        if b < 1.0:
            span["to"] = round(b * total, 2)
        part["splines"].append(dict({"name": "Deck" + suffix}, **span, layers=layers(look["deck"])))
        part["splines"].append(dict({"name": "Paint" + suffix}, **span, layers=paint(look, part)))
    if location == "Port" and part["kind"] == "race":
        part["splines"] += containers(part, part["road"]["width"])
    return part


def road(steps, width, material, tag="road", spacing=8.0):
    return {
        "width": width,
        "pointSpacing": spacing,
        "sampleRate": 10,
        "tag": tag,
        "segments": steps,
        "surface": {"blockLength": 4, "material": material},
    }


def coin_spawns(steps):
    """Where a part's coin run may begin: the way into every real bend (the
    coins go to its outside), or along the straights of a part without one."""
    spawns = []
    at = 0.0
    for step in steps:
        if "arc" in step and abs(step["angle"]) >= 20:
            spawns.append(round(at + span(step) * 0.25, 1))
        at += span(step)
    if not spawns:
        spawns = [round(at * 0.35, 1), round(at * 0.65, 1)]
    return spawns


def race_part(steps, width, location, spacing=8.0, coins=True):
    part = {
        "kind": "race",
        "road": road(steps, width, LOOKS[location]["road"], spacing=spacing),
        "waypoints": {"spacing": 14},
    }
    if coins:
        part["coinSpawns"] = coin_spawns(steps)
    return part


# ---- SkyCity ---------------------------------------------------------------------------

# Gentle and wide: the first races of the game, one part each.
SKY_SUPER_EASY = [
    [S(60), A(260, 18), S(40), A(260, -18), S(60)],
    [S(40), A(220, -20, bank=2), S(50, bank=0), A(220, 20, bank=-2), S(50, bank=0)],
    [S(50), S(80, rise=3, width=1.15), S(40), S(80, rise=-3, width=1.0), S(50)],
    [S(30), A(200, 22, bank=3), A(200, -44, bank=-3), A(200, 22, bank=0), S(40)],
    [S(70), A(300, -15), S(60, width=1.2), A(300, 15, width=1.0), S(60)],
    [S(40), A(180, 25, bank=3, rise=2), S(40, bank=0), A(180, -25, bank=-3, rise=-2), S(40, bank=0)],
    [S(90, width=1.15), A(240, 16), A(240, -16), S(80, width=1.0)],
    [S(40), A(160, -24, bank=-3), S(50, bank=0, rise=2.5), A(160, 24, bank=3), S(50, bank=0, rise=-2.5)],
    [S(50), A(210, 20, bank=2), S(30, bank=0), A(210, -40, bank=-2), S(30, bank=0), A(210, 20, bank=2), S(40, bank=0)],
]

# Sweepers that ask for a first drift.
SKY_EASY = [
    [S(30), A(120, 40, bank=5), S(40, bank=0), A(120, -40, bank=-5), S(40, bank=0)],
    [S(40), A(110, -35, bank=-4), A(110, 70, bank=5), A(110, -35, bank=0), S(40)],
    [S(30), S(60, rise=4, width=1.1), A(130, 30, bank=4), A(130, -30, bank=-4), S(60, rise=-4, bank=0, width=1.0),
     S(30)],
    [S(50), A(100, 45, bank=6), S(30, bank=0), A(100, -45, bank=-6), S(50, bank=0)],
    [S(30), A(140, -30, bank=-3), S(60, bank=0, width=1.2), A(140, 30, bank=3, width=1.0), S(30, bank=0),
     A(140, 20, bank=3), A(140, -20, bank=0), S(30)],
    [S(40), A(95, 40, bank=5, rise=3), A(95, -40, bank=-5), A(95, -40, bank=-5, rise=-3), A(95, 40, bank=0), S(40)],
]

# S-bends, banked sweepers, crests.
SKY_MEDIUM = [
    [S(30), A(70, 60, bank=7), S(20, bank=0), A(70, -60, bank=-7), S(30, bank=0)],
    [S(25), A(65, -70, bank=-7), A(65, 70, bank=7), S(20, bank=0), A(80, 45, bank=6), A(80, -45, bank=0), S(25)],
    [S(30), S(50, rise=5), A(75, 50, bank=6), A(75, -50, bank=-6), S(50, rise=-5, bank=0), S(30)],
    [S(20), A(60, 75, bank=8), S(25, bank=0), A(60, -75, bank=-8), S(25, bank=0), A(90, 30, bank=4),
     A(90, -30, bank=0), S(20)],
    [S(30), A(80, -55, bank=-6, width=1.15), A(80, 55, bank=0, width=1.0), S(30, rise=-2), S(40, rise=2),
     A(80, 40, bank=5), A(80, -40, bank=0), S(30)],
    [S(25), A(70, 65, bank=8, rise=3), S(20, bank=0), A(55, -90, bank=-8), S(20, bank=0, rise=-3),
     A(70, 25, bank=3), S(30, bank=0)],
    [S(30), A(65, -60, bank=-7), A(65, 120, bank=8), A(65, -60, bank=0), S(30)],
    [S(20), S(40, rise=4, width=1.15), A(70, 70, bank=7), S(20, bank=0, width=1.0), A(70, -70, bank=-7),
     S(40, bank=0, rise=-4), S(20)],
    [S(30), A(75, 45, bank=6), A(75, -90, bank=-6), A(75, 90, bank=6), A(75, -45, bank=0), S(30)],
]

# Hairpins, tight S-bends, banked turns, dips and crests.
SKY_HARD = [
    # A hairpin pair: right, a full turn back left, right again.
    [S(50), A(32, 90, bank=10), A(32, -180, bank=-10), A(32, 90, bank=0), S(20), S(30, rise=-2.5),
     S(30, rise=2.5), A(45, -50, bank=-8), A(45, 50, bank=0), S(20)],
    # A serpentine: two hairpins the other way round each, over a crest.
    [S(60), A(30, 180, bank=10), A(30, -180, bank=-10), S(25, bank=0, rise=4), S(25, rise=-4),
     A(40, 60, bank=8), A(40, -60, bank=0), S(25)],
    # A chicane of tight S-bends, a crest and a dip.
    [S(30), A(35, 70, bank=9), A(35, -140, bank=-9), A(35, 140, bank=9), A(35, -70, bank=0), S(20, rise=5),
     S(25, rise=-5), S(15, rise=-2.5), S(20, rise=2.5), S(20)],
    # A banked sweeper tightening into a hairpin.
    [S(40), A(70, 100, bank=10), A(30, -190, bank=-10), A(60, 90, bank=0), S(20, rise=-2), S(25, rise=2),
     S(20)],
    # Two hairpins joined by a short straight that dips under the crest before them.
    [S(40), A(28, -90, bank=-10), S(15, bank=0, rise=4), S(15, rise=-4), A(28, 180, bank=10),
     S(15, bank=0, rise=-2.5), S(15, rise=2.5), A(28, -90, bank=-10), S(10, bank=0), A(45, 40, bank=6),
     A(45, -40, bank=0), S(20)],
]

# The long bonus races: wide, near straight, long enough for rows of coins.
SKY_BONUS_LONG = [
    [S(120), A(600, 8), S(120), A(600, -8), S(120)],
    [S(150), S(120, rise=4), S(100), S(120, rise=-4), S(100)],
    [S(100), A(500, -10, bank=-2), S(150, bank=0), A(500, 10, bank=2), S(120, bank=0)],
    [S(200), A(700, 7), A(700, -7), S(180)],
    [S(120), S(150, rise=3), A(650, 9), A(650, -9), S(150, rise=-3)],
    [S(90), A(550, -9), S(200), A(550, 9), S(100)],
    [S(160), S(100, rise=2.5), S(120), S(100, rise=-2.5), S(130)],
    [S(110), A(600, 10, bank=2), S(90, bank=0), A(600, -20, bank=-2), S(90, bank=0), A(600, 10, bank=2),
     S(110, bank=0)],
]


# A platform bonus: a run-up that climbs, a kicker cut off half-way up (the
# car leaves it rising about 13 degrees), a gap to fly, and a long platform
# tagged "finish_road" to land on at the part's end. At the boost's top speed
# the car clears 40 m and more; the gaps stay below 30 m so that a car that
# took the boost always makes it.
KICKER = 16.0  # metres; the lip is at its middle
KICKER_RISE = 3.0


def platform(run, climb, turn, gap, landing):
    steps = [S(40)]
    if turn:
        steps += [A(160, turn, bank=3), A(160, -turn, bank=0)]
    steps += [S(run, rise=climb), S(15), S(KICKER, rise=KICKER_RISE)]
    lip = length_of(steps) - KICKER * 0.5
    steps += [S(gap - KICKER * 0.5, rise=-(climb + KICKER_RISE)), S(landing)]
    total = length_of(steps)
    return steps, (round(lip / total, 4), round((total - landing) / total, 4))


SKY_BONUS_PLATFORM = [
    platform(80, 3, 0, 20, 75),
    platform(90, 4, 14, 22, 75),
    platform(70, 3.5, -12, 22, 80),
    platform(100, 4.5, 0, 26, 80),
    platform(80, 4, 16, 24, 75),
    platform(90, 5, -15, 27, 85),
    platform(110, 4.5, 10, 25, 80),
    platform(100, 5.5, -18, 29, 90),
]


GATE_AT = 70.0  # metres along the start road
GRID_ROWS = [-55, -43, -31, -19, -7]  # the grid's rows behind the gate, front row last
CAR_NOSE = 2.6  # metres from a car's middle to its front


def start(location, width):
    # The grid stands on the road behind the gate; the track to be driven
    # begins at the gate. Behind it the lane paint gives way to a bar in
    # front of every grid row, across the three lanes the cars stand in
    # (world X 0 and +-3.5).
    part = dress({
        "kind": "start",
        "road": road([S(140)], width, LOOKS[location]["road"]),
        "gate": {"at": GATE_AT},
        "waypoints": {"spacing": 14},
    }, location)
    paint = part["splines"][1]
    edges = [l for l in paint["layers"] if l["name"].startswith("Edge")]
    lanes = [l for l in paint["layers"] if not l["name"].startswith("Edge")]
    part["splines"][1] = {"name": "Paint", "layers": edges}
    part["splines"].append({"name": "Lanes", "from": GATE_AT, "layers": lanes})
    first = GATE_AT + GRID_ROWS[0] + CAR_NOSE
    spacing = GRID_ROWS[1] - GRID_ROWS[0]
    material = "Paint" if location == "SkyCity" else "White"
    part["splines"].append({
        "name": "GridMarks", "from": first, "to": first + spacing * len(GRID_ROWS),
        "layers": [{"name": "Bars", "material": material, "width": 0, "extraWidth": 11.5, "height": 0.04,
                    "lift": 0.02, "blockLength": spacing, "dash": 0.06}],
    })
    part["splines"] += arch("StartArch", GATE_AT)
    return part


def arch(name, at):
    """An arch over the road at `at` metres: posts beside the road, a beam
    and a banner across, fitted to whatever width the road gets."""
    post = {"width": 0.0, "extraWidth": 1.0, "height": 8.0, "lift": 3.8, "blockLength": 2.0, "material": "Arch"}
    return [{"name": name, "from": at - 1.0, "to": at + 1.0, "layers": [
        dict(post, name="PostLeft", side=-0.5, offset=-2.2),
        dict(post, name="PostRight", side=0.5, offset=2.2),
        {"name": "Beam", "material": "Arch", "width": 1.0, "extraWidth": 5.4, "height": 1.4, "lift": 7.9,
         "blockLength": 2.0},
    ]}, {"name": name + "Banner", "from": at - 1.15, "to": at + 1.15, "layers": [
        # A little deeper than the beam, so its faces stand proud of the beam's.
        {"name": "Banner", "material": "Banner", "width": 1.0, "extraWidth": 1.0, "height": 1.0, "lift": 7.9,
         "blockLength": 2.3},
    ]}]


def finish(location, width):
    return {
        "kind": "finish",
        "road": road([S(30), S(90, width=1.1), S(30, width=1.0)], width, LOOKS[location]["finish"],
                     tag="finish_road"),
        "gate": {"at": 30},
        "volumes": [
            {"name": "FinishLine", "tag": "finish", "at": 30, "size": ["road", 6, 2], "margin": 2, "trigger": True}
        ],
        "waypoints": {"spacing": 14},
    }


def with_arch(part):
    part["splines"] += arch("FinishArch", part["gate"]["at"])
    return part


def bonus_platform(steps, gap):
    part = race_part(steps, 19.5, "SkyCity", coins=False)
    part["road"]["stretchTags"] = ["road", "finish_road"]
    part["gaps"] = [list(gap)]
    run_up = length_of(steps) * gap[0]
    # Full boost at the foot of the kicker, so the car leaves it at top speed.
    part["volumes"] = [{"name": "Kicker", "tag": "ramp_boost", "at": round(run_up - KICKER * 0.5 - 4, 2),
                        "size": ["road", 3, 4], "margin": 1}]
    part["path"] = {"reserved": [[round(run_up - 20, 2), round(length_of(steps), 2)]]}
    dress(part, "SkyCity", gaps=[gap])
    return part


# ---- Port ------------------------------------------------------------------------------

# Dock roads between container stacks: own widths, right-angled corners.
PORT_EASY = [
    (24, [S(40), A(70, 45, bank=3), S(30, bank=0), A(70, -45, bank=-3), S(40, bank=0)]),
    (24, [S(50), A(60, -50, bank=-3), A(60, 50, bank=0), S(60)]),
    (23, [S(30), A(80, 35), S(50), A(80, -70), S(30), A(80, 35), S(30)]),
    (24, [S(60), S(40, width=1.15), A(65, 40, width=1.0), A(65, -40), S(50)]),
    (22, [S(30), A(55, 60, bank=3), S(30, bank=0), A(55, -60, bank=-3), S(30, bank=0)]),
    (24, [S(40), A(90, -30), S(60, rise=2), S(40, rise=-2), A(90, 30), S(40)]),
    (23, [S(30), A(60, 45, bank=3), A(60, -90, bank=-3), A(60, 45, bank=0), S(30)]),
    (24, [S(70), A(100, 25), A(100, -25), S(70)]),
]

PORT_MEDIUM = [
    (20, [S(25), A(38, 90, bank=5), S(40, bank=0), A(38, -90, bank=-5), S(25, bank=0)]),
    (20, [S(30), A(40, -90, bank=-5), S(30, bank=0), A(40, 90, bank=5), S(20, bank=0), A(50, 45), A(50, -45), S(20)]),
    (21, [S(20), A(45, 60, bank=5), A(45, -120, bank=-5), A(45, 60, bank=0), S(30)]),
    (20, [S(30), A(36, 90, bank=6), A(36, -90, bank=0), S(30, rise=2), S(30, rise=-2), A(50, -40), A(50, 40), S(20)]),
    (21, [S(25), A(50, -70, bank=-5), S(25, bank=0), A(50, 70, bank=5), S(25, bank=0), A(40, 90, bank=5),
          A(40, -90, bank=0), S(25)]),
    (20, [S(20), A(42, 80, bank=6), S(20, bank=0), A(42, -160, bank=-6), S(20, bank=0), A(42, 80, bank=0), S(20)]),
    (22, [S(40), A(40, -90, bank=-4), S(50, bank=0), A(40, 90, bank=4), S(40, bank=0)]),
    (20, [S(20), A(45, 50, bank=5), A(45, -50, bank=0), S(15), A(38, -90, bank=-6), A(38, 90, bank=0), S(20)]),
    # Round a stack and back along the quay over a ramp between decks.
    (21, [S(30), A(42, -60, bank=-5), S(20, bank=0, rise=2), S(20, rise=-2), A(42, 120, bank=6),
          A(42, -60, bank=0), S(25)]),
    # Two right-angled corners each way, the second pair tighter.
    (20, [S(25), A(45, 90, bank=5), A(45, -90, bank=0), S(20), A(36, -90, bank=-6), A(36, 90, bank=0), S(25)]),
]

PORT_HARD = [
    (18, [S(20), A(30, 90, bank=8), A(30, -90, bank=-8), S(15, bank=0), A(30, -90, bank=-8), A(30, 90, bank=0),
          S(15, rise=-2), S(20, rise=2)]),
    (18, [S(25), A(32, -90, bank=-8), S(10, bank=0), A(32, 180, bank=8), S(10, bank=0), A(32, -90, bank=0),
          S(25)]),
    (19, [S(20), A(34, 100, bank=8, rise=3), A(34, -100, bank=-8), A(34, -100, bank=-8, rise=-3), A(34, 100, bank=0),
          S(20)]),
    # A tight chicane, a dip under a gantry, and a hairpin out.
    (18, [S(20), A(30, -70, bank=-8), A(30, 140, bank=8), A(30, -70, bank=0), S(15, rise=-2.5), S(15, rise=2.5),
          A(30, 90, bank=8), A(30, -180, bank=-8), A(30, 90, bank=0), S(20)]),
    # Hairpin, crest, hairpin the other way.
    (18, [S(30), A(30, 90, bank=8), A(30, -180, bank=-8), S(10, bank=0, rise=3), S(10, rise=-3),
          A(30, 180, bank=8), A(30, -90, bank=0), S(25)]),
]


# ---- the track-wide templates -------------------------------------------------------------
# Engine templates (objects with components by type name) at the paths the
# track record names: Track/Coin and Track/Checkpoint, and the scene's cone.

def model(shape, size, color, material, shader="Skyport/Lit"):
    return {"type": "TrackModel", "Shape": shape, "Size": size, "Color": color, "Material": material,
            "Shader": shader}


TEMPLATES = {
    # A gold coin standing 0.9 m up, its face to the driver once the builder
    # turns it to face the road's right. TrackCoin spins and bobs its first
    # child, so the lift and the turn sit one level below it.
    "Coin": {
        "name": "Coin",
        "tag": "coin",
        "components": [{"type": "SphereCollider", "Radius": 1.4, "Center": [0, 0.9, 0], "IsTrigger": True},
                       {"type": "TrackCoin"}],
        "children": [
            {"name": "Model", "children": [
                {"name": "Disc", "transform": {"position": [0, 0.9, 0], "rotation": [0, 90, 0]},
                 "components": [model("Disc", [1.6, 1.6, 0.2], "#f2a900", "Coin")],
                 "children": [{"name": "Face",
                               "components": [model("Disc", [1.2, 1.2, 0.28], "#ffd84a", "Coin")]}]}]},
        ],
    },
    # The checkpoint gate: a glowing line the builder stretches to the road
    # width (scale (width, 0.6, 0.8)), the trigger the player's car drives
    # through (scaled with it: the road's width, 6 m tall, 2 m deep) and a
    # place for the label above. It turns green once passed.
    "Checkpoint": {
        "name": "Checkpoint",
        "components": [{"type": "Checkpoint"}, {"type": "PropertyBlockColor", "Color": "#2ed94a"}],
        "children": [
            {"name": "Line", "components": [model("Box", [1, 0.1, 1], "#39d7ff", "Checkpoint", "Skyport/Unlit")],
             "children": [{"name": "Trigger", "components": [
                 {"type": "BoxCollider", "Size": [1, 10, 2.5], "Center": [0, 5, 0], "IsTrigger": True},
                 {"type": "PlayerCarEnterObserver"}]}]},
            {"name": "Label", "transform": {"position": [0, 5, 0]}},
        ],
    },
    # A traffic cone the cars knock over.
    "Cone": {
        "name": "Cone",
        "components": [{"type": "BoxCollider", "Size": [0.45, 0.75, 0.45], "Center": [0, 0.375, 0]},
                       {"type": "Rigidbody", "Mass": 2.0},
                       model("Cone", [0.5, 0.75, 0.5], "#ff6a13", "TrackProps")],
    },
}


# Every Port part keeps its own width, yet all meet at PORT_WIDTH: a part
# eases to its own width over its first metres and back over its last, so
# the quays and paint of neighbouring parts line up.
PORT_WIDTH = 22.0
PORT_EASE = 15.0  # metres


def port_width(steps, width):
    f = round(width / PORT_WIDTH, 4)
    if f == 1.0:
        return steps
    out = [S(PORT_EASE, width=f)]
    for step in steps:
        step = dict(step)
        if "width" in step:
            step["width"] = round(step["width"] * f, 4)
        out.append(step)
    out.append(S(PORT_EASE, width=1.0))
    return out


# ---- the feature slots -----------------------------------------------------------------
# What a part carries beyond its road: curbs, borders, ramps, props, scenery,
# coins and drift zones. Distances are metres along the road; the builders
# that take fractions of the road ("from"/"to" of curbs' neighbours, borders,
# props, drift zones) get spline parameters, which a road laid out of control
# points (RoadCourse) spreads by point index, not by metre.

MAX_ARC_STEP = 15.0  # degrees of arc per control point, as the road course lays them


def road_params(steps, spacing=8.0):
    """(metres, parameter) at every control point of the road."""
    marks = [0.0]
    for step in steps:
        length = span(step)
        pieces = max(1, math.ceil(length / spacing - 1e-9))
        if "arc" in step:
            pieces = max(pieces, math.ceil(abs(step["angle"]) / MAX_ARC_STEP - 1e-9))
        for k in range(1, pieces + 1):
            marks.append(marks[-1] + length / pieces)
    n = len(marks) - 1
    return [(m, i / n) for i, m in enumerate(marks)]


def param_at(params, metres):
    metres = max(0.0, min(metres, params[-1][0]))
    for (m0, t0), (m1, t1) in zip(params, params[1:]):
        if metres <= m1 + 1e-9:
            u = 0.0 if m1 <= m0 else (metres - m0) / (m1 - m0)
            return t0 + (t1 - t0) * u
    return 1.0


def stretches_of(steps):
    """(kind, from metres, to metres, step) for every segment."""
    out = []
    at = 0.0
    for step in steps:
        out.append(("arc" if "arc" in step else "straight", at, at + span(step), step))
        at += span(step)
    return out


def bends(steps, min_angle):
    """Runs of arcs turning one way, as (from, to, radius, degrees): an S-bend is two bends."""
    runs = []
    for kind, a, b, step in stretches_of(steps):
        if kind != "arc":
            continue
        sign = 1 if step["angle"] > 0 else -1
        if runs and runs[-1][4] == sign and abs(runs[-1][1] - a) < 1e-6:
            f, _, r, deg, _ = runs[-1]
            runs[-1] = (f, b, min(r, step["arc"]), deg + abs(step["angle"]), sign)
        else:
            runs.append((a, b, step["arc"], abs(step["angle"]), sign))
    return [(a, b, r, d) for a, b, r, d, _ in runs if d >= min_angle]


def long_straights(steps, minimum):
    """Straights of at least `minimum` metres, neighbouring straights joined."""
    runs = []
    for kind, a, b, _ in stretches_of(steps):
        if kind != "straight":
            continue
        if runs and abs(runs[-1][1] - a) < 1e-6:
            runs[-1] = (runs[-1][0], b)
        else:
            runs.append((a, b))
    return [(a, b) for a, b in runs if b - a >= minimum]


def r2(v):
    return round(v, 2)


def r4(v):
    return round(v, 4)


# Curbs: red and white in every bend a driver brakes or drifts for (SkyCity's
# sweepers from 100 m radius in, the Port's corners from 70 m); on the
# straights and the gentle sweepers SkyCity's blue and white (the arches'
# blue), the Port's hazard yellow and black.
CURBS = {
    "SkyCity": {"width": 1.1, "stripeLength": 2.5, "straightColor": "#2f6fd1", "straightAltColor": "#eef0f2",
                "turnColor": "#d9453d", "turnAltColor": "#eef0f2", "turnRadius": 100},
    "Port": {"width": 1.1, "stripeLength": 2.5, "straightColor": "#e8c22e", "straightAltColor": "#2a2c30",
             "turnColor": "#c9402f", "turnAltColor": "#eeeeea", "turnRadius": 70},
}

BORDER = {"height": 1.1, "thickness": 0.5, "color": "#eef0f2"}
# SkyCity's two lines touch, a solid line over a dashed lane; the Port's are a double line.
MARKINGS = {"SkyCity": {"lineWidth": 0.16, "gap": 0.0, "color": "#f7f7ed"},
            "Port": {"lineWidth": 0.18, "gap": 0.22, "color": "#f7f7ed"}}


def coin_run(steps, spacing=8.0):
    """The spawns of the part's coin run that fit on its road: the run starts
    up to 0.045 of the part before its spawn and spans 0.072 after it."""
    params = road_params(steps, spacing)
    total = length_of(steps)
    fits = []
    for d in coin_spawns(steps):
        t = param_at(params, d)
        if 10.5 <= d <= total - 10.5 and t - 0.045 >= 0.0 and t - 0.01 + 4 * 0.018 <= 1.0:
            fits.append(d)
    return fits


def drift_zones(steps, min_angle, max_radius, spacing=8.0):
    """A zone over every long bend: from a little way in to just past its exit,
    so the strip asks for the drift the bend invites."""
    params = road_params(steps, spacing)
    zones = []
    for a, b, r, deg in bends(steps, min_angle):
        if r > max_radius or b - a < 40.0:
            continue
        zones.append({"name": f"DriftZone{len(zones)}", "from": r4(param_at(params, a + 0.1 * (b - a))),
                      "to": r4(param_at(params, b + 4.0)), "width": 18})
    return zones


def clear_spot(line, m, side, width, reach, radius, band_end):
    """Whether a round footprint of `radius` metres whose middle lies `reach`
    metres beyond the road's edge on `side` at `m` metres keeps clear of the
    whole road (at its widest) and of the part's band."""
    pt = min(line, key=lambda p: abs(p[5] - m))
    x, y, z, heading, w, _ = pt
    h = math.radians(heading)
    rx, rz = math.cos(h), -math.sin(h)
    d = w * width * 0.5 + reach
    cx, cz = x + rx * d * side, z + rz * d * side
    if cz < 0.0 or cz > band_end:
        return False
    for (x2, _, z2, _, w2, _) in line[::2]:
        if math.dist((cx, cz), (x2, z2)) < w2 * width * 0.5 + radius + 1.0:
            return False
    return True


def clear_beside(line, m, side, width, reach, length):
    """Whether a board `length` metres long standing `reach` metres beyond the
    road's edge at `m` keeps clear of every other stretch of the road."""
    for along in (-length * 0.5, 0.0, length * 0.5):
        pt = min(line, key=lambda p: abs(p[5] - (m + along)))
        x, y, z, heading, w, at = pt
        h = math.radians(heading)
        d = w * width * 0.5 + reach
        cx, cz = x + math.cos(h) * d * side, z - math.sin(h) * d * side
        for (x2, _, z2, _, w2, m2) in line[::2]:
            if abs(m2 - at) > 30.0 and math.dist((cx, cz), (x2, z2)) < w2 * width * 0.5 + 3.0:
                return False
    return True


# SkyCity's street lamps on the deck's ledge beside both edges, their arms
# over the road.
def sky_lamps(spans=((0.0, 1.0),)):
    return [dict({"kind": "lamps", "side": 0, "every": 36, "offset": 0.9, "height": 7,
                  "colors": ["#c9d2dc", "#fff4c9"]}, **({"from": r4(a), "to": r4(b)} if (a, b) != (0.0, 1.0) else {}))
            for a, b in spans]


def sky_scenery(part, steps, seed, spans=((0.0, 1.0),)):
    """Lamps; towers rising from the city below beside the road, every so
    often a billboard on a roof; kept clear of every stretch of the road."""
    line = centre_line(steps)
    band_end = line[-1][2]
    total = line[-1][5]
    scenery = sky_lamps(spans)
    side = 1 if seed % 2 == 0 else -1
    m = 30.0 + (seed * 17) % 40
    k = 0
    # The towers stand 4 m off the road's edge (their middle 18 m out) at
    # whatever width a level gives the road: clear of every stretch at the
    # narrowest and the widest.
    while m < total - 20.0:
        height = 28.0 + ((seed * 7 + k * 13) % 5) * 9.0
        if all(clear_spot(line, m, side, w, 4.0 + 14.0, 13.0, band_end) for w in (SKY_MIN_WIDTH, SKY_MAX_WIDTH)):
            scenery.append({"kind": "towers", "at": r2(m), "side": side, "offset": 4.0, "height": height})
            if k % 2 == 0:
                scenery.append({"kind": "billboard", "at": r2(m), "side": side, "offset": 18.0,
                                "height": height + 6.5,
                                "colors": [["#fad133", "#d9403a"], ["#3fc4f2", "#f4f7fb"], ["#ff7a45", "#1f6fd1"]][
                                    (seed + k) % 3]})
            k += 1
        m += 70.0 + ((seed + k) * 11) % 30
        side = -side
    return scenery


PORT_BILLBOARDS = [["#e3a21a", "#1c1f24"], ["#2f6fb5", "#f4f4f0"], ["#d9403a", "#f4f4f0"]]


def port_scenery(part, steps, seed, width):
    """Lamps along both quays; a stack of containers on its own quay and a
    billboard where the road has room beside it."""
    line = centre_line(steps)
    band_end = line[-1][2]
    total = line[-1][5]
    scenery = [{"kind": "lamps", "side": 0, "every": 32, "offset": 1.0, "height": 7.5,
                "colors": ["#4a4f57", "#fff1c2"]}]
    placed = []
    m = 35.0 + (seed * 13) % 25
    side = -1 if seed % 2 else 1
    k = 0
    while m < total - 30.0:
        if clear_spot(line, m, side, width, 16.0, 14.0, band_end + 40.0):
            scenery.append({"kind": "containers", "at": r2(m), "side": side, "offset": 9.0,
                            "count": 18 if k % 2 == 0 else 12})
            placed.append(m)
            k += 1
        m += 90.0
        side = -side
    # Billboards stand on the quay beside a straight, facing the road.
    n = 0
    for a, b in long_straights(steps, 30.0):
        m = (a + b) * 0.5
        s = 1 if (seed + n) % 2 else -1
        if m > 20.0 and m < total - 20.0 and all(abs(m - p) > 30 for p in placed) and \
                clear_beside(line, m, s, width, 3.0, 9.0):
            scenery.append({"kind": "billboard", "at": r2(m), "side": s, "offset": 3.0,
                            "colors": PORT_BILLBOARDS[(seed + n) % 3]})
            n += 1
    return scenery


def race_features(part, location, label, steps, index):
    """The slots of a race part of the location's `label` array."""
    part["curbs"] = [dict(CURBS[location])]
    if location == "SkyCity":
        # Walls on both edges; levels that want none take them away.
        part["borders"] = [dict(BORDER, side=-1), dict(BORDER, side=1)]
    # Solid lines on the long straights ("width" is the distance between the
    # two): over SkyCity's dashed lanes, a sixth of the road either side of
    # the middle; half-way between the Port's centre line and its edges.
    width = part["road"]["width"]
    lane = round(width / 3.0, 3) if location == "SkyCity" else round(width * 0.5, 3)
    params = road_params(steps)
    props = []
    for a, b in long_straights(steps, 60.0):
        props.append(dict({"kind": "markings", "from": r4(param_at(params, a + 6)),
                           "to": r4(param_at(params, b - 6)), "lines": 2, "width": lane}, **MARKINGS[location]))
    if props:
        part["props"] = props
    spawns = coin_run(steps)
    if spawns:
        part["coins"] = {"run": {"spawns": spawns}}
    tight = (location == "SkyCity" and label == "Hard") or (location == "Port" and label in ("Medium", "Hard"))
    if tight:
        part["autoDriftZones"] = True
    else:
        zones = drift_zones(steps, 35.0, 160.0)
        if zones:
            part["driftZones"] = zones
    if location == "SkyCity":
        part["scenery"] = sky_scenery(part, steps, index + len(label))
    else:
        part["scenery"] = port_scenery(part, steps, index + len(label), PORT_WIDTH)
    return part


# A jump ramp: a grey deck with red and white stripes and flowing arrows on a
# red zigzag truss; the kickers of the bonus platforms in amber.
def ramp(name, distance, length, height, span=(0.3, 0.7), boost=True, amber=False):
    entry = {"name": name, "distance": r2(distance), "span": list(span), "length": length, "height": height,
             "boost": boost, "lipDepth": 0.8}
    if amber:
        entry["markings"] = {"stripeColor": "#e0a33a", "arrowColor": "#e0a33a"}
        entry["frame"] = {"color": "#e0a33a"}
    return entry


# The parts with a jump ramp: (location, array, index) -> (segment it starts
# on, metres into it, length, height). Each sits on a straight, over the
# middle of the road so a driver may go round it, with room to land before
# the next bend: an early one on a long opening straight, or the straight the
# car leaves hairpins by.
RAMPS = {
    ("SkyCity", "Easy", 3): (0, 14.0, 10, 0.8),
    ("SkyCity", "Hard", 0): (4, 2.0, 10, 1.0),
    ("SkyCity", "Hard", 2): (5, 1.5, 12, 1.4),
    ("SkyCity", "Hard", 3): (5, 1.0, 10, 1.0),
    ("Port", "Easy", 7): (1, 28.0, 10, 0.9),
    ("Port", "Medium", 3): (4, 2.0, 10, 1.0),
}

# The Port parts with crates across a dock run: (array, index) -> metres along the road.
PORT_BLOCKS = {("Medium", 0): None, ("Medium", 6): None, ("Easy", 3): None}


def place_ramp(part, steps, location, label, index):
    key = (location, label, index)
    if key not in RAMPS:
        return
    segment, into, length, height = RAMPS[key]
    kind, a, b, _ = stretches_of(steps)[segment]
    if kind != "straight" or a + into + length > b:
        raise CourseError(f"{location}/{label}{index}: its ramp does not fit on straight {segment}")
    part["ramps"] = [ramp("JumpRamp", a + into, length, height)]


def port_blocks(part, steps, label, index):
    if (label, index) not in PORT_BLOCKS:
        return
    total = length_of(steps)
    # A run between two corners, never the part's ends where it meets its neighbours.
    runs = [(a, b) for a, b in long_straights(steps, 35.0) if a > 1.0 and b < total - 1.0]
    if not runs:
        return
    a, b = max(runs, key=lambda r: r[1] - r[0])
    part.setdefault("props", []).append(
        {"kind": "blocks", "at": r2((a + b) * 0.5), "count": 5, "size": 1.2, "spread": 13, "color": "#f5bd2e"})


def platform_features(part, steps, gap):
    total = length_of(steps)
    lip = total * gap[0]
    land = total * gap[1]
    landing = total - land
    part["curbs"] = [dict(CURBS["SkyCity"])]
    part["borders"] = [dict(BORDER, side=s, to=r4(gap[0] - 0.01)) for s in (-1, 1)] + \
                      [dict(BORDER, side=s, **{"from": r4(gap[1] + 0.01)}) for s in (-1, 1)]
    # The kicker's deck and lip: the road itself climbs; the ramp marks it and lifts the lip a little more.
    part["ramps"] = [ramp("Kicker", lip - 12.0, 12, 0.6, span=(0.04, 0.96), boost=False, amber=True)]
    # Barriers outside both edges where the road runs out, before and after the gap.
    part["props"] = [{"kind": "barrier", "side": s, "from": r4(gap[0] - 30.0 / total), "to": r4(gap[0]),
                      "height": 1.0, "color": "#f29e29"} for s in (-1, 1)] + \
                    [{"kind": "barrier", "side": s, "from": r4(gap[1]), "to": r4(gap[1] + 25.0 / total),
                      "height": 1.0, "color": "#f29e29"} for s in (-1, 1)]
    # A bull's eye of coins on the landing platform, traffic cones at its heart.
    part["coins"] = {"rings": [{"at": r2(land + landing * 0.5), "radius": 2.6, "count": 16, "radiusShift": 2.6,
                                "layers": 2, "cones": {"radius": 0.4, "count": 6, "radiusShift": 0.8, "layers": 1}}]}
    part["scenery"] = sky_scenery(part, steps, 3, spans=((0.0, gap[0]), (gap[1], 1.0)))
    return part


def start_features(part, location):
    part["curbs"] = [dict(CURBS[location])]
    if location == "SkyCity":
        part["borders"] = [dict(BORDER, side=-1), dict(BORDER, side=1)]
    # Closes the road behind the grid once the race is under way.
    part["props"] = [{"kind": "autoCloseBorder", "at": 5, "height": 1.5, "thickness": 0.8, "color": "#ed473d"}]
    if location == "SkyCity":
        part["scenery"] = sky_lamps() + [
            {"kind": "towers", "at": 20, "side": -1, "offset": 4, "height": 46},
            {"kind": "towers", "at": 112, "side": 1, "offset": 4, "height": 34},
            {"kind": "billboard", "at": 20, "side": -1, "offset": 18, "height": 52.5,
             "colors": ["#fad133", "#d9403a"]},
        ]
    else:
        part["scenery"] = [
            {"kind": "lamps", "side": 0, "every": 32, "offset": 1.0, "height": 7.5, "colors": ["#4a4f57", "#fff1c2"]},
            {"kind": "containers", "at": 30, "side": -1, "offset": 9, "count": 18},
            {"kind": "containers", "at": 110, "side": 1, "offset": 9, "count": 12},
            {"kind": "billboard", "at": 86, "side": -1, "offset": 3, "colors": ["#e3a21a", "#1c1f24"]},
        ]
    return part


def finish_features(part, location):
    part["curbs"] = [dict(CURBS[location])]
    if location == "SkyCity":
        part["borders"] = [dict(BORDER, side=-1), dict(BORDER, side=1)]
    part["props"] = [{"kind": "finishObserver", "at": 30, "height": 4, "depth": 2}]
    if location == "SkyCity":
        part["scenery"] = sky_lamps() + [
            {"kind": "towers", "at": 60, "side": 1, "offset": 4, "height": 40},
            {"kind": "billboard", "at": 60, "side": 1, "offset": 18, "height": 50.5, "colors": ["#3fc4f2", "#f4f7fb"]},
            {"kind": "towers", "at": 125, "side": -1, "offset": 4, "height": 58},
        ]
    else:
        part["scenery"] = [
            {"kind": "lamps", "side": 0, "every": 32, "offset": 1.0, "height": 7.5, "colors": ["#4a4f57", "#fff1c2"]},
            {"kind": "containers", "at": 70, "side": 1, "offset": 9, "count": 18},
            {"kind": "billboard", "at": 55, "side": -1, "offset": 3, "colors": ["#2f6fb5", "#f4f4f0"]},
        ]
    return part


# ---- writing ---------------------------------------------------------------------------


def build_all():
    files = {}
    files["SkyCity/Start"] = start_features(start("SkyCity", 20), "SkyCity")
    files["SkyCity/Finish"] = finish_features(with_arch(dress(finish("SkyCity", 20), "SkyCity")), "SkyCity")
    for label, courses in (("SuperEasy", SKY_SUPER_EASY), ("Easy", SKY_EASY), ("Medium", SKY_MEDIUM),
                           ("Hard", SKY_HARD), ("BonusLong", SKY_BONUS_LONG)):
        for i, steps in enumerate(courses):
            name = f"SkyCity/{label}{i}"
            check_course(name, steps, SKY_MAX_WIDTH)
            width = 26 if label == "BonusLong" else 20
            part = race_features(dress(race_part(steps, width, "SkyCity"), "SkyCity"), "SkyCity", label, steps, i)
            place_ramp(part, steps, "SkyCity", label, i)
            files[name] = part
    for i, (steps, gap) in enumerate(SKY_BONUS_PLATFORM):
        name = f"SkyCity/BonusPlatform{i}"
        check_course(name, steps, SKY_MAX_WIDTH, gaps=[gap])
        files[name] = platform_features(bonus_platform(steps, gap), steps, gap)

    files["Port/Start"] = start_features(start("Port", PORT_WIDTH), "Port")
    files["Port/Finish"] = finish_features(with_arch(dress(finish("Port", PORT_WIDTH), "Port")), "Port")
    for label, courses in (("Easy", PORT_EASY), ("Medium", PORT_MEDIUM), ("Hard", PORT_HARD)):
        for i, (width, steps) in enumerate(courses):
            name = f"Port/{label}{i}"
            steps = port_width(steps, width)
            check_course(name, steps, PORT_WIDTH)
            part = race_features(dress(race_part(steps, PORT_WIDTH, "Port"), "Port"), "Port", label, steps, i)
            port_blocks(part, steps, label, i)
            place_ramp(part, steps, "Port", label, i)
            files[name] = part
    return files


def dumps(value, indent=0):
    """JSON with every small object or list on one line, so a course reads
    one segment a line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 150 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def outputs(files):
    """Every file this tool writes, by path, with its text."""
    texts = {os.path.join(ROOT, "data", "Track", name + ".json"): dumps(template) + "\n"
             for name, template in TEMPLATES.items()}
    texts.update({os.path.join(PARTS, name + ".json"): dumps(part) + "\n" for name, part in files.items()})
    return texts


def write(files):
    for path, text in outputs(files).items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)


def stale(files):
    """The written files whose shipped text differs from what this tool writes."""
    found = []
    for path, text in outputs(files).items():
        try:
            with open(path, encoding="utf-8") as shipped:
                if shipped.read() == text:
                    continue
        except FileNotFoundError:
            pass
        found.append(os.path.relpath(path, ROOT))
    return found


def main():
    try:
        files = build_all()
    except CourseError as error:
        print("refused:", error, file=sys.stderr)
        return 1
    if "--check" not in sys.argv:
        write(files)
    elif stale(files):
        print("stale (run without --check):", ", ".join(stale(files)), file=sys.stderr)
        return 1
    print(f"{len(files)} part templates {'checked' if '--check' in sys.argv else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
