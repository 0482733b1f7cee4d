#!/usr/bin/env python3
"""Draws the screens' sprites (buttons, badges, the steering wheel, icons)
into data/UI/Sprites as PNGs, with plain zlib so it runs anywhere.

Every shape is a signed-distance function sampled per pixel with a one-pixel
soft edge, so the sprites stay smooth when the canvas scales them. Sprites
that are tinted in the templates are drawn white; the rest carry the game's
colours: night-blue panels, sky-cyan accents and the amber of the play button.

Run:  tools/ui-sprites/make_ui_sprites.py   (rewrites every sprite)
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "UI", "Sprites")

AMBER_TOP = (255, 196, 56)
AMBER_BOTTOM = (255, 128, 24)
AMBER_LIP = (196, 78, 10)
CYAN = (64, 214, 255)
NAVY = (18, 30, 66)


def write_png(name, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            r, g, b, a = pixels[y * width + x]
            raw += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def coverage(distance):
    """Alpha of a pixel whose centre is `distance` outside the shape (negative: inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def over(dst, src):
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa / 255.0
    out_a = sa + da * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    k = da * (1 - a) / 255.0
    return (
        (sr * a + dr * k) / (out_a / 255.0),
        (sg * a + dg * k) / (out_a / 255.0),
        (sb * a + db * k) / (out_a / 255.0),
        out_a,
    )


def canvas(w, h):
    return [(0, 0, 0, 0)] * (w * h)


def paint(pixels, w, h, sdf, color_at):
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            a = coverage(sdf(px, py))
            if a <= 0:
                continue
            r, g, b, ca = color_at(px, py)
            pixels[y * w + x] = over(pixels[y * w + x], (r, g, b, ca * a))


def lerp(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(3))


def solid(c, a=255):
    return lambda px, py: (c[0], c[1], c[2], a)


def rounded_white(name, size, radius):
    w = h = size
    p = canvas(w, h)
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius), solid((255, 255, 255)))
    write_png(name, w, h, p)


def pill_white(name, w, h):
    p = canvas(w, h)
    r = h / 2 - 1
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), solid((255, 255, 255)))
    write_png(name, w, h, p)


def game_button(name, top, bottom, lip, pressed):
    """A chunky button: a darker lip under a gradient face with a soft gloss.
    Pressed, the face sits down on its lip."""
    w = h = 192
    radius = 60
    p = canvas(w, h)
    lip_drop = 0 if pressed else 14
    face_top = 10 + (14 - lip_drop)
    face_h = h - 10 - 14 - 4
    # soft shadow
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, h / 2 + 4, w / 2 - 2, h / 2 - 6, radius) - 3,
          lambda x, y: (0, 0, 0, 60))
    # lip
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, face_top + face_h / 2 + lip_drop, w / 2 - 6, face_h / 2, radius),
          solid(lip))
    # face with a vertical gradient
    cy = face_top + face_h / 2
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, cy, w / 2 - 6, face_h / 2, radius),
          lambda x, y: (*lerp(top, bottom, max(0.0, min(1.0, (y - face_top) / face_h))), 255))
    # gloss on the upper half
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, face_top + face_h * 0.28, w / 2 - 22, face_h * 0.16, radius * 0.6),
          lambda x, y: (255, 255, 255, 70 if not pressed else 40))
    write_png(name, w, h, p)


def panel(name):
    """A night-blue card with a thin light rim, for the HUD's score plate."""
    w = h = 128
    r = 40
    p = canvas(w, h)
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r), solid((255, 255, 255), 70))
    paint(p, w, h, lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, r - 3),
          lambda x, y: (*lerp((30, 46, 96), NAVY, y / h), 225))
    write_png(name, w, h, p)


def gradient(name, top_alpha, bottom_alpha):
    w, h = 8, 256
    p = canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        a = top_alpha + (bottom_alpha - top_alpha) * (t * t * (3 - 2 * t))
        for x in range(w):
            p[y * w + x] = (255, 255, 255, a)
    write_png(name, w, h, p)


def ring(name, size, thickness):
    w = h = size
    p = canvas(w, h)
    r = size / 2 - 2
    paint(p, w, h, lambda x, y: abs(circle(x, y, w / 2, h / 2, r - thickness / 2)) - thickness / 2, solid((255, 255, 255)))
    write_png(name, w, h, p)


