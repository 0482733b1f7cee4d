#!/usr/bin/env python3
"""Writes the win screen's finish table: the row template
data/UI/HUD/PlayerPlaceBlock.json, and the table, the restart button and the
skip offer inside data/UI/Screen/WinScreen.json.

The win screen's card holds two panels, one shown at a time: the solo
race's completion panel (a star over "RACE COMPLETED!") and, for a race with
rivals, the taller finish table (a cup for a win, the verdict, a row per
racer from the winner down). The buttons sit on the card over either panel:
the claims after a win; after a race finished behind a rival the restart
and the skip offer, the same parts the fail screen has (copied from
data/UI/Screen/FailScreen.json, so both screens look alike).

The rest of the win screen is kept as it stands; running the tool again
gives the same file. Run from the repository root:
tools/ui-templates/make_finish_table.py
"""
import copy
import json
import os

SCREENS = os.path.join("data", "UI", "Screen")
WIN = os.path.join(SCREENS, "WinScreen.json")
FAIL = os.path.join(SCREENS, "FailScreen.json")
ROW = os.path.join("data", "UI", "HUD", "PlayerPlaceBlock.json")

CARD = "Content/Card"
TABLE = CARD + "/FinishTable"
CARD_Y = -40  # the card sits low enough for the table's cup to clear the coin counter
TABLE_HEIGHT = 1300
ROW_SIZE = (600, 100)  # before the row's own widening (55 to 115 more)

GOLD = "#FDC824"
NAVY = [0.09, 0.14, 0.3, 0.96]
WHITE = "#FFFFFF"


