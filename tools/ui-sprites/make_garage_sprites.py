#!/usr/bin/env python3
"""Draws the garage's sprites (tab icons and plates, frames, arrows,
the green video button) into data/UI/Sprites, with the drawing helpers of
make_ui_sprites.py so both sets share one look: signed-distance shapes with a
one-pixel soft edge, icons drawn white for tinting. The coin the garage shows
is the one make_ui_sprites.py draws for every coin counter.

Run:  tools/ui-sprites/make_garage_sprites.py   (rewrites the garage's sprites only)
"""
import importlib.util
import math
import os

_spec = importlib.util.spec_from_file_location(
    "make_ui_sprites", os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_ui_sprites.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)

canvas, paint, write_png, solid, lerp = ui.canvas, ui.paint, ui.write_png, ui.solid, ui.lerp
rounded_box, circle = ui.rounded_box, ui.circle
WHITE = (255, 255, 255)


def segment(px, py, ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t) - r


def polygon(pts):
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return sdf


def union(*sdfs):
    return lambda x, y: min(f(x, y) for f in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def icon(name, sdf, size=96):
    p = canvas(size, size)
    paint(p, size, size, sdf, solid(WHITE))
    write_png(name, size, size, p)


def outline(name, size, radius, thickness):
    p = canvas(size, size)
    paint(p, size, size, lambda x, y: abs(rounded_box(x, y, size / 2, size / 2, size / 2 - 1 - thickness / 2,
                                                      size / 2 - 1 - thickness / 2, radius)) - thickness / 2,
          solid(WHITE))
    write_png(name, size, size, p)


def tab_plate(name, top, bottom, alpha):
    s = 96
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2, s / 2 - 1, s / 2 - 1, 30),
          lambda x, y: (*lerp(top, bottom, y / s), alpha))
    write_png(name, s, s, p)


def sheet(name):
    """The garage's bottom sheet: white, rounded only at the top, for tinting."""
    s = 160
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2 + 40, s / 2 - 1, s / 2 + 39, 56), solid(WHITE))
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2 + 40, s / 2 - 5, s / 2 + 35, 52),
          solid(WHITE))
    write_png(name, s, s, p)


def car_icon():
    body = polygon([(10, 62), (14, 48), (30, 44), (40, 30), (64, 30), (76, 44), (88, 48), (88, 62)])
    window = polygon([(36, 44), (44, 34), (52, 34), (52, 44)])
    window2 = polygon([(56, 44), (56, 34), (62, 34), (70, 44)])
    wheels = union(lambda x, y: circle(x, y, 28, 64, 10), lambda x, y: circle(x, y, 70, 64, 10))
    shape = subtract(subtract(union(body, wheels), window), window2)
    shape = subtract(shape, union(lambda x, y: circle(x, y, 28, 64, 4), lambda x, y: circle(x, y, 70, 64, 4)))
    icon("IconCar", shape)


def gift_icon():
    box = lambda x, y: rounded_box(x, y, 48, 62, 32, 24, 4)
    lid = lambda x, y: rounded_box(x, y, 48, 36, 38, 8, 3)
    ribbon_gap = lambda x, y: rounded_box(x, y, 48, 52, 5, 40, 0)
    bow = union(lambda x, y: abs(circle(x, y, 38, 20, 8)) - 3, lambda x, y: abs(circle(x, y, 58, 20, 8)) - 3)
    shape = union(subtract(union(box, lid), ribbon_gap), lambda x, y: rounded_box(x, y, 48, 52, 2, 38, 0), bow)
    icon("IconGift", shape)


def wrench_icon():
    handle = lambda x, y: segment(x, y, 30, 70, 62, 38, 8)
    head = lambda x, y: circle(x, y, 66, 32, 17)
    jaw = lambda x, y: circle(x, y, 74, 24, 10)
    shape = subtract(union(handle, head), jaw)
    shape = subtract(shape, lambda x, y: circle(x, y, 30, 70, 3))
    icon("IconWrench", shape)


def paint_icon():
    drop = union(lambda x, y: circle(x, y, 48, 58, 24), polygon([(48, 12), (28, 48), (68, 48)]))
    shine = lambda x, y: circle(x, y, 40, 58, 7)
    icon("IconPaint", subtract(drop, shine))


