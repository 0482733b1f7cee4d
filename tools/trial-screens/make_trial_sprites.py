#!/usr/bin/env python3
"""Draws the trials screens' sprites into data/UI/Sprites: the tick and the
cross of a task's mark, the trial's cup, and the stage cubes (filled,
hollow, and the frame laid over the current stage). Tinted sprites are drawn
white; the cup carries its gold. Shapes and the PNG writer come from the
screens' own sprite tool, so every sprite shares one soft edge.

Run:  tools/trial-screens/make_trial_sprites.py
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("ui_sprites", os.path.join(HERE, "..", "ui-sprites", "make_ui_sprites.py"))
ui = importlib.util.module_from_spec(_source)
_source.loader.exec_module(ui)

WHITE = (255, 255, 255)


def segment(px, py, ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t) - r


def check(name):
    s = 96
    p = ui.canvas(s, s)
    sdf = lambda x, y: min(segment(x, y, 20, 50, 40, 70, 8), segment(x, y, 40, 70, 76, 28, 8))
    ui.paint(p, s, s, sdf, ui.solid(WHITE))
    ui.write_png(name, s, s, p)


def cross(name):
    s = 96
    p = ui.canvas(s, s)
    sdf = lambda x, y: min(segment(x, y, 26, 26, 70, 70, 8), segment(x, y, 70, 26, 26, 70, 8))
    ui.paint(p, s, s, sdf, ui.solid(WHITE))
    ui.write_png(name, s, s, p)


def cube(name, hollow):
    s = 64
    p = ui.canvas(s, s)
    if hollow:
        sdf = lambda x, y: abs(ui.rounded_box(x, y, 32, 32, 26, 26, 10) + 4) - 4
    else:
        sdf = lambda x, y: ui.rounded_box(x, y, 32, 32, 26, 26, 10)
    ui.paint(p, s, s, sdf, ui.solid(WHITE))
    ui.write_png(name, s, s, p)


def cube_frame(name):
    s = 96
    p = ui.canvas(s, s)
    sdf = lambda x, y: abs(ui.rounded_box(x, y, 48, 48, 42, 42, 16) + 3) - 3
    ui.paint(p, s, s, sdf, ui.solid(WHITE))
    ui.write_png(name, s, s, p)


def cup(name):
    s = 160
    p = ui.canvas(s, s)
    gold = lambda x, y: (*ui.lerp((255, 232, 110), (236, 140, 20), y / s), 255)

    def bowl(x, y):
        # The bowl: the lower half of a wide circle capped flat at its rim.
        d = ui.circle(x, y, 80, 40, 50)
        return max(d, 40 - y)

    def handles(x, y):
        left = abs(ui.circle(x, y, 34, 62, 20)) - 6
        right = abs(ui.circle(x, y, 126, 62, 20)) - 6
        return max(min(left, right), 40 - y, y - 84)

    stem = lambda x, y: ui.rounded_box(x, y, 80, 104, 10, 18, 4)
    base = lambda x, y: ui.rounded_box(x, y, 80, 130, 36, 10, 6)
    ui.paint(p, s, s, lambda x, y: min(bowl(x, y), handles(x, y), stem(x, y), base(x, y)), gold)
    # A soft highlight down the bowl's left side.
    ui.paint(p, s, s, lambda x, y: max(segment(x, y, 56, 50, 62, 74, 5), bowl(x, y) + 6), lambda x, y: (255, 250, 220, 150))
    ui.write_png(name, s, s, p)


def star_white(name):
    # The bonus mark, white so a row can paint it earned, open or missed.
    s = 96
    c = s / 2
    p = ui.canvas(s, s)
    outer, inner = 44, 19
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))

    def sdf(x, y):
        d = float("inf")
        inside = False
        for i in range(10):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % 10]
            d = min(d, segment(x, y, ax, ay, bx, by, 0))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return (-d if inside else d) - 2

    ui.paint(p, s, s, sdf, ui.solid(WHITE))
    ui.write_png(name, s, s, p)


def main():
    check("Check")
    cross("Cross")
    cube("CubePassed", hollow=False)
    cube("CubeOpen", hollow=True)
    cube_frame("CubeFrame")
    cup("Cup")
    star_white("StarWhite")


if __name__ == "__main__":
    main()