def disc(name, size):
    w = h = size
    p = canvas(w, h)
    paint(p, w, h, lambda x, y: circle(x, y, w / 2, h / 2, size / 2 - 1), solid((255, 255, 255)))
    write_png(name, w, h, p)


def steering_wheel(name):
    """A sporty wheel: dark rim with cyan grips, three spokes, a hub with a top marker."""
    s = 384
    c = s / 2
    p = canvas(s, s)
    rim_r, rim_t = 170, 34
    paint(p, s, s, lambda x, y: abs(circle(x, y, c, c + 4, rim_r)) - rim_t / 2 - 3, lambda x, y: (0, 0, 0, 70))
    paint(p, s, s, lambda x, y: abs(circle(x, y, c, c, rim_r)) - rim_t / 2,
          lambda x, y: (*lerp((58, 66, 92), (24, 28, 44), y / s), 255))

    def grips(x, y):
        ang = math.degrees(math.atan2(y - c, x - c))
        in_grip = (150 < abs(ang) < 210 - 360 + 360) or abs(ang) > 150 or abs(ang) < 30
        return (*CYAN, 255) if in_grip else (0, 0, 0, 0)

    paint(p, s, s, lambda x, y: abs(circle(x, y, c, c, rim_r)) - rim_t / 2 + 6, grips)
    # top marker
    paint(p, s, s, lambda x, y: rounded_box(x, y, c, c - rim_r, 9, rim_t / 2 - 2, 4), solid((255, 196, 56)))

    def spoke(angle_deg, length, half_w):
        a = math.radians(angle_deg)
        dx, dy = math.cos(a), math.sin(a)

        def sdf(x, y):
            rx, ry = x - c, y - c
            along = rx * dx + ry * dy
            across = -rx * dy + ry * dx
            t = max(0.0, min(length, along))
            return math.hypot(along - t, across) - half_w

        return sdf

    for ang in (180, 0, 90):
        paint(p, s, s, spoke(ang, rim_r - 4, 15), lambda x, y: (*lerp((72, 80, 108), (40, 46, 66), y / s), 255))
    paint(p, s, s, lambda x, y: circle(x, y, c, c, 46), lambda x, y: (*lerp((78, 88, 120), (30, 36, 56), y / s), 255))
    paint(p, s, s, lambda x, y: circle(x, y, c, c, 22), solid(CYAN))
    write_png(name, s, s, p)


def handlebar(name):
    """A motorbike's handlebar seen from the rider: a bent bar, rubber grips,
    levers and the clocks in the middle."""
    s = 512
    c = s / 2
    p = canvas(s, s)

    def bar(x, y):
        # the bar rises gently towards the grips
        t = (x - c) / 200
        yc = c + 30 - 34 * t * t
        return max(abs(y - yc) - 15, abs(x - c) - 180)

    paint(p, s, s, lambda x, y: bar(x, y - 6) - 3, lambda x, y: (0, 0, 0, 70))
    paint(p, s, s, bar, lambda x, y: (*lerp((150, 158, 180), (70, 76, 98), (y - c + 20) / 60), 255))
    for side in (-1, 1):
        gx = c + side * 196
        gy = c + 30 - 34 * (196 / 200) ** 2
        paint(p, s, s, lambda x, y, gx=gx, gy=gy: rounded_box(x, y, gx, gy, 42, 22, 18),
              lambda x, y: (*lerp((44, 50, 70), (20, 22, 34), y / s), 255))
        paint(p, s, s, lambda x, y, gx=gx, gy=gy: rounded_box(x, y, gx, gy, 36, 4, 3), solid(CYAN))
        lx = c + side * 128
        paint(p, s, s, lambda x, y, lx=lx, gy=gy, side=side: rounded_box(x, y, lx + side * 30, gy + 38, 44, 7, 6),
              solid((90, 98, 124)))
    # the clocks
    paint(p, s, s, lambda x, y: circle(x, y, c, c - 40, 74), lambda x, y: (*lerp((58, 66, 92), (24, 28, 44), y / s), 255))
    paint(p, s, s, lambda x, y: abs(circle(x, y, c, c - 40, 54)) - 5, solid(CYAN))
    paint(p, s, s, lambda x, y: rounded_box(x, y, c, c - 76, 6, 22, 4), solid(AMBER_TOP))
    write_png(name, s, s, p)