def rect(pos, size, anchor=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(pos=(0, 0), size=(0, 0)):
    return rect(pos, size, (0, 0), (1, 1))


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def image(sprite, color, border=None, raycast=False):
    img = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if border:
        img.update({"imageType": "Sliced", "border": [border] * 4})
    return img


def text(font_size, color, alignment="MiddleCenter", rich=False):
    t = {"type": "Text", "text": "", "fontSize": font_size, "color": color, "fontStyle": "Bold",
         "alignment": alignment, "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow",
         "raycastTarget": False}
    if rich:
        t["richText"] = True
    return t


def obj(name, components, children=None, active=True):
    node = {"name": name, "components": components}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def find(node, name):
    for child in node.get("children", []):
        if child["name"] == name:
            return child
    raise SystemExit(f"{node['name']} has no child {name}")


def row_template():
    # Name labels: from the right of the place badge to the row's end.
    name_rect = stretch((55, 0), (-170, 0))
    return obj("PlayerPlaceBlock", [
        rect((0, 0), ROW_SIZE),
        image("UI/Sprites/Rounded", NAVY, border=40),
        {"type": "PlayerPlaceBlock", "_redLine": ref("RedLine"), "PlaceBkg": ref("PlaceBkg", "Image"),
         "PlaceLabel": ref("PlaceBkg/Place", "Text"), "PlayerNameLabel": ref("PlayerName", "Text"),
         "OpponentNameLabel": ref("OpponentName", "Text"),
         # Gold, silver, bronze, then steel blue for every later place.
         "PlaceColors": [GOLD, "#D4DCE8", "#E59A5C", "#7F93BA"]},
    ], [
        obj("PlaceBkg", [rect((66, 0), (112, 80), (0, 0.5)), image("UI/Sprites/Pill", GOLD, border=32)], [
            obj("Place", [stretch((0, 2)), text(46, [0.1, 0.13, 0.25, 1]), {"type": "FittedText", "_maxLines": 1}]),
        ]),
        obj("OpponentName", [name_rect, text(48, WHITE, "MiddleLeft", rich=True),
                             {"type": "FittedText", "_maxLines": 1, "_group": "names"}]),
        obj("PlayerName", [copy.deepcopy(name_rect), text(48, GOLD, "MiddleLeft", rich=True),
                           {"type": "FittedText", "_maxLines": 1, "_group": "names"}], [
            # The player's row wears a gold frame around the whole row.
            obj("Marker", [stretch((-55, 0), (182, 12)), image("UI/Sprites/Frame", GOLD, border=44)]),
        ], active=False),
        obj("RedLine", [rect((0, 0), (0, 8), (0, 0.5), (1, 0.5)), image("UI/Sprites/Bar", "#DB2A43", border=12)],
            active=False),
    ])


def finish_table():
    local_top = TABLE_HEIGHT // 2
    return obj("FinishTable", [
        rect((0, (TABLE_HEIGHT - 900) // 2), (900, TABLE_HEIGHT)),
        image("UI/Sprites/Panel", WHITE, border=40),
        {"type": "MultiplayerFinishBlock", "PlaceBlockPrefab": "UI/HUD/PlayerPlaceBlock",
         "TableTransform": ref(TABLE + "/Table"), "MessageLabel": ref(TABLE + "/Message", "Text"),
         "CupIcon": ref(TABLE + "/Cup"), "RestartButton": ref(CARD + "/RestartButton"),
         # A won race goes on through its claims. The skip offer keeps its
         # own rule (shown while a video is ready), so the table leaves it be.
         "NextRaceButton": ref(CARD + "/ClaimButtons")},
    ], [
        obj("Cup", [rect((0, local_top - 20), (200, 200))], [
            obj("Rays", [rect((0, 0), (420, 420)), image("UI/Sprites/Rays", [1, 0.86, 0.35, 0.55])]),
            obj("Icon", [rect((0, 0), (200, 200)), image("UI/Sprites/Cup", WHITE)]),
        ]),
        obj("Message", [rect((0, local_top - 205), (820, 210)), text(110, WHITE, rich=True),
                        {"type": "FittedText", "_maxLines": 2}]),
        obj("Table", [rect((0, 85), (840, 560)),
                      {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}]),
    ], active=False)


def retarget(node, old, new):
    """The fail screen's parts with their references moved to the win screen's paths."""
    dump = json.dumps(node).replace(f'"{old}', f'"{new}')
    return json.loads(dump)


def win_screen():
    with open(WIN, encoding="utf-8") as f:
        win = json.load(f)
    with open(FAIL, encoding="utf-8") as f:
        fail = json.load(f)
    card = find(find(win, "Content"), "Card")
    fail_card = find(find(fail, "Content"), "Card")

    by_name = {c["name"]: c for c in card.get("children", [])}
    if "LevelCompleted" in by_name:
        completed = by_name["LevelCompleted"]
    else:
        # The card's own panel, star and message become the completion panel.
        panel = [c for c in card["components"] if c["type"] == "Image"]
        completed = obj("LevelCompleted", [stretch()] + panel, [by_name["Star"], by_name["Message"]])
    card["components"] = [c for c in card["components"] if c["type"] != "Image"]
    card["components"][0]["anchoredPosition"] = [0, CARD_Y]

    restart = retarget(find(fail_card, "RestartButton"), CARD, CARD)
    restart["components"][0]["anchoredPosition"] = [0, -130]
    restart["active"] = False
    skip = retarget(find(fail_card, "SkipDialog"), CARD, CARD)
    skip["components"][0]["anchoredPosition"] = [0, -345]
    skip["active"] = False

    card["children"] = [completed, finish_table(), by_name["NextButton"], by_name["ClaimButtons"], restart, skip]

    screen = next(c for c in win["components"] if c["type"] == "EndGameUI")
    screen.update({
        "MessageLabel": ref(CARD + "/LevelCompleted/Message", "Text"),
        "LevelCompleted": ref(CARD + "/LevelCompleted"),
        "MultiplayerFinish": ref(TABLE, "MultiplayerFinishBlock"),
        "_skipRaceDialog": ref(CARD + "/SkipDialog", "SkipRaceDialog"),
        "_skipRaceButton": ref(CARD + "/SkipDialog/SkipButton", "SkipRaceButton"),
        "_restartButton": ref(CARD + "/RestartButton", "RestartButton"),
    })
    return win


def write(path, tree):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    write(ROW, row_template())
    write(WIN, win_screen())


if __name__ == "__main__":
    main()
