#!/usr/bin/env python3
"""Writes the trials' teaching parts under data/Track/Parts/Trials/.

Stage tracks are hand-assembled from the SkyCity part templates and these
parts, which teach one thing each: the 360 spin and the reverse turn (a
gesture hint on the HUD shows how), trick gates (a 360 spin or a reverse
turn through each gate), drift zones to cross driving backward or spinning,
parked rivals to knock out, and a stretch where the leading rival is paced
to meet the player. They share the SkyCity look and the course
checks of make_track_parts.py (this tool imports it), so a part keeps to its
band and its bends stay clear at every width a stage gives it.

  python3 tools/trackparts/make_trial_parts.py          # write
  python3 tools/trackparts/make_trial_parts.py --check  # only check: the courses,
                                                        # and that the files are up to date
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_track_parts as tp  # noqa: E402

OUT = os.path.join(tp.PARTS, "Trials")

GATE_LINE = "#39d7ff"
GATE_PASSED = "#2ed94a"
GATE_FAILED = "#f0413a"
REVERSE_LINE = "#ffb020"


def trick_gate(name, at, trick):
    """A gate across the road: a glowing line the builder stretches to the
    road's width, the player-car trigger on it, the passed and failed marks
    and a label place above."""
    line = GATE_LINE if trick == "Turn360" else REVERSE_LINE
    return {
        "name": name, "at": at,
        "template": {
            "name": name,
            "components": [{"type": "TrickGate", "Trick": trick}],
            "children": [
                {"name": "Line",
                 "components": [tp.model("Box", [1, 0.1, 1], line, "TrickGate", "Skyport/Unlit")],
                 "children": [{"name": "Trigger",
                               "components": [{"type": "BoxCollider", "Size": [1, 10, 2.5], "Center": [0, 5, 0],
                                               "IsTrigger": True},
                                              {"type": "PlayerCarEnterObserver"}]}]},
                {"name": "Passed", "components": [{"type": "PropertyBlockColor", "Color": GATE_PASSED}]},
                {"name": "Failed", "components": [{"type": "PropertyBlockColor", "Color": GATE_FAILED}]},
                {"name": "Label", "transform": {"position": [0, 5, 0]}},
            ],
        },
    }


def parked_rival(name, at, offset, models, color="Red"):
    return {"name": name, "at": at, "offset": [offset, 0, 0],
            "template": {"name": name, "components": [{"type": "ParkedRival", "Models": models, "Color": color}]}}


def rendezvous(name, player_mark, rival_mark, window):
    """Paces the leading rival to be `rival_mark` metres along this part when
    the player reaches `player_mark`: a duel that comes to the player."""
    return {"name": name, "offset": [0, 0, 0],
            "template": {"name": name, "components": [{"type": "RivalRendezvous", "PlayerMark": player_mark,
                                                       "RivalMark": rival_mark, "Window": window}]}}


def trick_hint(name, trick, hint):
    """Shows the gesture of `trick` on the race HUD the first moment it can be done."""
    return {"name": name, "offset": [0, 0, 0],
            "template": {"name": name, "components": [{"type": "TrickHint", "Trick": trick, "Hint": hint}]}}


def sky_part(name, steps, label, index, objects=(), zones=None):
    tp.check_course(f"Trials/{name}", steps, tp.SKY_MAX_WIDTH)
    part = tp.race_features(tp.dress(tp.race_part(steps, 20, "SkyCity"), "SkyCity"), "SkyCity", label, steps, index)
    part.pop("coins", None)  # trial tracks carry no coins
    if zones is not None:
        part.pop("autoDriftZones", None)
        part["driftZones"] = zones
        part["driftZoneGates"] = [{"zone": i, "offset": 4} for i in range(len(zones))]
    if objects:
        part["objects"] = list(objects)
    return part


# Long, gentle lessons: room to reach full speed and try the trick shown.
LESSON = [tp.S(180), tp.A(200, 15, bank=2), tp.S(80, bank=0), tp.A(200, -15, bank=-2), tp.S(120, bank=0)]
# Long straights with room to flick the steering at full speed between gates.
SPIN_GATES = [tp.S(420)]
REVERSE_GATES = [tp.S(380)]
# Two sweepers whose zones ask for a long drift.
ZONE_SWEEPERS = [tp.S(40), tp.A(110, 45, bank=5), tp.S(50, bank=0), tp.A(110, -45, bank=-5), tp.S(50, bank=0)]
# A long run-in where the rival that left first is brought back to the player.
MEETING = [tp.S(120), tp.A(160, 20, bank=3), tp.S(60, bank=0), tp.A(160, -20, bank=-3), tp.S(120, bank=0)]
# A wide straight with parked cars to hit, then a sweeper back.
PARKED_STRAIGHT = [tp.S(260), tp.A(140, 25, bank=4), tp.S(30, bank=0), tp.A(140, -25, bank=-4), tp.S(40, bank=0)]


def build_all():
    files = {}
    files["SpinLesson"] = sky_part("SpinLesson", LESSON, "Medium", 5,
                                   objects=[trick_hint("SpinHint", "Turn360", "UI/Hud/SwipeHint")])
    files["ReverseLesson"] = sky_part("ReverseLesson", LESSON, "Medium", 6,
                                      objects=[trick_hint("ReverseHint", "Reverse", "UI/Hud/DoubleTapHint")])
    files["SpinGates"] = sky_part("SpinGates", SPIN_GATES, "Medium", 0, objects=[
        trick_gate("Gate1", 110, "Turn360"), trick_gate("Gate2", 230, "Turn360"), trick_gate("Gate3", 350, "Turn360")])
    files["ReverseGates"] = sky_part("ReverseGates", REVERSE_GATES, "Medium", 1, objects=[
        trick_gate("Gate1", 120, "Reverse"), trick_gate("Gate2", 280, "Reverse")])
    zones = tp.drift_zones(ZONE_SWEEPERS, 35.0, 160.0)
    files["DriftZones"] = sky_part("DriftZones", ZONE_SWEEPERS, "Medium", 2, zones=zones)
    files["ParkedRivals"] = sky_part("ParkedRivals", PARKED_STRAIGHT, "Medium", 3, objects=[
        parked_rival("Parked1", 90, -3.5, ["Van", "Truck0"], "Red"),
        parked_rival("Parked2", 170, 3.5, ["SedanPolice", "Hatch2"], "Blue"),
        parked_rival("Parked3", 240, 0.0, ["PickupRace", "Brawler"], "Yellow")])
    files["Rendezvous"] = sky_part("Rendezvous", MEETING, "Medium", 4, objects=[rendezvous("Meeting", 300, 318, 180)])
    return files


def main():
    try:
        files = build_all()
    except tp.CourseError as error:
        print("refused:", error, file=sys.stderr)
        return 1
    stale = []
    for name, part in files.items():
        path = os.path.join(OUT, name + ".json")
        text = tp.dumps(part) + "\n"
        if "--check" in sys.argv:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
            continue
        os.makedirs(OUT, exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    if stale:
        print("stale (run without --check):", ", ".join(stale), file=sys.stderr)
        return 1
    print(f"{len(files)} trial part templates {'checked' if '--check' in sys.argv else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
