#!/usr/bin/env python3
"""Synthesises the garage's sound: the fanfare of a purchase in the showroom.

    python3 tools/sounds/make_garage_sounds.py [data-dir]

Writes data/Sound/Shop/Purchase.wav with the DSP kit and format of
make_car_sounds.py (mono, 16 bit, 22050 Hz, fixed seed: byte-identical runs).
"""

import importlib.util
import math
import os
import random
import sys

_spec = importlib.util.spec_from_file_location(
    "make_car_sounds", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_car_sounds.py"))
kit = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(kit)

RATE, TAU = kit.RATE, kit.TAU


def purchase(rng):
    # A bright rising arpeggio (C6, E6, G6, C7) on bell partials, each note
    # ringing under the next, with a glitter of noise over the top note:
    # the stars bursting round the car. 1.1 s.
    n = kit.seconds(1.1)
    notes = [(1046.5, 0.0), (1318.5, 0.09), (1568.0, 0.18), (2093.0, 0.27)]
    partials = [(1.0, 1.0), (2.0, 0.3), (3.0, 0.12), (4.1, 0.05)]
    sparkle = kit.BandPass(6000.0, 2.0)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for index, (f, start) in enumerate(notes):
            if t < start:
                continue
            u = t - start
            decay = 0.22 if index < len(notes) - 1 else 0.42
            env = min(1.0, u / 0.004) * math.exp(-u / decay)
            for mult, amp in partials:
                s += amp * env * math.sin(TAU * f * mult * u) * math.exp(-u * (mult - 1.0) * 5.0)
        if t > 0.27:
            glitter = sparkle(kit.noise(rng))
            s += 0.35 * glitter * math.exp(-(t - 0.27) / 0.25) * (0.5 + 0.5 * math.sin(TAU * 14.0 * t))
        out.append(s)
    return kit.normalise(kit.fade_edges(out, 0.001, 0.08), 0.8)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    path = os.path.join(root, "Sound", "Shop", "Purchase.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    kit.write_wav(path, purchase(random.Random(9100)))
    print("wrote Shop/Purchase.wav")


if __name__ == "__main__":
    main()
