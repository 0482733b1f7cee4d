#!/usr/bin/env python3
"""Writes the trials screens' templates into data/UI/Screen as readable JSON:
the stage briefing, the stage result, the task row both lists share and the
progress cube. Layout units are the portrait canvas's (1080 x 1920); colours
follow the other screens: night-blue panels, white type, the amber button,
a trial's own colour on its header (tinted at run time).

Run:  tools/trial-screens/make_trial_screens.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "UI", "Screen")

NAVY_DIM = [0.03, 0.06, 0.16, 0.62]
WHITE = "#FFFFFF"
SOFT_WHITE = [1, 1, 1, 0.78]
CYAN = "#40D6FF"
AMBER = "#FFC438"
TILE = [0.06, 0.1, 0.24, 0.85]
DIVIDER = [1, 0.796, 0, 0.45]


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def image(sprite, color=WHITE, sliced=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": "UI/Sprites/" + sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
        c["border"] = [sliced] * 4
    c.update(extra)
    return c


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def text_components(size, color=WHITE, key=None, group=None, align="MiddleCenter", lines=1, bold=True):
    comps = [{"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align,
              "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False}]
    if bold:
        comps[0]["fontStyle"] = "Bold"
    if key:
        comps.append({"type": "LocalizedLabel", "_key": key})
    fitted = {"type": "FittedText"}
    if group:
        fitted["_group"] = group
    if lines != 1:
        fitted["_maxLines"] = lines
    comps.append(fitted)
    return comps


def label(name, pos, size, font, **kw):
    anchor = kw.pop("anchor", (0.5, 0.5))
    return node(name, [rect(pos, size, anchor)] + text_components(font, **kw))


def shadowed_label(name, pos, size, font, shadow, **kw):
    """A label over its own darker copy a few units lower (the other screens' button type)."""
    key = kw.get("key")
    return [label(name + "Shadow", (pos[0], pos[1] - 8), size, font, color=shadow, key=key, group=kw.get("group")),
            label(name, pos, size, font, **kw)]


def button(name, pos, size, sprite, pressed, key, font, shadow, color=WHITE, border=64, label_key=True):
    comps = [rect(pos, size), image(sprite, color, sliced=border, raycast=True),
             {"type": "Button", "targetGraphic": {"ref": ".", "component": "Image"},
              "transition": "SpriteSwap" if pressed else "ColorTint",
              "colors": {"disabledColor": [0.75, 0.75, 0.75, 1]}}]
    if pressed:
        comps[2]["spriteState"] = {"pressedSprite": "UI/Sprites/" + pressed}
    if label_key:
        labels = shadowed_label("Label", (0, 8), (size[0] - 60, size[1] - 40), font, shadow, key=key, group=name)
    else:
        # Text set at run time: one label, so nothing is left showing an old text.
        labels = [label("Label", (0, 8), (size[0] - 60, size[1] - 40), font, group=name)]
    return node(name, comps, labels)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def fix_refs(tree, path=""):
    """Button target graphics point at their own object: fill in the path."""
    here = path + ("/" if path else "") + tree["name"] if path is not None else tree["name"]
    for c in tree.get("components", []):
        tg = c.get("targetGraphic")
        if tg is not None and tg["ref"] == "":
            tg["ref"] = here
    for child in tree.get("children", []):
        fix_refs(child, here)


def root(name, components, children):
    tree = {"name": name, "components": components, "children": children}
    for child in children:
        fix_refs(child, "")
    return tree


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, indent=2, ensure_ascii=False)
        f.write("\n")


