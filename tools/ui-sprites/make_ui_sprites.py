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


def segment(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t)


def polygon(px, py, pts):
    """Signed distance to a closed polygon (negative inside)."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, segment(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def coin(name):
    """A gold coin: a darker rim, a bright face with a soft highlight and a
    raised inner ring, as the counter and the coin burst show it."""
    s = 96
    c = s / 2
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: circle(x, y, c, c + 2, 44), lambda x, y: (0, 0, 0, 60))
    paint(p, s, s, lambda x, y: circle(x, y, c, c, 44), lambda x, y: (*lerp((250, 170, 30), (196, 108, 12), y / s), 255))
    paint(p, s, s, lambda x, y: circle(x, y, c, c - 1, 36), lambda x, y: (*lerp((255, 232, 110), (255, 176, 34), y / s), 255))
    paint(p, s, s, lambda x, y: abs(circle(x, y, c, c - 1, 26)) - 3, lambda x, y: (*lerp((230, 150, 20), (255, 214, 90), y / s), 255))
    paint(p, s, s, lambda x, y: rounded_box(x, y, c, c - 1, 6, 15, 4), solid((214, 128, 16)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, c - 14, c - 20, 10, 5, 5), solid((255, 255, 255), 120))
    write_png(name, s, s, p)


def gear(name):
    """The settings gear: eight rounded teeth around a ring."""
    s = 128
    c = s / 2
    p = canvas(s, s)

    def sdf(x, y):
        r = math.hypot(x - c, y - c)
        ang = math.atan2(y - c, x - c)
        # teeth: a rounded square wave around the circle
        tooth = 0.5 + 0.5 * math.cos(ang * 8)
        outer = 40 + 12 * max(0.0, min(1.0, (tooth - 0.35) * 3.0))
        return max(r - outer, 17 - r)

    paint(p, s, s, sdf, solid((255, 255, 255)))
    write_png(name, s, s, p)


def speaker(pixels, s, cx, cy):
    body = [(cx - 30, cy - 12), (cx - 14, cy - 12), (cx + 4, cy - 30), (cx + 4, cy + 30), (cx - 14, cy + 12), (cx - 30, cy + 12)]
    paint(pixels, s, s, lambda x, y: polygon(x, y, body) - 3, solid((255, 255, 255)))


def sound_icon(name, on):
    s = 128
    p = canvas(s, s)
    speaker(p, s, 56, 64)
    if on:
        for r in (18, 32):
            def wave(x, y, r=r):
                ang = math.degrees(math.atan2(y - 64, x - 64))
                d = abs(math.hypot(x - 64, y - 64) - r) - 4.5
                return d if abs(ang) < 48 else max(d, 6)
            paint(p, s, s, wave, solid((255, 255, 255)))
    else:
        for a, b in (((74, 48), (102, 80)), ((102, 48), (74, 80))):
            paint(p, s, s, lambda x, y, a=a, b=b: segment(x, y, *a, *b) - 5, solid((255, 255, 255)))
    write_png(name, s, s, p)


def slash(pixels, s):
    paint(pixels, s, s, lambda x, y: segment(x, y, 26, 24, 102, 104) - 9, solid((0, 0, 0), 0))
    # cut a gap, then the bar itself
    for i in range(len(pixels)):
        x, y = i % s + 0.5, i // s + 0.5
        if segment(x, y, 26, 24, 102, 104) < 11:
            r, g, b, a = pixels[i]
            pixels[i] = (r, g, b, a * max(0.0, min(1.0, segment(x, y, 26, 24, 102, 104) - 10)))
    paint(pixels, s, s, lambda x, y: segment(x, y, 26, 24, 102, 104) - 5, solid((255, 255, 255)))


def music_icon(name, on):
    """Two quavers joined by a beam."""
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: math.hypot((x - 44) / 1.25, y - 90) - 12, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: math.hypot((x - 88) / 1.25, y - 80) - 12, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: segment(x, y, 57, 88, 57, 34) - 4.5, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: segment(x, y, 101, 78, 101, 24) - 4.5, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: polygon(x, y, [(53, 30), (105, 18), (105, 34), (53, 46)]), solid((255, 255, 255)))
    if not on:
        slash(p, s)
    write_png(name, s, s, p)


def haptic_icon(name, on):
    """A phone between two pairs of buzz marks."""
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: abs(rounded_box(x, y, 64, 64, 22, 38, 8)) - 5, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 92, 7, 3, 3), solid((255, 255, 255)))
    for side in (-1, 1):
        for k, (h, off) in enumerate(((16, 36), (10, 48))):
            paint(p, s, s, lambda x, y, side=side, h=h, off=off: segment(x, y, 64 + side * off, 64 - h, 64 + side * off, 64 + h) - 4,
                  solid((255, 255, 255)))
    if not on:
        slash(p, s)
    write_png(name, s, s, p)


def shield_icon(name):
    """Privacy: a shield with a keyhole."""
    s = 128
    p = canvas(s, s)
    pts = [(64, 14), (104, 28), (100, 70), (64, 112), (28, 70), (24, 28)]
    paint(p, s, s, lambda x, y: polygon(x, y, pts) - 2, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: circle(x, y, 64, 54, 11), solid((0, 0, 0), 0))
    for i in range(len(p)):
        x, y = i % s + 0.5, i // s + 0.5
        d = min(circle(x, y, 64, 52, 10), max(abs(x - 64) - 5, abs(y - 70) - 12))
        if d < 1:
            r, g, b, a = p[i]
            p[i] = (r, g, b, a * max(0.0, min(1.0, d)))
    write_png(name, s, s, p)


def trophy_icon(name):
    """Leaderboards: a cup on a stand."""
    s = 128
    p = canvas(s, s)
    cup = [(34, 20), (94, 20), (90, 52), (76, 70), (52, 70), (38, 52)]
    paint(p, s, s, lambda x, y: polygon(x, y, cup) - 2, solid((255, 255, 255)))
    for side in (-1, 1):
        paint(p, s, s, lambda x, y, side=side: abs(circle(x, y, 64 + side * 34, 38, 14)) - 4 if (x - 64) * side > 30 else 99,
              solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 82, 7, 14, 2), solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 102, 26, 8, 4), solid((255, 255, 255)))
    write_png(name, s, s, p)


def city_icon(name):
    """SkyCity: towers of a skyline, one with a spire."""
    s = 128
    p = canvas(s, s)
    for cx, hw, top in ((34, 13, 52), (62, 14, 26), (90, 12, 44), (110, 8, 70), (16, 8, 74)):
        paint(p, s, s, lambda x, y, cx=cx, hw=hw, top=top: rounded_box(x, y, cx, (top + 110) / 2, hw, (110 - top) / 2, 3),
              solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: segment(x, y, 62, 26, 62, 8) - 3, solid((255, 255, 255)))
    for wy in range(36, 100, 14):
        for wx in (56, 68):
            paint(p, s, s, lambda x, y, wx=wx, wy=wy: rounded_box(x, y, wx, wy, 3, 4, 1), solid((0, 0, 0), 0))
    write_png(name, s, s, p)


def anchor_icon(name):
    """The port: an anchor."""
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: abs(circle(x, y, 64, 24, 10)) - 4.5, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: segment(x, y, 64, 34, 64, 104) - 6, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: segment(x, y, 42, 48, 86, 48) - 5, solid((255, 255, 255)))

    def arc(x, y):
        d = abs(math.hypot(x - 64, y - 62) - 42) - 6
        return d if y > 74 else max(d, 8)

    paint(p, s, s, arc, solid((255, 255, 255)))
    for side in (-1, 1):
        tip = [(64 + side * 42, 64), (64 + side * 30, 80), (64 + side * 52, 82)]
        paint(p, s, s, lambda x, y, tip=tip: polygon(x, y, tip) - 2, solid((255, 255, 255)))
    write_png(name, s, s, p)


def lock_icon(name):
    s = 128
    p = canvas(s, s)

    def shackle(x, y):
        d = abs(math.hypot(x - 64, y - 50) - 24) - 7
        return d if y < 50 else max(abs(abs(x - 64) - 24) - 7, y - 66)

    paint(p, s, s, shackle, solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 84, 38, 30, 10), solid((255, 255, 255)))
    for i in range(len(p)):
        x, y = i % s + 0.5, i // s + 0.5
        d = min(circle(x, y, 64, 78, 8), max(abs(x - 64) - 4, abs(y - 90) - 10))
        if d < 1:
            r, g, b, a = p[i]
            p[i] = (r, g, b, a * max(0.0, min(1.0, d)))
    write_png(name, s, s, p)


def level_block(name, face_top, face_bottom, rim, rim_alpha):
    """A level block of the home map: a rounded tile with a rim."""
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2 + 3, s / 2 - 4, s / 2 - 6, 30), lambda x, y: (0, 0, 0, 70))
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2, s / 2 - 4, s / 2 - 6, 30), solid(rim, rim_alpha))
    paint(p, s, s, lambda x, y: rounded_box(x, y, s / 2, s / 2, s / 2 - 10, s / 2 - 12, 24),
          lambda x, y: (*lerp(face_top, face_bottom, y / s), 255))
    write_png(name, s, s, p)


def block_frame(name):
    """The current level's frame: an amber rounded outline."""
    s = 160
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: abs(rounded_box(x, y, s / 2, s / 2, s / 2 - 8, s / 2 - 8, 38)) - 6, solid(AMBER_TOP))
    write_png(name, s, s, p)


