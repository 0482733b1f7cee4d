#!/usr/bin/env python3
"""Writes the game's three privacy dialogs as templates under data/UI/Privacy.

Each dialog is a canvas of its own (drawn over every screen) holding a
darkening background and a card that slides up into place: the GDPR consent
dialog (personalised ads and the general consent), the general consent dialog
and the privacy settings dialog. Texts are keys of the Consent text table.

Run from the repository root: tools/ui-templates/make_privacy_dialogs.py
"""
import json
import os

OUT = os.path.join("data", "UI", "Privacy")

NAVY_DIM = [0.02, 0.04, 0.12, 0.0]  # the routine animates alpha to 0.7425
TITLE = "#FFC438"
TITLE_SHADOW = [0.55, 0.30, 0.02, 1]
BODY = "#D6E4FF"
ITEM_TEXT = "#FFFFFF"
ON_COLOR = "#3DD36A"
OFF_COLOR = "#56627E"


def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text(name, key, pos, size, font_size, color, align="MiddleCenter", bold=False, group=None, lines=None):
    components = [rect(pos, size),
                  {"type": "Text", "text": "", "fontSize": font_size, "color": color, "alignment": align,
                   "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False,
                   "fontStyle": "Bold" if bold else "Normal", "lineSpacing": 1.1},
                  {"type": "LocalizedLabel", "_key": key}]
    if group:
        fitted = {"type": "FittedText", "_group": group}
        if lines:
            fitted["_maxLines"] = lines
        components.append(fitted)
    return {"name": name, "components": components}


def title(key, y):
    return [text("TitleShadow", key, (0, y - 8), (800, 130), 92, TITLE_SHADOW, bold=True, group="title"),
            text("Title", key, (0, y), (800, 130), 92, TITLE, bold=True, group="title")]


def consent_item(name, key, y, path):
    """A line of the card: its description on the left, the switch on the right."""
    return {
        "name": name,
        "components": [
            rect((0, y), (820, 190)),
            {"type": "Image", "sprite": "UI/Sprites/Rounded", "color": [1, 1, 1, 0.07], "raycastTarget": False,
             "imageType": "Sliced", "border": [40, 40, 40, 40]},
            {"type": "ConsentItem",
             "_toggle": {"ref": path + "/Switch", "component": "ConsentToggle"},
             "_descriptionLabel": {"ref": path + "/Description", "component": "Text"}},
        ],
        "children": [
            text("Description", key, (-96, 0), (560, 170), 40, ITEM_TEXT, align="MiddleLeft", bold=True,
                 group=name.lower(), lines=3),
            {
                "name": "Switch",
                "components": [
                    rect((300, 0), (168, 92)),
                    {"type": "Image", "sprite": "UI/Sprites/Pill", "color": OFF_COLOR, "raycastTarget": True,
                     "imageType": "Sliced", "border": [32, 32, 32, 32]},
                    {"type": "ConsentToggle",
                     "_background": {"ref": path + "/Switch", "component": "Image"},
                     "_handle": {"ref": path + "/Switch/Knob", "component": "RectTransform"},
                     "_onColor": ON_COLOR, "_offColor": OFF_COLOR, "_handleOffset": 38},
                ],
                "children": [{
                    "name": "Knob",
                    "components": [rect((-38, 0), (76, 76)),
                                   {"type": "Image", "sprite": "UI/Sprites/Disc", "color": "#FFFFFF",
                                    "raycastTarget": False}],
                }],
            },
        ],
    }


