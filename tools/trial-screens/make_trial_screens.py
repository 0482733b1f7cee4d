#!/usr/bin/env python3
"""Writes the trials screens' templates into data/UI/Screen as readable JSON:
the stage briefing, the stage result, the task row both lists share, the
progress cube, the trials window with its trial cards and stage cards and
the home screen's trials button. Layout units are the portrait canvas's (1080 x 1920); colours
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


def node(name, components, children=None, active=None, scale=None):
    n = {"name": name, "components": components}
    if scale is not None:
        n["transform"] = {"scale": [scale, scale, 1]}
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
    return [label(name + "Shadow", (pos[0], pos[1] - 8), size, font, color=shadow, key=key, group=kw.get("group"),
                  anchor=kw.get("anchor", (0.5, 0.5))),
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


def reward_view(name, pos, at):
    # A trial's reward car on its card: rays behind the picture while it can
    # be claimed, a tag plate under it, a green check once it is owned.
    here = at + "/" + name
    return node(name, [rect(pos, (250, 150)),
                       {"type": "TrialRewardView", "_icon": ref(here + "/Icon", "Image"), "_rays": ref(here + "/Rays"),
                        "_tagPlate": ref(here + "/Tag", "Image"), "_tagLabel": ref(here + "/Tag/Label", "Text"),
                        "_ownedMark": ref(here + "/Owned"),
                        "_rewardColor": [0.984, 0.576, 0.094, 1], "_ownedColor": [0, 0.667, 0, 1]}], [
        node("Rays", [rect((0, 14), (240, 240)), image("Rays", [1, 0.93, 0.55, 0.75])], active=False),
        node("Icon", [rect((0, 16), (250, 130)), image("Star", WHITE, preserveAspect=True)]),
        node("Tag", [rect((0, -54), (170, 46)), image("Pill", [0.984, 0.576, 0.094, 1], sliced=23)], [
            label("Label", (0, 2), (150, 40), 28, group="trial_reward_tags")]),
        node("Owned", [rect((-104, 44), (52, 52)), image("Disc", [0, 0.667, 0, 1])],
             [node("Check", [rect((0, 0), (32, 32)), image("Check", WHITE)])], active=False),
    ])


def trial_card():
    # Header, then the stage cards (unfolded), then the toggle strip, then
    # the action row; the card grows and shrinks with what it shows.
    header = node("Header", [rect((0, 0), (820, 230)), {"type": "LayoutElement", "preferredHeight": 230}], [
        label("Title", (-120, 60), (520, 90), 56, align="MiddleLeft", group="trial_cards"),
        node("ProgressRow", [rect((300, 60), (160, 80))], [
            label("Count", (0, 0), (160, 80), 48, color=WHITE, align="MiddleRight")]),
        node("CompleteRow", [rect((330, 60), (100, 100)), image("Cup", WHITE, preserveAspect=True)], active=False),
        node("Cubes", [rect((-160, -40), (440, 70)),
                       {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleLeft",
                        "childControlWidth": False, "childControlHeight": False,
                        "childForceExpandWidth": False, "childForceExpandHeight": False},
                       {"type": "TrialProgressCubes", "_cubeTemplate": "UI/Screen/TrialProgressCube",
                        "_passed": "UI/Sprites/CubePassed", "_open": "UI/Sprites/CubeOpen",
                        "_passedColor": [1, 0.88, 0.35, 1], "_openColor": [1, 1, 1, 0.7]}]),
        reward_view("Reward", (255, -38), "Header"),
    ])
    stages = node("StagesPanel", [
        rect((0, 0), (820, 0)),
        {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter",
         "padding": {"left": 20, "right": 20, "top": 0, "bottom": 12},
         "childControlWidth": False, "childControlHeight": True,
         "childForceExpandWidth": False, "childForceExpandHeight": False}], active=False)
    toggle = node("ToggleButton", [
        rect((0, 0), (780, 84)), {"type": "LayoutElement", "preferredHeight": 84},
        image("Rounded", [0.03, 0.06, 0.16, 0.24], sliced=40, raycast=True),
        {"type": "Button", "targetGraphic": {"ref": "ToggleButton", "component": "Image"}, "transition": "ColorTint"}], [
        label("Label", (-215, 0), (470, 70), 34, color=SOFT_WHITE, align="MiddleRight", group="trial_card_toggles"),
        node("Chevron", [rect((50, 0), (40, 40)), image("ArrowRight", SOFT_WHITE, preserveAspect=True)]),
    ])
    spacer = node("Spacer", [rect((0, 0), (820, 10)), {"type": "LayoutElement", "preferredHeight": 10}])
    # The whole row is the button (its plate takes the taps); the stage line
    # sits beside the plate and goes with it.
    action = node("ActionButton", [
        rect((0, 0), (820, 130)), {"type": "LayoutElement", "preferredHeight": 130},
        {"type": "Button", "targetGraphic": {"ref": "ActionButton/Plate", "component": "Image"},
         "transition": "SpriteSwap", "spriteState": {"pressedSprite": "UI/Sprites/ButtonAmberPressed"},
         "colors": {"disabledColor": [0.75, 0.75, 0.75, 1]}}], [
        label("Stage", (-180, 0), (400, 60), 38, color=SOFT_WHITE, align="MiddleLeft"),
        # Drawn at twice its size and shown at half, so the amber corners stay round.
        node("Plate", [rect((215, 0), (720, 248)), image("ButtonAmber", WHITE, sliced=64, raycast=True)], [
            label("Label", (0, 16), (600, 168), 88, group="ActionButton")], scale=0.5),
    ])
    return {"name": "TrialCard", "components": [
        rect((0, 0), (820, 330)),
        image("Rounded", WHITE, sliced=40),
        {"type": "VerticalLayoutGroup", "spacing": 0, "childAlignment": "UpperCenter",
         "padding": {"left": 0, "right": 0, "top": 0, "bottom": 22},
         "childControlWidth": False, "childControlHeight": True,
         "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "TrialCard", "_fill": ref("", "Image"), "_title": ref("Header/Title", "Text"),
         "_progressRow": ref("Header/ProgressRow"), "_progress": ref("Header/ProgressRow/Count", "Text"),
         "_completeRow": ref("Header/CompleteRow"), "_cubes": ref("Header/Cubes", "TrialProgressCubes"),
         "_reward": ref("Header/Reward", "TrialRewardView"),
         "_stagesPanel": ref("StagesPanel"), "_stagesRoot": ref("StagesPanel"),
         "_stageCardTemplate": "UI/Screen/TrialStageCard",
         "_toggleButton": ref("ToggleButton", "Button"), "_toggleLabel": ref("ToggleButton/Label", "Text"),
         "_chevron": ref("ToggleButton/Chevron", "RectTransform"), "_spacer": ref("Spacer"),
         "_actionButton": ref("ActionButton", "Button"), "_actionLabel": ref("ActionButton/Plate/Label", "Text"),
         "_actionStage": ref("ActionButton/Stage", "Text")}],
        "children": [header, stages, toggle, spacer, action]}


def stage_card():
    # One stage of an unfolded trial: badge, texts, bonus, and its button.
    info = node("Info", [rect((-15, 0), (400, 180)), {"type": "CanvasGroup"}], [
        label("StageLabel", (0, 56), (400, 44), 30, color=SOFT_WHITE, align="MiddleLeft", group="stage_card_labels"),
        label("Title", (0, 14), (400, 56), 40, align="MiddleLeft", group="stage_card_titles"),
        node("Bonus", [rect((0, -46), (400, 44))], [
            node("Star", [rect((-180, 0), (40, 40)), image("StarWhite", [0.49, 0.557, 0.608, 1])]),
            label("Label", (30, 0), (340, 44), 30, color=[0.49, 0.557, 0.608, 1], align="MiddleLeft",
                  group="stage_card_bonus"),
        ], active=False),
        node("BonusCar", [rect((0, -52), (400, 64))], [
            node("Rays", [rect((-140, 0), (150, 150)), image("Rays", [1, 0.93, 0.55, 0.7])], active=False),
            node("Icon", [rect((-140, 0), (150, 80)), image("IconCar", WHITE, preserveAspect=True)]),
            node("Owned", [rect((-86, 22), (32, 32)), image("Disc", [0, 0.667, 0, 1])],
                 [node("Check", [rect((0, 0), (20, 20)), image("Check", WHITE)])], active=False),
            label("Title", (80, 14), (300, 32), 28, color=AMBER, align="MiddleLeft", group="stage_card_bonus"),
            label("Text", (80, -16), (300, 30), 24, color=SOFT_WHITE, align="MiddleLeft", bold=False),
        ], active=False),
    ])
    badge = node("Badge", [rect((-300, 0), (112, 112)), image("LevelBlock", WHITE)], [
        node("Check", [rect((0, 4), (60, 60)), image("Check", WHITE)], active=False),
        label("Number", (0, 4), (100, 80), 54),
        node("Lock", [rect((0, 4), (58, 58)), image("LockIcon", [1, 1, 1, 0.8], preserveAspect=True)], active=False),
    ])
    # The amber button's corners need twice this size: drawn at full size, shown at half.
    start = node("StartButton", [rect((282, 0), (372, 224)), image("ButtonAmber", WHITE, sliced=64, raycast=True),
                                 {"type": "Button", "targetGraphic": {"ref": "StartButton", "component": "Image"},
                                  "transition": "SpriteSwap",
                                  "spriteState": {"pressedSprite": "UI/Sprites/ButtonAmberPressed"}}],
                 [label("Label", (0, 12), (320, 140), 72, key="trials.briefing.start")],
                 active=False, scale=0.5)
    replay = node("ReplayButton", [rect((280, 0), (190, 96)), image("Pill", "#1E9BE8", sliced=31, raycast=True),
                                   {"type": "Button", "targetGraphic": {"ref": "ReplayButton", "component": "Image"},
                                    "transition": "ColorTint"}],
                  [label("Label", (0, 2), (160, 70), 32, key="trials.stage_card.replay", group="stage_card_buttons")],
                  active=False)
    return {"name": "TrialStageCard", "components": [
        rect((0, 0), (780, 180)), {"type": "LayoutElement", "preferredWidth": 780, "preferredHeight": 180},
        image("Rounded", [0.03, 0.06, 0.16, 0.34], sliced=40),
        {"type": "TrialStageCard", "_badge": ref("Badge", "Image"),
         "_passedBadge": "UI/Sprites/LevelBlockDone", "_openBadge": "UI/Sprites/LevelBlock",
         "_check": ref("Badge/Check"), "_number": ref("Badge/Number", "Text"), "_lock": ref("Badge/Lock"),
         "_info": ref("Info", "CanvasGroup"), "_stageLabel": ref("Info/StageLabel", "Text"),
         "_title": ref("Info/Title", "Text"), "_bonus": ref("Info/Bonus"), "_bonusStar": ref("Info/Bonus/Star", "Image"),
         "_bonusLabel": ref("Info/Bonus/Label", "Text"),
         "_bonusOpenColor": [0.49, 0.557, 0.608, 1], "_bonusEarnedColor": [1, 0.796, 0, 1],
         "_bonusCar": ref("Info/BonusCar"), "_bonusCarTitle": ref("Info/BonusCar/Title", "Text"),
         "_bonusCarText": ref("Info/BonusCar/Text", "Text"), "_bonusCarIcon": ref("Info/BonusCar/Icon", "Image"),
         "_bonusCarRays": ref("Info/BonusCar/Rays"), "_bonusCarOwned": ref("Info/BonusCar/Owned"),
         "_frame": ref("Frame"), "_replayButton": ref("ReplayButton", "Button"),
         "_startButton": ref("StartButton", "Button")}],
        "children": [
            node("Frame", [rect((0, 0), (8, 8), (0, 0), (1, 1)), image("CellFrame", AMBER, sliced=16)], active=False),
            badge, info, start, replay]}


def trials_screen():
    # The window hangs from the top of the screen; its fitter keeps it inside
    # the safe area. The cards scroll inside it under the title.
    window = node("Window", [rect((0, -140), (900, 1600), (0.5, 1), pivot=(0.5, 1)), image("Panel", WHITE, sliced=40),
                             {"type": "TrialsWindowFitter", "_designHeight": 1600}], [
        *shadowed_label("Title", (0, -90), (700, 130), 96, [0.45, 0.16, 0.02, 0.85], color=AMBER,
                        key="trials.menu.title", group="trials_title", anchor=(0.5, 1)),
        node("CloseButton", [rect((380, -70), (110, 110), (0.5, 1)), image("Disc", [0.06, 0.1, 0.24, 1], raycast=True),
                             {"type": "Button", "targetGraphic": {"ref": ".", "component": "Image"},
                              "transition": "ColorTint"}],
             [node("Icon", [rect((0, 0), (52, 52)), image("Cross", WHITE)])]),
        node("Scroll", [rect((0, -40), (-30, -220), (0, 0), (1, 1), pivot=(0.5, 0.5)), {"type": "RectMask"},
                        image("Rounded", [1, 1, 1, 0.001], sliced=40, raycast=True),
                        {"type": "ScrollRect", "content": ref("Window/Scroll/Cards"), "horizontal": False,
                         "vertical": True, "movementType": "Elastic"}], [
            node("Cards", [rect((0, 0), (840, 0), (0.5, 1), pivot=(0.5, 1)),
                           {"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "UpperCenter",
                            "padding": {"left": 0, "right": 0, "top": 10, "bottom": 30},
                            "childControlWidth": False, "childControlHeight": True,
                            "childForceExpandWidth": False, "childForceExpandHeight": False},
                           {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
        ]),
    ])
    return root("TrialsScreen", [stretch(), {"type": "TrialsScreen", "_cardsRoot": ref("Window/Scroll/Cards"),
                                             "_cardTemplate": "UI/Screen/TrialCard",
                                             "_closeButton": ref("Window/CloseButton", "Button"),
                                             "_scroll": ref("Window/Scroll", "ScrollRect"),
                                             "_windowFitter": ref("Window", "TrialsWindowFitter")}],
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
    write("TrialStageCard", stage_card())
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