def play_icon(name):
    s = 128
    p = canvas(s, s)
    # rounded triangle pointing right
    pts = [(36, 22), (36, 106), (108, 64)]

    def tri(x, y):
        d = float("inf")
        signs = []
        for i in range(3):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % 3]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            signs.append(ex * wy - ey * wx)
        inside = all(v >= 0 for v in signs) or all(v <= 0 for v in signs)
        return (-d if inside else d) - 6

    paint(p, s, s, tri, solid((255, 255, 255)))
    write_png(name, s, s, p)


def star(name):
    s = 96
    c = s / 2
    p = canvas(s, s)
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
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return (-d if inside else d) - 2

    paint(p, s, s, sdf, lambda x, y: (*lerp((255, 226, 90), (255, 150, 30), y / s), 255))
    write_png(name, s, s, p)


def finish_flag(name):
    s = 96
    p = canvas(s, s)
    # pole
    paint(p, s, s, lambda x, y: rounded_box(x, y, 22, 50, 4, 40, 3), solid((240, 240, 250)))
    # chequered cloth with a gentle wave
    for y in range(s):
        for x in range(s):
            px, py = x + 0.5, y + 0.5
            wave = 4 * math.sin((px - 26) / 62 * math.pi * 2)
            u = (px - 26) / 58
            v = (py - 14 - wave) / 40
            if 0 <= u <= 1 and 0 <= v <= 1:
                edge = min(u * 58, (1 - u) * 58, v * 40, (1 - v) * 40)
                a = max(0.0, min(1.0, edge + 0.5))
                dark = (int(u * 5) + int(v * 3.4)) % 2 == 0
                col = (24, 28, 44) if dark else (255, 255, 255)
                p[y * s + x] = over(p[y * s + x], (*col, 255 * a))
    write_png(name, s, s, p)


def slide_hint(name):
    """The steering hint: a fingertip between two arrows."""
    w, h = 320, 128
    p = canvas(w, h)

    def arrow(direction):
        tipx = w / 2 + direction * 150
        basex = w / 2 + direction * 96

        def sdf(x, y):
            # triangle with its tip at tipx
            t = (x - basex) / (tipx - basex)
            if t < 0 or t > 1:
                return max(-(x - basex) * direction, (x - tipx) * direction) + 1
            half = 30 * (1 - t)
            return abs(y - h / 2) - half

        return sdf

    for d in (-1, 1):
        paint(p, w, h, arrow(d), solid((255, 255, 255), 220))
    paint(p, w, h, lambda x, y: circle(x, y, w / 2, h / 2, 44), solid((255, 255, 255), 90))
    paint(p, w, h, lambda x, y: circle(x, y, w / 2, h / 2, 30), solid((255, 255, 255), 235))
    write_png(name, w, h, p)


def reverse_icon(name):
    """Two curved arrows chasing each other: the reverse toggle."""
    s = 128
    c = s / 2
    p = canvas(s, s)
    r = 38

    def arc(start):
        def sdf(x, y):
            ang = (math.degrees(math.atan2(y - c, x - c)) - start) % 360
            d = abs(math.hypot(x - c, y - c) - r) - 7
            if ang > 140:
                return max(d, 3)
            return d

        return sdf

    for start in (200, 20):
        paint(p, s, s, arc(start), solid((255, 255, 255)))
        a = math.radians(start + 140)
        hx, hy = c + r * math.cos(a), c + r * math.sin(a)
        paint(p, s, s, lambda x, y, hx=hx, hy=hy: circle(x, y, hx, hy, 15), solid((255, 255, 255)))
    write_png(name, s, s, p)


def main():
    os.makedirs(OUT, exist_ok=True)
    rounded_white("Rounded", 128, 40)
    pill_white("Pill", 128, 64)
    pill_white("Bar", 64, 32)
    # The progress fill is cut from the left, so it is drawn at the bar's own
    # proportions rather than stretched.
    pill_white("BarFill", 632, 32)
    game_button("ButtonAmber", AMBER_TOP, AMBER_BOTTOM, AMBER_LIP, pressed=False)
    game_button("ButtonAmberPressed", AMBER_TOP, AMBER_BOTTOM, AMBER_LIP, pressed=True)
    panel("Panel")
    gradient("FadeDown", 255, 0)
    gradient("FadeUp", 0, 255)
    ring("Ring", 192, 14)
    disc("Disc", 128)
    steering_wheel("SteeringWheel")
    handlebar("Handlebar")
    play_icon("PlayIcon")
    star("Star")
    finish_flag("FinishFlag")
    slide_hint("SlideHint")
    reverse_icon("ReverseIcon")


if __name__ == "__main__":
    main()