def task_row():
    # A row of the task list: the mark on the left, the text beside it.
    mark = (-372, 0)
    return {"name": "TrialTaskRow", "components": [
        rect((0, 0), (820, 96)),
        {"type": "LayoutElement", "preferredHeight": 96, "preferredWidth": 820},
        {"type": "TrialTaskRow",
         "_text": ref("Text", "Text"), "_ring": ref("Ring", "Image"), "_fill": ref("Fill", "Image"),
         "_check": ref("Check", "Image"), "_cross": ref("Cross", "Image"), "_star": ref("Star", "Image")}],
        "children": [
            node("Ring", [rect(mark, (76, 76)), image("Ring", WHITE)], active=False),
            node("Fill", [rect(mark, (68, 68)), image("Disc", WHITE)]),
            node("Check", [rect(mark, (52, 52)), image("Check", WHITE)]),
            node("Cross", [rect(mark, (48, 48)), image("Cross", WHITE)], active=False),
            node("Star", [rect(mark, (72, 72)), image("StarWhite", WHITE)], active=False),
            label("Text", (52, 0), (700, 90), 40, align="MiddleLeft", group="task_rows", lines=2),
        ]}


def progress_cube():
    return {"name": "TrialProgressCube", "components": [
        rect((0, 0), (64, 64)), {"type": "LayoutElement", "preferredWidth": 64, "preferredHeight": 64},
        image("CubeOpen", WHITE)]}


def task_list(name, pos, size, at):
    return node(name, [
        rect(pos, size, pivot=(0.5, 1)),
        {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "TrialTaskList", "_rowTemplate": "UI/Screen/TrialTaskRow", "_bonusDivider": ref(at + "/" + name + "/BonusDivider")}],
        [node("BonusDivider", [rect((0, 0), (700, 20)),
                               {"type": "LayoutElement", "preferredHeight": 20, "preferredWidth": 700}],
              [node("Line", [rect((0, 0), (700, 4)), image("Rounded", DIVIDER, sliced=2)])], active=False)])


def briefing():
    window_path = "Window"
    header = node("Header", [rect((0, -10), (860, 300), (0.5, 1), pivot=(0.5, 1)),
                             image("Rounded", WHITE, sliced=40)], [
        node("Checker", [rect((-330, 40), (120, 120)), image("FinishFlag", [1, 1, 1, 0.9], preserveAspect=True)]),
        label("Trial", (50, 44), (600, 110), 72, group="briefing_trial"),
        label("Stage", (0, -86), (760, 70), 44, color=SOFT_WHITE),
    ])
    tasks_tile = node("TasksTile", [rect((0, -110), (840, 520)), image("Rounded", TILE, sliced=40)], [
        label("TasksLabel", (0, 210), (760, 70), 40, color=CYAN),
        task_list("Tasks", (0, 172), (820, 440), "Window/TasksTile"),
    ])
    window = node("Window", [rect((0, 40), (900, 1260)), image("Panel", WHITE, sliced=40)], [
        header,
        label("StageTitle", (0, 240), (820, 110), 64, color=AMBER, group="briefing_title", lines=2),
        tasks_tile,
        button("OkButton", (0, -505), (620, 210), "ButtonAmber", "ButtonAmberPressed", "trials.briefing.start",
               84, [0.62, 0.25, 0.02, 1]),
    ])
    return root("TrialBriefingScreen", [stretch(), {
        "type": "TrialBriefingScreen",
        "_header": ref(window_path + "/Header", "Image"),
        "_trial": ref(window_path + "/Header/Trial", "Text"),
        "_stage": ref(window_path + "/Header/Stage", "Text"),
        "_stageTitle": ref(window_path + "/StageTitle", "Text"),
        "_tasksTile": ref(window_path + "/TasksTile"),
        "_tasksLabel": ref(window_path + "/TasksTile/TasksLabel", "Text"),
        "_tasks": ref(window_path + "/TasksTile/Tasks", "TrialTaskList"),
        "_okButton": ref(window_path + "/OkButton", "Button"),
        "_window": ref(window_path, "RectTransform"),
        "_dim": ref("Dim", "Image"),
        "_dropHeight": 1500, "_showDuration": 0.55, "_showOvershoot": 1.2, "_hideDuration": 0.25}],
        [node("Dim", [rect((0, 0), (160, 160), (0, 0), (1, 1)), image("Rounded", NAVY_DIM, sliced=40, raycast=True)]),
         window])


