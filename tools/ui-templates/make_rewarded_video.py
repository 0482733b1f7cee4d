#!/usr/bin/env python3
"""Writes the local ad network's rewarded-video player as a template,
data/UI/Vendor/RewardedVideoOverlay.json.

The player covers every screen while an ad shows: the network's spot for the
garage (a headline and a spinning rim on a glow), the "AD" tag, a close
button, the seconds left to the reward over a filling bar, and the placement
name in small print, as test networks show it. Texts are keys of the Consent
text table.

Run from the repository root: tools/ui-templates/make_rewarded_video.py
"""
import json
import os

OUT = os.path.join("data", "UI", "Vendor")


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(name, sprite, pos, size, color, anchor=(0.5, 0.5), children=None, extra=None):
    img = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        img["sprite"] = sprite
    if extra:
        img.update(extra)
    node = {"name": name, "components": [rect(pos, size, anchor), img]}
    if children:
        node["children"] = children
    return node


def label(name, pos, size, font_size, color, key=None, bold=True, anchor=(0.5, 0.5), group=None):
    components = [rect(pos, size, anchor),
                  {"type": "Text", "text": "", "fontSize": font_size, "color": color, "alignment": "MiddleCenter",
                   "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False,
                   "fontStyle": "Bold" if bold else "Normal"}]
    if key:
        components.append({"type": "LocalizedLabel", "_key": key})
    if group:
        components.append({"type": "FittedText", "_group": group, "_maxLines": 2})
    return {"name": name, "components": components}


def overlay():
    spinner = image("Rim", "UI/Sprites/Ring", (0, 80), (560, 560), "#E9EEF8", children=[
        image("Spokes", "UI/Sprites/Star", (0, 0), (360, 360), "#B9C3D6"),
        image("Hub", "UI/Sprites/Disc", (0, 0), (150, 150), "#FFC438"),
    ])
    close = {
        "name": "CloseButton",
        "components": [
            rect((-90, -110), (120, 120), (1, 1)),
            {"type": "Image", "sprite": "UI/Sprites/Disc", "color": [0, 0, 0, 0.55], "raycastTarget": True},
            {"type": "Button", "targetGraphic": {"ref": "Screen/CloseButton", "component": "Image"},
             "transition": "ColorTint",
             "colors": {"normalColor": "#FFFFFF", "pressedColor": [0.7, 0.7, 0.7, 1], "fadeDuration": 0}},
            {"type": "SimpleButton"},
        ],
        "children": [label("Cross", (0, 4), (120, 120), 80, "#FFFFFF", bold=False)],
    }
    close["children"][0]["components"][1]["text"] = "\u00d7"
    screen = {
        "name": "Screen",
        "components": [stretch()],
        "children": [
            {"name": "Backdrop", "components": [stretch(), {"type": "Image", "color": "#0A1233",
                                                              "raycastTarget": True}]},
            image("Glow", "UI/Sprites/Disc", (0, 80), (1300, 1300), [0.20, 0.45, 1.0, 0.22]),
            image("InnerGlow", "UI/Sprites/Disc", (0, 80), (820, 820), [0.35, 0.65, 1.0, 0.25]),
            label("Headline", (0, 620), (920, 260), 76, "#FFC438", key="ad.title", group="headline"),
            spinner,
            label("Brand", (0, -330), (900, 90), 52, "#FFFFFF", bold=True),
            {"name": "AdTag", "components": [
                rect((130, -110), (190, 84), (0, 1)),
                {"type": "Image", "sprite": "UI/Sprites/Pill", "color": [0, 0, 0, 0.55], "raycastTarget": False,
                 "imageType": "Sliced", "border": [32, 32, 32, 32]}],
             "children": [label("Label", (0, 0), (170, 80), 40, "#FFFFFF", key="ad.label", group="adtag")]},
            close,
            label("Countdown", (0, -660), (900, 90), 48, "#FFFFFF"),
            image("Bar", "UI/Sprites/Bar", (0, -740), (900, 30), [1, 1, 1, 0.22],
                  extra={"imageType": "Sliced", "border": [15, 15, 15, 15]}, children=[
                      image("Fill", "UI/Sprites/BarFill", (0, 0), (900, 30), "#3DD36A",
                            extra={"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                                   "fillAmount": 0})]),
            label("Placement", (0, -820), (900, 60), 30, [1, 1, 1, 0.45], bold=False),
        ],
    }
    screen["children"][5]["components"][1]["text"] = "SKYPORT DRIFT"
    return {
        "name": "RewardedVideoOverlay",
        "components": [
            stretch(),
            {"type": "Canvas", "sortingOrder": 900, "overrideSorting": True,
             "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
            {"type": "RewardedVideoOverlay",
             "_screen": {"ref": "Screen"},
             "_progressFill": {"ref": "Screen/Bar/Fill", "component": "Image"},
             "_countdownLabel": {"ref": "Screen/Countdown", "component": "Text"},
             "_placementLabel": {"ref": "Screen/Placement", "component": "Text"},
             "_spinner": {"ref": "Screen/Rim", "component": "RectTransform"},
             "_closeButton": {"ref": "Screen/CloseButton", "component": "SimpleButton"},
             "_spinDegreesPerSecond": 240},
        ],
        "children": [screen],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    template = overlay()
    path = os.path.join(OUT, template["name"] + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