def camera_icon(name):
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 70, 46, 32, 10), solid((255, 255, 255)))
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 36, 16, 8, 4), solid((255, 255, 255)))
    for i in range(len(p)):
        x, y = i % s + 0.5, i // s + 0.5
        d = abs(circle(x, y, 64, 70, 17)) - 5
        if d > -6 and circle(x, y, 64, 70, 24) < 0:
            r, g, b, a = p[i]
            p[i] = (r, g, b, a * max(0.0, min(1.0, -d if circle(x, y, 64, 70, 17) > 0 else 1.0)))
    paint(p, s, s, lambda x, y: circle(x, y, 64, 70, 11), solid((255, 255, 255)))
    write_png(name, s, s, p)


def close_icon(name):
    s = 96
    p = canvas(s, s)
    for a, b in (((28, 28), (68, 68)), ((68, 28), (28, 68))):
        paint(p, s, s, lambda x, y, a=a, b=b: segment(x, y, *a, *b) - 7, solid((255, 255, 255)))
    write_png(name, s, s, p)


def video_icon(name):
    """A rewarded video: a screen with a play mark."""
    s = 128
    p = canvas(s, s)
    paint(p, s, s, lambda x, y: rounded_box(x, y, 64, 64, 52, 40, 12), solid((255, 255, 255)))
    tri = [(52, 44), (52, 84), (86, 64)]
    for i in range(len(p)):
        x, y = i % s + 0.5, i // s + 0.5
        d = polygon(x, y, tri) - 2
        if d < 1:
            r, g, b, a = p[i]
            p[i] = (r, g, b, a * max(0.0, min(1.0, d)))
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
    coin("Coin")
    gear("Gear")
    sound_icon("SoundOn", True)
    sound_icon("SoundOff", False)
    music_icon("MusicOn", True)
    music_icon("MusicOff", False)
    haptic_icon("HapticOn", True)
    haptic_icon("HapticOff", False)
    shield_icon("PrivacyIcon")
    trophy_icon("TrophyIcon")
    city_icon("CityIcon")
    anchor_icon("PortIcon")
    lock_icon("LockIcon")
    camera_icon("CameraIcon")
    level_block("LevelBlock", (40, 58, 112), (22, 34, 74), (120, 160, 230), 110)
    level_block("LevelBlockDone", (88, 226, 255), (30, 150, 230), (255, 255, 255), 200)
    level_block("LevelBlockBonus", (255, 214, 80), (244, 140, 26), (255, 246, 200), 220)
    block_frame("LevelFrame")
    close_icon("CloseIcon")
    video_icon("VideoIcon")


if __name__ == "__main__":
    main()