def close_icon():
    icon("IconClose", union(lambda x, y: segment(x, y, 26, 26, 70, 70, 7), lambda x, y: segment(x, y, 70, 26, 26, 70, 7)))


def video_icon():
    screen = lambda x, y: rounded_box(x, y, 44, 48, 30, 22, 8)
    lens = polygon([(70, 48), (88, 34), (88, 62)])
    play = polygon([(36, 36), (36, 60), (56, 48)])
    icon("IconVideo", subtract(union(screen, lens), play))


def lock_icon():
    body = lambda x, y: rounded_box(x, y, 48, 62, 26, 22, 6)
    shackle = lambda x, y: max(abs(circle(x, y, 48, 38, 16)) - 5, y - 44)
    legs = union(lambda x, y: rounded_box(x, y, 32, 44, 5, 6, 0), lambda x, y: rounded_box(x, y, 64, 44, 5, 6, 0))
    hole = lambda x, y: circle(x, y, 48, 60, 6)
    icon("IconLock", subtract(union(body, shackle, legs), hole))


def arrow(name, left):
    s = 96
    if left:
        pts = [(62, 14), (70, 22), (42, 48), (70, 74), (62, 82), (26, 48)]
    else:
        pts = [(34, 14), (26, 22), (54, 48), (26, 74), (34, 82), (70, 48)]
    p = canvas(s, s)
    sdf = polygon(pts)
    paint(p, s, s, lambda x, y: sdf(x, y) - 3, solid(WHITE))
    write_png(name, s, s, p)


def rays(name):
    """Sun rays behind a gift: twelve soft wedges fading outwards, white for tinting."""
    s = 256
    c = s / 2
    p = canvas(s, s)
    for y in range(s):
        for x in range(s):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(dx, dy)
            if r > c - 1 or r < 1:
                continue
            ang = math.atan2(dy, dx) % (math.pi / 6)
            wedge = abs(ang - math.pi / 12) / (math.pi / 12)
            a = max(0.0, min(1.0, (0.55 - wedge) * 6)) * (1 - r / c) ** 0.8
            if a > 0:
                p[y * s + x] = (255, 255, 255, 255 * a)
    write_png(name, s, s, p)


def rim_icon():
    c = 48
    tyre = lambda x, y: abs(circle(x, y, c, c, 38)) - 7
    hub = lambda x, y: circle(x, y, c, c, 8)
    spokes = [lambda x, y, a=a: segment(x, y, c, c, c + 30 * math.cos(a), c + 30 * math.sin(a), 4)
              for a in [math.radians(-90 + i * 72) for i in range(5)]]
    icon("IconRim", union(tyre, hub, *spokes))


def spoiler_icon():
    wing = polygon([(10, 30), (86, 22), (88, 36), (12, 44)])
    posts = union(lambda x, y: rounded_box(x, y, 32, 56, 5, 16, 2), lambda x, y: rounded_box(x, y, 66, 54, 5, 16, 2))
    deck = lambda x, y: rounded_box(x, y, 48, 74, 40, 6, 3)
    icon("IconSpoiler", union(wing, posts, deck))


def no_spoiler_icon():
    ring = lambda x, y: abs(circle(x, y, 48, 48, 34)) - 6
    slash = lambda x, y: segment(x, y, 26, 70, 70, 26, 6)
    icon("IconNoSpoiler", union(ring, slash))


def main():
    outline("Frame", 128, 40, 8)
    outline("CellFrame", 48, 6, 5)
    tab_plate("TabActive", (255, 196, 56), (255, 128, 24), 255)
    tab_plate("TabDefault", (40, 64, 120), (28, 46, 92), 255)
    sheet("Sheet")
    ui.game_button("ButtonGreen", (110, 226, 96), (40, 168, 64), (22, 110, 40), pressed=False)
    ui.game_button("ButtonGreenPressed", (110, 226, 96), (40, 168, 64), (22, 110, 40), pressed=True)
    car_icon()
    gift_icon()
    wrench_icon()
    paint_icon()
    close_icon()
    video_icon()
    lock_icon()
    arrow("ArrowLeft", True)
    arrow("ArrowRight", False)
    rays("Rays")
    rim_icon()
    spoiler_icon()
    no_spoiler_icon()


if __name__ == "__main__":
    main()
