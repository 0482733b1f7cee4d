#!/usr/bin/env python3
"""Writes the vendor services' own forms as templates under data/UI/Vendor:
the consent platform's form (VendorConsentForm), the store's review card
(ReviewCard) and the game services' leaderboard view (LeaderboardView).

They are drawn in the vendors' own plain style (white cards, blue actions)
rather than the game's, as a player sees a platform's form over a game. Each
is a canvas of its own over every screen; its "Screen" child is shown only
while the vendor waits for the player. Texts are keys of the Consent table.

Run from the repository root: tools/ui-templates/make_vendor_forms.py
"""
import json
import os

OUT = os.path.join("data", "UI", "Vendor")

INK = "#1F2430"
MUTED = "#5B6472"
ACCENT = "#1A73E8"
CARD = "#FFFFFF"
SHADE = [0.0, 0.0, 0.0, 0.55]


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def label(name, pos, size, font_size, color, key=None, text="", bold=False, align="MiddleCenter", group=None,
          lines=None):
    components = [rect(pos, size),
                  {"type": "Text", "text": text, "fontSize": font_size, "color": color, "alignment": align,
                   "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False,
                   "fontStyle": "Bold" if bold else "Normal", "lineSpacing": 1.1}]
    if key:
        components.append({"type": "LocalizedLabel", "_key": key})
    if group:
        fitted = {"type": "FittedText", "_group": group}
        if lines:
            fitted["_maxLines"] = lines
        components.append(fitted)
    return {"name": name, "components": components}


def button(name, key, pos, size, fill, ink, path):
    return {
        "name": name,
        "components": [
            rect(pos, size),
            {"type": "Image", "sprite": "UI/Sprites/Rounded", "color": fill, "raycastTarget": True,
             "imageType": "Sliced", "border": [40, 40, 40, 40]},
            {"type": "Button", "targetGraphic": {"ref": path, "component": "Image"}, "transition": "ColorTint",
             "colors": {"normalColor": "#FFFFFF", "pressedColor": [0.8, 0.8, 0.8, 1], "fadeDuration": 0}},
            {"type": "SimpleButton"},
        ],
        "children": [label("Label", (0, 0), (size[0] - 40, size[1]), 44, ink, key=key, bold=True,
                           group="vendor-buttons")],
    }


def card(size, children):
    return {"name": "Card",
            "components": [rect((0, 0), size),
                           {"type": "Image", "sprite": "UI/Sprites/Rounded", "color": CARD, "raycastTarget": True,
                            "imageType": "Sliced", "border": [40, 40, 40, 40]}],
            "children": children}


def form(name, component_fields, card_node, sorting):
    return {
        "name": name,
        "components": [
            stretch(),
            {"type": "Canvas", "sortingOrder": sorting, "overrideSorting": True,
             "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
            component_fields,
        ],
        "children": [{
            "name": "Screen",
            "components": [stretch()],
            "children": [
                {"name": "Shade", "components": [stretch(), {"type": "Image", "color": SHADE,
                                                             "raycastTarget": True}]},
                card_node,
            ],
        }],
    }


def consent_form():
    base = "Screen/Card"
    children = [
        label("Title", (0, 380), (820, 110), 58, INK, bold=True, group="vendor-title"),
        label("Body", (0, 120), (820, 380), 40, MUTED, key="cmp.body", group="vendor-body", lines=8),
        button("AcceptButton", "cmp.accept", (0, -190), (820, 140), ACCENT, "#FFFFFF", base + "/AcceptButton"),
        button("RejectButton", "cmp.reject", (0, -360), (820, 140), "#E8EAED", INK, base + "/RejectButton"),
    ]
    fields = {"type": "VendorConsentForm", "_screen": {"ref": "Screen"},
              "_titleLabel": {"ref": base + "/Title", "component": "Text"},
              "_acceptButton": {"ref": base + "/AcceptButton", "component": "SimpleButton"},
              "_rejectButton": {"ref": base + "/RejectButton", "component": "SimpleButton"}}
    return form("VendorConsentForm", fields, card((920, 1000), children), 950)


def review_card():
    base = "Screen/Card"
    stars = []
    for i in range(5):
        stars.append({"name": "Star%d" % (i + 1),
                      "components": [rect((-280 + i * 140, 40), (120, 120)),
                                     {"type": "Image", "sprite": "UI/Sprites/Star", "color": "#FBBC04",
                                      "raycastTarget": False}]})
    children = [
        {"name": "Icon", "components": [rect((0, 300), (130, 130)),
                                         {"type": "Image", "sprite": "UI/Sprites/SteeringWheel", "color": ACCENT,
                                          "raycastTarget": False}]},
        label("Title", (0, 180), (820, 90), 52, INK, key="review.title", bold=True, group="vendor-title"),
        label("Body", (0, 100), (820, 70), 36, MUTED, key="review.body", group="vendor-body"),
        {"name": "Stars", "components": [rect((0, -40), (800, 160))], "children": stars},
        button("SubmitButton", "review.submit", (190, -250), (360, 130), ACCENT, "#FFFFFF", base + "/SubmitButton"),
        button("LaterButton", "review.later", (-190, -250), (360, 130), "#E8EAED", INK, base + "/LaterButton"),
    ]
    fields = {"type": "ReviewCard", "_screen": {"ref": "Screen"},
              "_submitButton": {"ref": base + "/SubmitButton", "component": "SimpleButton"},
              "_laterButton": {"ref": base + "/LaterButton", "component": "SimpleButton"}}
    return form("ReviewCard", fields, card((920, 860), children), 940)


BOARDS = ["leaderboard.scores", "leaderboard.wins", "leaderboard.eliminations", "leaderboard.tricks",
          "leaderboard.waterfalls", "leaderboard.coins"]


def leaderboard_view():
    base = "Screen/Card"
    rows = []
    names, scores = [], []
    for i, key in enumerate(BOARDS):
        y = 250 - i * 120
        row = "Row%d" % (i + 1)
        rows.append({"name": row,
                     "components": [rect((0, y), (820, 104)),
                                    # Plain stripes: every other row shaded.
                                    {"type": "Image",
                                     "color": "#F1F3F4" if i % 2 == 0 else [1, 1, 1, 0], "raycastTarget": False}],
                     "children": [
                         label("Name", (-150, 0), (480, 90), 40, INK, key=key, align="MiddleLeft",
                               group="vendor-rows"),
                         label("Score", (250, 0), (280, 90), 40, ACCENT, bold=True, align="MiddleRight"),
                     ]})
        names.append({"ref": base + "/" + row + "/Name", "component": "Text"})
        scores.append({"ref": base + "/" + row + "/Score", "component": "Text"})
    children = [label("Title", (0, 440), (820, 110), 58, INK, key="leaderboard.title", bold=True,
                      group="vendor-title"),
                *rows,
                button("CloseButton", "leaderboard.close", (0, -500), (820, 130), ACCENT, "#FFFFFF",
                       base + "/CloseButton")]
    fields = {"type": "LeaderboardView", "_screen": {"ref": "Screen"},
              "_scoreLabels": scores,
              "_closeButton": {"ref": base + "/CloseButton", "component": "SimpleButton"}}
    return form("LeaderboardView", fields, card((920, 1180), children), 930)


def main():
    os.makedirs(OUT, exist_ok=True)
    for template in (consent_form(), review_card(), leaderboard_view()):
        path = os.path.join(OUT, template["name"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(template, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