def confirm_button(key, y, path):
    return {
        "name": "ConfirmButton",
        "components": [
            rect((0, y), (620, 200)),
            {"type": "Image", "sprite": "UI/Sprites/ButtonAmber", "color": "#FFFFFF", "raycastTarget": True,
             "imageType": "Sliced", "border": [64, 64, 64, 64]},
            # Tinted rather than swapped, so the confirm that waits for the
            # general consent reads as not yet pressable.
            {"type": "Button", "targetGraphic": {"ref": path, "component": "Image"}, "transition": "ColorTint",
             "colors": {"normalColor": "#FFFFFF", "highlightedColor": "#FFFFFF", "pressedColor": [0.86, 0.86, 0.86, 1],
                        "disabledColor": [0.42, 0.45, 0.55, 1], "fadeDuration": 0}},
            {"type": "SimpleButton"},
        ],
        "children": [
            text("LabelShadow", key, (0, 2), (520, 140), 76, [0.62, 0.25, 0.02, 1], bold=True, group="confirm"),
            text("Label", key, (0, 10), (520, 140), 76, "#FFFFFF", bold=True, group="confirm"),
        ],
    }


def dialog(name, component, card_height, card_children):
    fields = {"type": component,
              "_contentDisplayingPosition": 30,
              "_background": {"ref": "Background", "component": "Image"},
              "_content": {"ref": "Content", "component": "RectTransform"}}
    for child in card_children:
        if child["name"] == "ConfirmButton":
            fields["_confirmButton"] = {"ref": "Content/Card/ConfirmButton", "component": "SimpleButton"}
        elif child["name"] == "AdsConsent":
            fields["_gdprAdsConsent"] = {"ref": "Content/Card/AdsConsent", "component": "ConsentItem"}
        elif child["name"] == "GeneralConsent":
            fields["_generalConsent"] = {"ref": "Content/Card/GeneralConsent", "component": "ConsentItem"}
    return {
        "name": name,
        "components": [
            stretch(),
            {"type": "Canvas", "sortingOrder": 500, "overrideSorting": True,
             "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
            fields,
        ],
        "children": [
            {"name": "Background",
             "components": [stretch(), {"type": "Image", "color": NAVY_DIM, "raycastTarget": True}]},
            {"name": "Content",
             "components": [rect((0, -1700), (1080, 1920))],
             "children": [{
                 "name": "Card",
                 "components": [
                     rect((0, 0), (940, card_height)),
                     {"type": "Image", "sprite": "UI/Sprites/Panel", "color": "#FFFFFF", "raycastTarget": True,
                      "imageType": "Sliced", "border": [40, 40, 40, 40]},
                 ],
                 "children": card_children,
             }]},
        ],
    }


def gdpr():
    top = 1200 / 2
    card = [*title("consent.title", top - 120),
            text("Intro", "consent.intro", (0, top - 290), (800, 150), 42, BODY, group="intro", lines=3),
            consent_item("AdsConsent", "consent.ads", 70, "Content/Card/AdsConsent"),
            consent_item("GeneralConsent", "consent.general", -140, "Content/Card/GeneralConsent"),
            confirm_button("consent.confirm", -top + 170, "Content/Card/ConfirmButton")]
    return dialog("GdprConsentDialog", "GdprConsentDialog", 1200, card)


def general():
    top = 1000 / 2
    card = [*title("consent.general.title", top - 120),
            text("Body", "consent.general.body", (0, 50), (800, 420), 44, BODY, group="body", lines=6),
            confirm_button("consent.accept", -top + 170, "Content/Card/ConfirmButton")]
    return dialog("GeneralConsentDialog", "GeneralConsentDialog", 1000, card)


def settings():
    top = 940 / 2
    card = [*title("privacy.title", top - 120),
            text("Body", "privacy.body", (0, top - 290), (800, 150), 42, BODY, group="intro", lines=3),
            consent_item("AdsConsent", "consent.ads", -40, "Content/Card/AdsConsent"),
            confirm_button("consent.confirm", -top + 170, "Content/Card/ConfirmButton")]
    return dialog("PrivacySettingsDialog", "PrivacySettingsDialog", 940, card)


def main():
    os.makedirs(OUT, exist_ok=True)
    for template in (gdpr(), general(), settings()):
        path = os.path.join(OUT, template["name"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(template, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