def result():
    w = "Window"
    header = node("Header", [rect((0, -10), (860, 280), (0.5, 1), pivot=(0.5, 1)),
                             image("Rounded", WHITE, sliced=40)], [
        node("Checker", [rect((-330, 10), (130, 130)), image("FinishFlag", WHITE, preserveAspect=True)]),
        node("Cup", [rect((-330, 10), (160, 160)), image("Cup", WHITE, preserveAspect=True)], active=False),
        label("Caption", (50, 55), (640, 70), 44, color=SOFT_WHITE),
        label("Title", (50, -45), (640, 110), 72, group="result_title"),
    ])
    progress = node("Progress", [rect((0, 180), (840, 190)), image("Rounded", TILE, sliced=40)], [
        label("ProgressName", (-90, 50), (600, 64), 40, color=WHITE, align="MiddleLeft"),
        label("ProgressCount", (330, 50), (160, 64), 44, color=AMBER, align="MiddleRight"),
        node("Cubes", [rect((0, -36), (780, 80)),
                       {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "MiddleCenter",
                        "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False},
                       {"type": "TrialProgressCubes", "_cubeTemplate": "UI/Screen/TrialProgressCube",
                        "_passed": "UI/Sprites/CubePassed", "_open": "UI/Sprites/CubeOpen",
                        "_passedColor": [1, 0.796, 0, 1], "_openColor": [1, 1, 1, 0.55]}]),
        node("CubeHighlight", [rect((0, 0), (92, 92)), {"type": "LayoutElement", "ignoreLayout": True},
                               image("CubeFrame", WHITE)], active=False),
    ])
    hint = node("HintTile", [rect((0, 180), (840, 150)), image("Rounded", TILE, sliced=40)], [
        label("Hint", (0, 0), (780, 120), 44, color=AMBER, lines=2)], active=False)
    tasks = node("TasksTile", [rect((0, -160), (840, 440)), image("Rounded", TILE, sliced=40)], [
        label("TasksLabel", (0, 175), (780, 70), 40, color=CYAN),
        task_list("Tasks", (0, 135), (820, 380), "Window/TasksTile"),
    ])
    plate = lambda name, x: node(name, [rect((x, 0), (260, 180)), image("Rounded", [1, 0.796, 0, 0.22], sliced=40)], [
        node("Icon", [rect((0, 0), (130, 130)), image("Star", WHITE, preserveAspect=True)])])
    rewards = node("Rewards", [rect((0, -485), (840, 190)), {"type": "HorizontalLayoutGroup", "spacing": 40,
                    "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False},
                                {"type": "TrialResultRewards", "_trialPlate": ref(w + "/Rewards/TrialPlate"),
                                 "_trialIcon": ref(w + "/Rewards/TrialPlate/Icon", "Image"),
                                 "_bonusPlate": ref(w + "/Rewards/BonusPlate"),
                                 "_bonusIcon": ref(w + "/Rewards/BonusPlate/Icon", "Image")}],
                   [plate("TrialPlate", 0), plate("BonusPlate", 0)], active=False)
    secondary = node("SecondaryButtons", [rect((0, -760), (860, 160))], [
        button("RestartButton", (-215, 0), (400, 150), "Pill", None, "trials.result.restart", 56,
               [0.02, 0.3, 0.5, 1], color="#1E9BE8", border=31),
        button("MenuButton", (215, 0), (400, 150), "Pill", None, "trials.result.menu", 56,
               [0.1, 0.14, 0.3, 1], color="#3A4A7A", border=31),
    ])
    window = node("Window", [rect((0, 200), (900, 1180)), image("Panel", WHITE, sliced=40)], [
        header, progress, hint, tasks, rewards])
    action = button("ActionButton", (0, -520), (680, 210), "ButtonAmber", "ButtonAmberPressed", None, 80,
                    [0.62, 0.25, 0.02, 1], label_key=False)
    tree = root("TrialResultScreen", [stretch(), {
        "type": "TrialResultScreen",
        "_header": ref(w + "/Header", "Image"), "_checker": ref(w + "/Header/Checker"), "_cup": ref(w + "/Header/Cup"),
        "_caption": ref(w + "/Header/Caption", "Text"), "_title": ref(w + "/Header/Title", "Text"),
        "_progress": ref(w + "/Progress"), "_cubes": ref(w + "/Progress/Cubes", "TrialProgressCubes"),
        "_cubeHighlight": ref(w + "/Progress/CubeHighlight", "RectTransform"),
        "_progressName": ref(w + "/Progress/ProgressName", "Text"),
        "_progressCount": ref(w + "/Progress/ProgressCount", "Text"),
        "_hintTile": ref(w + "/HintTile"), "_hint": ref(w + "/HintTile/Hint", "Text"),
        "_tasksTile": ref(w + "/TasksTile"), "_tasksLabel": ref(w + "/TasksTile/TasksLabel", "Text"),
        "_tasks": ref(w + "/TasksTile/Tasks", "TrialTaskList"),
        "_rewards": ref(w + "/Rewards", "TrialResultRewards"),
        "_actionButton": ref("ActionButton", "Button"), "_actionLabel": ref("ActionButton/Label", "Text"),
        "_secondaryButtons": ref("SecondaryButtons"),
        "_restartButton": ref("SecondaryButtons/RestartButton", "Button"),
        "_menuButton": ref("SecondaryButtons/MenuButton", "Button"),
        "_completeColor": [0.984, 0.576, 0.094, 1], "_failedColor": [0.851, 0.188, 0.247, 1],
        "_titleSize": 72, "_completeTitleSize": 54}],
        [node("Dim", [rect((0, 0), (160, 160), (0, 0), (1, 1)), image("Rounded", NAVY_DIM, sliced=40, raycast=True)]),
         window, action, secondary])
    return tree


def task_card():
    # A card on the race HUD: the body moves and scales inside the card's
    # fixed slot, so the layout above never jumps.
    body = node("Body", [rect((0, 0), (620, 112)), {"type": "CanvasGroup"}], [
        node("Background", [stretch(), image("Rounded", [0.16, 0.18, 0.23, 0.92], sliced=40)]),
        node("Progress", [rect((-250, 0), (84, 84))], [
            node("Track", [rect((0, 0), (84, 84)), image("Ring", [1, 1, 1, 0.18])]),
            node("Ring", [rect((0, 0), (84, 84)), image("Ring", "#FFC438", imageType="Filled",
                                                         fillMethod="Radial360", fillOrigin=2, fillAmount=0)]),
        ]),
        node("Mark", [rect((-250, 0), (60, 60)), image("Check", WHITE)]),
        node("Cross", [rect((-250, 0), (56, 56)), image("Cross", WHITE)]),
        label("Text", (50, 0), (460, 96), 42, align="MiddleLeft", group="task_cards"),
    ])
    return {"name": "TrialTaskCard", "components": [
        rect((0, 0), (620, 112)), {"type": "LayoutElement", "preferredWidth": 620, "preferredHeight": 112},
        {"type": "TrialTaskCard", "_body": ref("Body", "RectTransform"), "_group": ref("Body", "CanvasGroup"),
         "_background": ref("Body/Background", "Image"), "_text": ref("Body/Text", "Text"),
         "_progress": ref("Body/Progress"), "_ring": ref("Body/Progress/Ring", "Image"),
         "_mark": ref("Body/Mark", "RectTransform"), "_cross": ref("Body/Cross", "RectTransform")}],
        "children": [body]}


def task_hud():
    # Under the score, clear of the countdown; cards stack downwards.
    return {"name": "TrialTaskHud", "components": [
        rect((0, 0), (0, 0), (0, 0), (1, 1)), {"type": "TrialTaskHud", "_cardsRoot": ref("Cards"),
                                               "_cardTemplate": "UI/HUD/TrialTaskCard"}],
        "children": [node("Cards", [
            rect((0, -420), (640, 600), (0.5, 1), pivot=(0.5, 1)),
            {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False}])]}


def trial_card():
    return {"name": "TrialCard", "components": [
        rect((0, 0), (820, 300)), {"type": "LayoutElement", "preferredWidth": 820, "preferredHeight": 300},
        image("Rounded", WHITE, sliced=40),
        {"type": "TrialCard", "_fill": ref("", "Image"), "_title": ref("Title", "Text"),
         "_progressRow": ref("ProgressRow"), "_progress": ref("ProgressRow/Count", "Text"),
         "_completeRow": ref("CompleteRow"), "_cubes": ref("Cubes", "TrialProgressCubes"),
         "_actionButton": ref("ActionButton", "Button"), "_actionLabel": ref("ActionButton/Label", "Text"),
         "_actionStage": ref("ActionStage", "Text")}],
        "children": [
            label("Title", (-120, 90), (520, 90), 56, align="MiddleLeft", group="trial_cards"),
            node("ProgressRow", [rect((300, 90), (160, 80))], [
                label("Count", (0, 0), (160, 80), 48, color=WHITE, align="MiddleRight")]),
            node("CompleteRow", [rect((330, 90), (100, 100)), image("Cup", WHITE, preserveAspect=True)],
                 active=False),
            node("Cubes", [rect((-160, -10), (440, 70)),
                           {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleLeft",
                            "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False},
                           {"type": "TrialProgressCubes", "_cubeTemplate": "UI/Screen/TrialProgressCube",
                            "_passed": "UI/Sprites/CubePassed", "_open": "UI/Sprites/CubeOpen",
                            "_passedColor": [1, 0.88, 0.35, 1], "_openColor": [1, 1, 1, 0.7]}]),
            button("ActionButton", (215, -60), (360, 124), "ButtonAmber", "ButtonAmberPressed", None, 44,
                   [0.62, 0.25, 0.02, 1], border=48, label_key=False),
            label("ActionStage", (-180, -95), (400, 60), 36, color=SOFT_WHITE, align="MiddleLeft"),
        ]}


def trials_screen():
    window = node("Window", [rect((0, -40), (900, 1560)), image("Panel", WHITE, sliced=40)], [
        *shadowed_label("Title", (0, 680), (700, 130), 96, [0.45, 0.16, 0.02, 0.85], color=AMBER,
                        key="trials.menu.title", group="trials_title"),
        node("CloseButton", [rect((380, 700), (110, 110)), image("Disc", [0.06, 0.1, 0.24, 1], raycast=True),
                             {"type": "Button", "targetGraphic": {"ref": ".", "component": "Image"},
                              "transition": "ColorTint"}],
             [node("Icon", [rect((0, 0), (52, 52)), image("Cross", WHITE)])]),
        node("Cards", [rect((0, 590), (840, 1380), pivot=(0.5, 1)),
                       {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                        "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False}]),
    ])
    return root("TrialsScreen", [stretch(), {"type": "TrialsScreen", "_cardsRoot": ref("Window/Cards"),
                                             "_cardTemplate": "UI/Screen/TrialCard",
                                             "_closeButton": ref("Window/CloseButton", "Button")}],
                [node("Dim", [rect((0, 0), (160, 160), (0, 0), (1, 1)),
                              image("Rounded", NAVY_DIM, sliced=40, raycast=True)]), window])


def trials_button():
    # Bottom left of the home screen, beside the play button's reach.
    return {"name": "TrialsButton", "components": [
        rect((170, 200), (260, 150), (0, 0)), {"type": "CanvasGroup"},
        {"type": "TrialsButton", "_button": ref("Button", "Button"), "_canvasGroup": ref("", "CanvasGroup"),
         "_hint": ref("Hint", "CanvasGroup"), "_hintText": ref("Hint/Text", "Text")}],
        "children": [
            node("Button", [rect((0, 0), (260, 150)), image("Pill", "#1E9BE8", sliced=31, raycast=True),
                            {"type": "Button", "targetGraphic": {"ref": "Button", "component": "Image"},
                             "transition": "ColorTint"}],
                 [node("Icon", [rect((-80, 0), (70, 70)), image("Cup", WHITE, preserveAspect=True)]),
                  label("Label", (30, 4), (150, 90), 40, key="trials.menu.title", group="trials_button")]),
            node("Hint", [rect((130, 150), (520, 100)), {"type": "CanvasGroup", "alpha": 0},
                          image("Rounded", [0.03, 0.06, 0.16, 0.9], sliced=40)],
                 [label("Text", (0, 0), (480, 90), 38, color=AMBER, group="trials_hint")]),
        ]}


def task_panel_row():
    body = node("Body", [rect((0, 0), (460, 96)), {"type": "CanvasGroup"}], [
        node("RingRoot", [rect((-190, 0), (72, 72))], [
            node("Track", [rect((0, 0), (72, 72)), image("Ring", [1, 1, 1, 0.2])]),
            node("Ring", [rect((0, 0), (72, 72)), image("Ring", WHITE, imageType="Filled",
                                                         fillMethod="Radial360", fillOrigin=2, fillAmount=0)]),
        ]),
        node("Disc", [rect((-190, 0), (64, 64)), image("Disc", WHITE)]),
        node("Mark", [rect((-190, 0), (44, 44)), image("Check", WHITE)]),
        node("Cross", [rect((-190, 0), (40, 40)), image("Cross", WHITE)]),
        label("Text", (40, 14), (360, 56), 36, align="MiddleLeft", group="task_panel"),
        label("Value", (40, -26), (360, 40), 30, color=SOFT_WHITE, align="MiddleLeft", bold=False),
    ])
    return {"name": "TrialTaskPanelRow", "components": [
        rect((0, 0), (460, 96)), {"type": "LayoutElement", "preferredWidth": 460, "preferredHeight": 96},
        {"type": "TrialTaskPanelRow", "_body": ref("Body", "RectTransform"), "_group": ref("Body", "CanvasGroup"),
         "_text": ref("Body/Text", "Text"), "_value": ref("Body/Value", "Text"), "_ringRoot": ref("Body/RingRoot"),
         "_ring": ref("Body/RingRoot/Ring", "Image"), "_disc": ref("Body/Disc", "Image"),
         "_mark": ref("Body/Mark", "RectTransform"), "_cross": ref("Body/Cross", "RectTransform")}],
        "children": [body]}


def task_panel():
    # The left side under the score, clear of the steering control.
    # The plate grows with its rows.
    body = node("Body", [rect((270, -420), (500, 120), (0, 1), pivot=(0.5, 1)), {"type": "CanvasGroup"},
                         image("Rounded", [0.06, 0.1, 0.24, 0.72], sliced=40),
                         {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperCenter",
                          "padding": {"left": 20, "right": 20, "top": 16, "bottom": 16},
                          "childControlWidth": False, "childControlHeight": False,
                          "childForceExpandWidth": False, "childForceExpandHeight": False},
                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    return {"name": "TrialTaskPanel", "components": [
        rect((0, 0), (0, 0), (0, 0), (1, 1)),
        {"type": "TrialTaskPanel", "_body": ref("Body", "RectTransform"), "_group": ref("Body", "CanvasGroup"),
         "_rowsRoot": ref("Body"), "_rowTemplate": "UI/HUD/TrialTaskPanelRow",
         "_hiddenOffset": [-480, 0], "_showDelay": 0, "_showDuration": 0.45, "_hideDuration": 0.35}],
        "children": [body]}


def main():
    write("TrialTaskRow", task_row())
    write("TrialProgressCube", progress_cube())
    write("TrialBriefingScreen", briefing())
    write("TrialResultScreen", result())
    write("TrialCard", trial_card())
    write("TrialsScreen", trials_screen())
    write("TrialsButton", trials_button())
    with open(os.path.join(OUT, "..", "HUD", "TrialTaskCard.json"), "w") as f:
        json.dump(task_card(), f, indent=2, ensure_ascii=False)
        f.write("\n")
    for name, tree in (("TrialTaskPanel", task_panel()), ("TrialTaskPanelRow", task_panel_row())):
        with open(os.path.join(OUT, "..", "HUD", name + ".json"), "w") as f:
            json.dump(tree, f, indent=2, ensure_ascii=False)
            f.write("\n")
    with open(os.path.join(OUT, "..", "HUD", "TrialTaskHud.json"), "w") as f:
        json.dump(task_hud(), f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
