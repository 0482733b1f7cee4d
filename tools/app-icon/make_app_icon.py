#!/usr/bin/env python3
"""Draws the game's desktop icon into dist/icons as skyport-<size>.png, the
sizes the desktop looks for (48, 64, 128 and 256 pixels).

The icon is the game in one picture: a sky-city road curving across a
night-blue dusk sky, and an amber car drifting through the bend with its tyre
trail behind it. It uses the screens' sprite painter (tools/ui-sprites), so
the icon shares their soft edges and colours. Every shape is laid out on a
256-pixel board and sampled at each size's own pixels, so the small icons are
drawn, not shrunk.

Run:  tools/app-icon/make_app_icon.py   (rewrites every size)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui-sprites"))
import make_ui_sprites as sprites  # noqa: E402

from make_ui_sprites import AMBER_BOTTOM, AMBER_LIP, AMBER_TOP, CYAN, NAVY, circle, lerp, rounded_box  # noqa: E402

BOARD = 256
SIZES = (48, 64, 128, 256)
SKY_TOP = NAVY
SKY_HORIZON = (92, 74, 160)
SKY_GLOW = (255, 150, 96)
TOWER = (30, 36, 78)
ASPHALT = (44, 48, 66)
KERB = (236, 240, 250)

# The bend: a ring around a centre below and right of the board.
BEND_X, BEND_Y, BEND_R, BEND_HALF = 300.0, 300.0, 178.0, 38.0


def rotated_box(px, py, cx, cy, hw, hh, r, angle_deg):
    a = math.radians(angle_deg)
    dx, dy = px - cx, py - cy
    lx = dx * math.cos(a) + dy * math.sin(a)
    ly = -dx * math.sin(a) + dy * math.cos(a)
    return rounded_box(lx, ly, 0.0, 0.0, hw, hh, r)


def draw(size):
    k = BOARD / size
    p = sprites.canvas(size, size)

    def paint(sdf, color_at):
        # Shapes and colours live on the board; coverage is measured in this size's pixels.
        sprites.paint(p, size, size, lambda x, y: sdf(x * k, y * k) / k, lambda x, y: color_at(x * k, y * k))

    tile = lambda x, y: rounded_box(x, y, 128, 128, 124, 124, 56)  # noqa: E731

    def sky(x, y):
        t = y / BOARD
        base = lerp(SKY_TOP, SKY_HORIZON, min(1.0, t / 0.62))
        glow = max(0.0, 1.0 - math.hypot(x - 70, y - 150) / 150)
        return (*lerp(base, SKY_GLOW, glow * 0.55), 255)

    paint(tile, sky)

    # The sky city: towers standing on the horizon, clipped to the tile.
    towers = [(22, 120, 14), (44, 96, 11), (64, 132, 9), (86, 82, 13), (112, 112, 10), (134, 70, 12),
              (160, 104, 11), (184, 88, 14), (210, 124, 10), (232, 100, 13)]
    for cx, top, hw in towers:
        paint(lambda x, y, cx=cx, top=top, hw=hw: max(rounded_box(x, y, cx, (top + 200) / 2, hw, (200 - top) / 2, 3),
                                                   tile(x, y)),
              lambda x, y: (*lerp(TOWER, (20, 24, 54), (y - 70) / 130), 255))
    # Lit windows: a few cyan points, as the city reads at dusk.
    for wx, wy in [(86, 96), (86, 112), (134, 84), (134, 104), (184, 104), (44, 110), (232, 116), (160, 118)]:
        paint(lambda x, y, wx=wx, wy=wy: rounded_box(x, y, wx, wy, 3, 2.5, 1), lambda x, y: (*CYAN, 230))

    def bend(x, y, half):
        return max(abs(circle(x, y, BEND_X, BEND_Y, BEND_R)) - half, tile(x, y))

    # The road, its kerbs and the dashed centre line.
    paint(lambda x, y: bend(x, y, BEND_HALF + 7), lambda x, y: (*KERB, 255))
    paint(lambda x, y: bend(x, y, BEND_HALF), lambda x, y: (*lerp(ASPHALT, (28, 30, 44), y / BOARD), 255))

    def dashes(x, y):
        ang = math.degrees(math.atan2(y - BEND_Y, x - BEND_X))
        on = (ang * 0.5) % 10 < 5
        d = abs(abs(circle(x, y, BEND_X, BEND_Y, BEND_R)) - 0) - 2.2
        return max(d, tile(x, y)) if on else 1e9

    paint(dashes, lambda x, y: (250, 250, 255, 170))

    # The car sits on the bend heading up it, its nose turned into the bend as a drift does.
    car_ang = 238.0
    cx = BEND_X + BEND_R * math.cos(math.radians(car_ang))
    cy = BEND_Y + BEND_R * math.sin(math.radians(car_ang))
    heading = car_ang + 28  # along the bend, nose turned in by the drift angle

    # Tyre trail: two amber arcs fading out behind the car.
    def trail(offset):
        def sdf(x, y):
            ang = math.degrees(math.atan2(y - BEND_Y, x - BEND_X)) % 360
            if not 180 <= ang <= car_ang:
                return 1e9
            return max(abs(circle(x, y, BEND_X, BEND_Y, BEND_R + offset)) - 3.0, tile(x, y))

        def color(x, y):
            ang = math.degrees(math.atan2(y - BEND_Y, x - BEND_X)) % 360
            fade = max(0.0, min(1.0, (ang - 180) / (car_ang - 180)))
            return (*AMBER_TOP, 200 * fade * fade)

        return sdf, color

    for offset in (-13, 13):
        paint(*trail(offset))

    # Shadow, wheels, body, cockpit glass, spoiler and the cyan lights.
    paint(lambda x, y: rotated_box(x, y, cx + 3, cy + 5, 23, 40, 12, heading), lambda x, y: (0, 0, 0, 90))
    for wx, wy in ((-20, -24), (20, -24), (-20, 24), (20, 24)):
        a = math.radians(heading)
        ox = wx * math.cos(a) - wy * math.sin(a)
        oy = wx * math.sin(a) + wy * math.cos(a)
        paint(lambda x, y, ox=ox, oy=oy: rotated_box(x, y, cx + ox, cy + oy, 5, 9, 3, heading), lambda x, y: (16, 18, 28, 255))
    paint(lambda x, y: rotated_box(x, y, cx, cy, 20, 38, 11, heading),
          lambda x, y: (*lerp(AMBER_TOP, AMBER_BOTTOM, (y - cy + 38) / 76), 255))
    paint(lambda x, y: rotated_box(x, y, cx, cy + 0.0, 14, 14, 6, heading), lambda x, y: (*lerp((40, 60, 110), NAVY, (y - cy + 14) / 28), 255))

    a = math.radians(heading)
    fx, fy = cx - 34 * math.sin(a), cy + 34 * math.cos(a)
    bx, by = cx + 35 * math.sin(a), cy - 35 * math.cos(a)
    paint(lambda x, y: rotated_box(x, y, bx, by, 21, 4, 2, heading), lambda x, y: (*AMBER_LIP, 255))
    for side in (-11, 11):
        lx, ly = fx + side * math.cos(a), fy + side * math.sin(a)
        paint(lambda x, y, lx=lx, ly=ly: circle(x, y, lx, ly, 3.6), lambda x, y: (*CYAN, 255))
    # Gloss on the roof.
    paint(lambda x, y: rotated_box(x, y, cx - 5 * math.cos(a), cy - 5 * math.sin(a), 3, 10, 3, heading),
          lambda x, y: (255, 255, 255, 80))
    return p


def main():
    sprites.OUT = os.path.join(HERE, "..", "..", "dist", "icons")
    os.makedirs(sprites.OUT, exist_ok=True)
    for size in SIZES:
        sprites.write_png("skyport-%d" % size, size, size, draw(size))


if __name__ == "__main__":
    main()
