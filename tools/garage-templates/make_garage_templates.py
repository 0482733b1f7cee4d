#!/usr/bin/env python3
"""Writes the garage's templates: the showroom "Shop/CarShop" (the podium
scene behind the garage), the garage screen "UI/Shop/CarShopScreen", the
car block "UI/Shop/CarModelBlock" and the gift screen "UI/Screen/GiftScreen", as the JSON object trees the asset loader
reads. Layout is in canvas units of the 1080 x 1920 portrait reference.

Run:  tools/garage-templates/make_garage_templates.py   (rewrites the four files)
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

NAVY = "#0E1A3A"
NAVY_LIGHT = "#1B2C5C"
CYAN = "#40D6FF"
WHITE = "#FFFFFF"
GOLD = "#FFC83A"
SHOWROOM_LAYER = 8


# --- object helpers -------------------------------------------------------------------

def obj(name, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, inset left, bottom, right, top."""
    left, bottom, right, top = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(bottom + top)]}


def image(sprite="UI/Sprites/Rounded", color=WHITE, sliced=True, border=40, raycast=False, preserve=False):
    i = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        i["imageType"] = "Sliced"
        i["border"] = [border] * 4
    if preserve:
        i["preserveAspect"] = True
    return i


def text(size=48, color=WHITE, align="MiddleCenter", bold=True, value=""):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    return t


def label(name, key, pos, size, font=48, color=WHITE, align="MiddleCenter", group=None, anchor=(0.5, 0.5)):
    comps = [rect(pos, size, anchor), text(font, color, align)]
    if key:
        comps.append({"type": "LocalizedLabel", "_key": key})
    comps.append({"type": "FittedText", "_group": group} if group else {"type": "FittedText"})
    return obj(name, comps)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def button(path, pressed=None):
    b = {"type": "Button", "targetGraphic": ref(path, "Image")}
    if pressed:
        b["transition"] = "SpriteSwap"
        b["spriteState"] = {"pressedSprite": pressed}
    return b


def amber_button(name, path, pos, size, anchor=(0.5, 0.5), extra=None, children=None):
    comps = [rect(pos, size, anchor), image("UI/Sprites/ButtonAmber", border=64, raycast=True),
             button(path, "UI/Sprites/ButtonAmberPressed")]
    return obj(name, comps + (extra or []), children)


def coin(name, pos, size=52):
    return obj(name, [rect(pos, (size, size)), image("UI/Sprites/Coin", sliced=False)])


# --- the showroom ------------------------------------------------------------------------------

def showroom():
    def model(name, shape, size, color, pos=(0, 0, 0), rot=(0, 0, 0), shader="Skyport/Lit", children=None):
        return obj(name, [{"type": "TrackModel", "Shape": shape, "Size": size, "Color": color,
                           "Material": "Showroom" + name, "Shader": shader}],
                   children, transform={"position": list(pos), "rotation": list(rot)}, layer=SHOWROOM_LAYER)

    podium = obj("Podium", [
        {"type": "PodiumRotator"},
        {"type": "CarPodium", "_carContainer": ref("Podium/CarContainer")},
    ], [
        model("Plinth", "Cylinder", [6.4, 0.34, 6.4], "#1C2B52"),
        model("Deck", "Cylinder", [6.0, 0.06, 6.0], "#2E4C8C", pos=(0, 0.34, 0)),
        model("Rim", "Cylinder", [6.5, 0.08, 6.5], "#40D6FF", pos=(0, 0.28, 0), shader="Skyport/Unlit"),
        obj("CarContainer", [], transform={"position": [0, 0.4, 0]}, layer=SHOWROOM_LAYER),
    ], transform={"position": [0, 0, 0], "rotation": [0, 0, 0]}, layer=SHOWROOM_LAYER)

    floor = model("Floor", "Cylinder", [40, 0.1, 40], "#101A36", pos=(0, -0.1, 0))
    ring_children = []
    for i, (radius, color) in enumerate([(9.0, "#1E3A78"), (13.0, "#172E63"), (17.0, "#13264F")]):
        ring_children.append(model("Ring%d" % i, "Cylinder", [radius * 2, 0.02, radius * 2], color,
                                   pos=(0, -0.04 + i * -0.005, 0), shader="Skyport/Unlit"))
    backdrop = model("Backdrop", "Box", [60, 26, 0.5], "#0B1530", pos=(0, -1, 14), shader="Skyport/Unlit")
    lights = []
    for i, x in enumerate((-7.5, -2.5, 2.5, 7.5)):
        lights.append(model("Lamp%d" % i, "Box", [2.6, 0.18, 0.18], "#BFEFFF", pos=(x, 7.5, 6), shader="Skyport/Unlit"))
    camera = obj("ShowroomCamera", [
        {"type": "ShowroomCamera", "FieldOfView": 34, "Depth": 5, "BackgroundColor": "#0B1530",
         "CullingLayer": SHOWROOM_LAYER},
    ], transform={"position": [0, 3.2, -18.5], "rotation": [13.2, 0, 0]}, layer=SHOWROOM_LAYER)
    fx = obj("PurchaseFx", [{"type": "CarPurchaseFx", "_purchaseClip": "Sound/Shop/Purchase"}], transform={"position": [0, 1.7, -1.2]}, layer=SHOWROOM_LAYER)
    return obj("CarShop", [
        {"type": "CarShop", "_purchaseFx": ref("PurchaseFx", "CarPurchaseFx"), "Podium": ref("Podium", "CarPodium")},
    ], [floor] + ring_children + [backdrop] + lights + [podium, fx, camera],
        transform={"position": [0, 400, 3000]}, layer=SHOWROOM_LAYER)


# --- the car block -------------------------------------------------------------------------------

def car_block():
    w, h = 380, 230
    return obj("CarModelBlock", [
        rect((0, 0), (w, h)),
        image("UI/Sprites/Rounded", "#22376E", border=40, raycast=True),
        button("", None),
        {"type": "CarModelBlock",
         "_carModelIcon": ref("Icon", "Image"), "_bottomLine": ref("BottomLine", "Image"),
         "_selectFrame": ref("SelectFrame"), "_priceRoot": ref("Price"),
         "_priceBackground": ref("Price", "Image"), "_priceText": ref("Price/Text", "Text"),
         "_coinIcon": ref("Price/Coin")},
    ], [
        obj("Glow", [rect((0, 30), (w - 40, h - 90)), image("UI/Sprites/Disc", "#3A5BA8", sliced=False)]),
        obj("Icon", [rect((0, 6), (210, 210)), image("UI/Sprites/Rounded", WHITE, sliced=False, preserve=True)]),
        obj("BottomLine", [rect((0, -h / 2 + 14), (w - 60, 12)), image("UI/Sprites/Bar", WHITE, border=6)]),
        obj("SelectFrame", [rect((0, 0), (w + 8, h + 8)), image("UI/Sprites/Frame", CYAN, border=44)]),
        obj("Price", [rect((-w / 2 + 100, h / 2 - 34), (180, 54)), image("UI/Sprites/Pill", WHITE, border=26)], [
            obj("Text", [rect((-16, 0), (120, 48)), text(34, WHITE, "MiddleRight"), {"type": "FittedText"}]),
            coin("Coin", (64, 0), 40),
        ]),
    ])


# --- the garage screen -------------------------------------------------------------------------------

TABS = [("Cars", "garage.tab.cars", "UI/Sprites/IconCar"),
        ("Gifts", "garage.tab.gifts", "UI/Sprites/IconGift"),
        ("Customization", "garage.tab.parts", "UI/Sprites/IconWrench"),
        ("Paint", "garage.tab.paint", "UI/Sprites/IconPaint")]
PANEL_HEIGHT = 1040
TAB_ROW = 130
CONTENT_HEIGHT = PANEL_HEIGHT - TAB_ROW - 30


def tab_button(index, tab_id, key, icon):
    path = "Panel/Tabs/%s" % tab_id
    x = -390 + index * 260
    return obj(tab_id, [
        rect((x, 0), (248, 112)),
        image("UI/Sprites/TabActive" if index == 0 else "UI/Sprites/TabDefault", border=36, raycast=True),
        button(path),
        {"type": "TabButton", "_id": tab_id, "_content": ref("Panel/Contents/" + tab_id),
         "_icon": ref(path + "/Icon", "Image"), "_background": ref(path, "Image"),
         "_activeStateSprite": "UI/Sprites/TabActive", "_defaultStateSprite": "UI/Sprites/TabDefault"},
    ], [
        obj("Icon", [rect((-72, 0), (64, 64)), image(icon, sliced=False)]),
        label("Label", key, (30, 0), (150, 60), 34, group="tabs"),
    ])


def cars_content():
    base = "Panel/Contents/Cars"
    pages = obj("Pages", [
        rect((0, 80), (800, 600)),
        {"type": "RectMask"},
        {"type": "ModelPages", "_container": ref(base + "/Pages/Container"),
         "_indicator": ref(base + "/Indicator", "PageIndicator"),
         "_previousButton": ref(base + "/Previous", "PageListButton"),
         "_nextButton": ref(base + "/Next", "PageListButton")},
    ], [obj("Container", [rect((0, 0), (800, 600))])])

    def arrow(name, x, sprite):
        return obj(name, [rect((x, 80), (92, 140)), image(sprite, WHITE, sliced=False, raycast=True),
                          button(base + "/" + name), {"type": "PageListButton"}])

    buy = amber_button("BuyButton", base + "/BuyButton", (190, -330), (470, 140),
                       extra=[{"type": "BuyButton", "_priceLabel": ref(base + "/BuyButton/Label", "Text"),
                               "_coinsIcon": ref(base + "/BuyButton/Coin")}],
                       children=[obj("Label", [rect((-30, 8), (330, 100)), text(52, WHITE),
                                               {"type": "FittedText", "_group": "buy"}]),
                                 coin("Coin", (165, 8), 60)])
    coins = obj("GetCoinsButton", [
        rect((-255, -330), (360, 140)), image("UI/Sprites/ButtonGreen", border=64, raycast=True),
        button(base + "/GetCoinsButton", "UI/Sprites/ButtonGreenPressed"),
        {"type": "GetCoinsButton", "_rewardLabel": ref(base + "/GetCoinsButton/Label", "Text")},
    ], [
        obj("Video", [rect((-118, 8), (64, 64)), image("UI/Sprites/IconVideo", sliced=False)]),
        obj("Label", [rect((36, 8), (230, 100)), text(40, WHITE), {"type": "FittedText", "_group": "buy"}]),
    ])
    indicator = obj("Indicator", [rect((0, -252), (400, 40)),
                                  {"type": "PageIndicator", "_dotSprite": "UI/Sprites/Disc", "_dotSize": 22}])
    return obj("Cars", [
        stretch(),
        {"type": "ShopCarList", "_modelBlockPrefab": "UI/Shop/CarModelBlock",
         "_modelPages": ref(base + "/Pages", "ModelPages"), "_shopHeader": ref("Header", "ShopHeader"),
         "_buyButton": ref(base + "/BuyButton", "BuyButton"),
         "_getCoinsButton": ref(base + "/GetCoinsButton", "GetCoinsButton")},
    ], [pages, arrow("Previous", -460, "UI/Sprites/ArrowLeft"), arrow("Next", 460, "UI/Sprites/ArrowRight"),
        indicator, buy, coins])


def paint_content():
    base = "Panel/Contents/Paint"

    def mode(name, key, x, mode_type):
        path = base + "/Modes/" + name
        return obj(name, [
            rect((x, 0), (330, 96)), image("UI/Sprites/Rounded", "#1F2124", border=40, raycast=True),
            button(path),
            {"type": "PaintModeButton", "ModeType": mode_type, "_background": ref(path, "Image")},
        ], [label("Label", key, (0, 0), (290, 80), 40, group="paintmode")])

    def picker(name, y, grid, cell, title_key):
        path = base + "/" + name
        w, h = grid[0] * cell[0], grid[1] * cell[1]
        return obj(name, [
            rect((0, y), (w, h)),
            {"type": "ColorPicker", "_paletteImage": ref(path + "/Image", "Image"),
             "_frame": ref(path + "/Image/Frame", "Image"), "_gridSize": list(grid), "_cellSize": list(cell)},
        ], [
            label("Title", title_key, (-w / 2 + 200, h / 2 + 34), (400, 50), 34, color="#9FB6E8",
                  align="MiddleLeft", group="painttitle"),
            obj("Image", [rect((-w / 2, -h / 2), (w, h), pivot=(0, 0)),
                          image("UI/Sprites/Rounded", WHITE, sliced=False, raycast=True)], [
                obj("Frame", [rect((0, 0), cell, anchor=(0, 0)), image("UI/Sprites/CellFrame", WHITE, border=12)]),
            ]),
        ])

    unlock_path = base + "/Unlocker/UnlockButton"
    unlocker = obj("Unlocker", [
        rect((0, -150), (832, 320)),
        {"type": "CustomPaintUnlocker", "_customPicker": ref(base + "/Custom", "ColorPicker"),
         "_unlockButton": ref(unlock_path, "GarageButton"), "_unlockLabel": ref(unlock_path + "/Label", "Text")},
    ], [
        obj("Lock", [rect((0, 70), (84, 84)), image("UI/Sprites/IconLock", sliced=False)]),
        amber_button("UnlockButton", unlock_path, (0, -60), (480, 130), extra=[{"type": "GarageButton"}],
                     children=[obj("Label", [rect((-28, 8), (330, 96)), text(46, WHITE),
                                             {"type": "FittedText", "_group": "unlock"}]),
                               coin("Coin", (170, 8), 56)]),
    ])
    return obj("Paint", [
        stretch(),
        {"type": "PaintWindow", "_defaultPaint": ref(base + "/Default", "ColorPicker"),
         "_customPaint": ref(base + "/Custom", "ColorPicker"),
         "_paintUnlocker": ref(base + "/Unlocker", "CustomPaintUnlocker"),
         "_bodyModeButton": ref(base + "/Modes/Body", "PaintModeButton"),
         "_rimsModeButton": ref(base + "/Modes/Rims", "PaintModeButton")},
    ], [
        obj("Modes", [rect((0, 330), (700, 100))], [mode("Body", "garage.paint.body", -175, "Body"),
                                                     mode("Rims", "garage.paint.rims", 175, "Rims")]),
        picker("Default", 160, (13, 1), (64, 64), "garage.paint.colors"),
        picker("Custom", -150, (8, 5), (104, 64), "garage.paint.custom"),
        unlocker,
    ], active=False)


def part_item():
    w = h = 170
    return obj("PartItem", [
        rect((0, 0), (w, h)), image("UI/Sprites/Rounded", "#22376E", border=40, raycast=True), button(""),
        {"type": "PartItem", "_icon": ref("Icon", "Image"), "_frame": ref("Frame"), "_priceRoot": ref("Price"),
         "_priceBackground": ref("Price", "Image"), "_priceText": ref("Price/Text", "Text"),
         "_bottomLine": ref("BottomLine", "Image")},
    ], [
        obj("Icon", [rect((0, 14), (118, 118)), image("UI/Sprites/IconRim", WHITE, sliced=False, preserve=True)]),
        obj("BottomLine", [rect((0, -h / 2 + 12), (w - 40, 10)), image("UI/Sprites/Bar", WHITE, border=5)]),
        obj("Frame", [rect((0, 0), (w + 8, h + 8)), image("UI/Sprites/Frame", CYAN, border=44)]),
        obj("Price", [rect((0, -h / 2 + 24), (146, 44)), image("UI/Sprites/Pill", WHITE, border=22)], [
            obj("Text", [rect((-14, 0), (100, 40)), text(28, WHITE, "MiddleRight"), {"type": "FittedText"}]),
            coin("Coin", (52, 0), 32),
        ]),
    ])


def body_kit_item():
    w, h = 230, 200
    return obj("BodyKitItem", [
        rect((0, 0), (w, h)), image("UI/Sprites/Rounded", "#22376E", border=40, raycast=True), button(""),
        {"type": "BodyKitItem", "_frame": ref("Frame"), "_bodyIcon": ref("Icon", "Image"),
         "_challengeProgress": ref("Progress"), "_progressFill": ref("Progress/Fill", "Image"),
         "_scoresLabel": ref("Progress/Label", "Text"), "_lockIcon": ref("Lock")},
    ], [
        obj("Icon", [rect((0, 20), (180, 150)), image("UI/Sprites/Rounded", WHITE, sliced=False, preserve=True)]),
        obj("Lock", [rect((w / 2 - 30, h / 2 - 30), (40, 40)), image("UI/Sprites/IconLock", "#FFC83A", sliced=False)]),
        obj("Progress", [rect((0, -h / 2 + 30), (w - 24, 40))], [
            obj("Back", [rect((0, 0), (w - 24, 36)), image("UI/Sprites/Bar", "#0A1330", border=12)]),
            obj("Fill", [rect((0, 0), (w - 32, 28)),
                         dict(image("UI/Sprites/BarFill", "#40D6FF", sliced=False), imageType="Filled",
                              fillMethod="Horizontal", fillOrigin=0, fillAmount=0.0)]),
            obj("Label", [rect((0, 1), (w - 36, 34)), text(24, WHITE), {"type": "FittedText"}]),
        ]),
        obj("Frame", [rect((0, 0), (w + 8, h + 8)), image("UI/Sprites/Frame", CYAN, border=44)]),
    ])


def parts_group(base, name, kind, y, title_key, item_prefab, spacing, height, fallback, buy=True):
    path = base + "/" + name
    row_path = path + "/Row"
    comps = [rect((0, y), (1040, height + 70))]
    group = {"type": kind, "_row": ref(row_path, "PartsRow")}
    if buy:
        group["_buyButton"] = ref(path + "/BuyButton", "BuyButton")
    if kind == "SpoilersGroup":
        group["_noSpoilerIcon"] = "UI/Sprites/IconNoSpoiler"
    comps.append(group)
    children = [
        label("Title", title_key, (-300, height / 2 + 6), (420, 50), 34, color="#9FB6E8", align="MiddleLeft",
              group="partstitle"),
        obj("Row", [rect((0, -22), (1000, height)), {"type": "RectMask"},
                    image("UI/Sprites/Rounded", "#0A13304D", border=30, raycast=True),
                    {"type": "ScrollRect", "content": ref(row_path + "/Content"), "horizontal": True,
                     "vertical": False, "movementType": "Clamped"},
                    {"type": "PartsRow", "_itemPrefab": item_prefab, "_content": ref(row_path + "/Content"),
                     "_spacing": spacing, "_fallbackIcon": fallback}],
            [obj("Content", [rect((0, 0), (10, height))])]),
    ]
    if buy:
        children.append(amber_button("BuyButton", path + "/BuyButton", (330, height / 2 + 6), (320, 84),
                                     extra=[{"type": "BuyButton", "_priceLabel": ref(path + "/BuyButton/Label", "Text"),
                                             "_coinsIcon": ref(path + "/BuyButton/Coin")}],
                                     children=[obj("Label", [rect((-24, 4), (220, 64)), text(36, WHITE),
                                                             {"type": "FittedText", "_group": "partsbuy"}]),
                                               coin("Coin", (118, 4), 44)]))
    return obj(name, comps, children)


def customization_content():
    base = "Panel/Contents/Customization"
    return obj("Customization", [
        stretch(),
        {"type": "CustomizationWindow", "_bodyKits": ref(base + "/BodyKits", "BodyKitGroup"),
         "_rims": ref(base + "/Rims", "RimsGroup"), "_spoilers": ref(base + "/Spoilers", "SpoilersGroup")},
    ], [
        parts_group(base, "BodyKits", "BodyKitGroup", 300, "garage.parts.bodykits", "UI/Shop/BodyKitItem", 250, 210,
                    "UI/Sprites/IconCar", buy=False),
        parts_group(base, "Rims", "RimsGroup", 15, "garage.parts.rims", "UI/Shop/PartItem", 190, 180,
                    "UI/Sprites/IconRim"),
        parts_group(base, "Spoilers", "SpoilersGroup", -265, "garage.parts.spoilers", "UI/Shop/PartItem", 190, 180,
                    "UI/Sprites/IconSpoiler"),
    ], active=False)


def gift_block():
    w, h = 380, 230
    return obj("GiftBlock", [
        rect((0, 0), (w, h)),
        image("UI/Sprites/Rounded", "#22376E", border=40, raycast=True),
        button("", None),
        {"type": "GiftBlock",
         "_carModelIcon": ref("Icon", "Image"), "_levelBackground": ref("Level", "Image"),
         "_bottomLine": ref("BottomLine", "Image"), "_levelLabel": ref("Level/Text", "Text"),
         "_levelBadge": ref("Level"), "_selectFrame": ref("SelectFrame"), "_overlay": ref("Overlay"),
         "_lockIcon": ref("Overlay/Lock"), "_videoIcon": ref("Overlay/Video")},
    ], [
        obj("Glow", [rect((0, 30), (w - 40, h - 90)), image("UI/Sprites/Disc", "#3A5BA8", sliced=False)]),
        obj("Icon", [rect((0, 6), (210, 210)), image("UI/Sprites/Rounded", WHITE, sliced=False, preserve=True)]),
        obj("BottomLine", [rect((0, -h / 2 + 14), (w - 60, 12)), image("UI/Sprites/Bar", WHITE, border=6)]),
        obj("Overlay", [rect((0, 0), (w, h)), image("UI/Sprites/Rounded", "#0A133066", border=40)], [
            obj("Lock", [rect((w / 2 - 44, h / 2 - 44), (56, 56)), image("UI/Sprites/IconLock", GOLD, sliced=False)]),
            obj("Video", [rect((0, 0), (110, 110)), image("UI/Sprites/IconVideo", WHITE, sliced=False)]),
        ]),
        obj("Level", [rect((-w / 2 + 110, h / 2 - 34), (200, 54)), image("UI/Sprites/Pill", WHITE, border=26)], [
            obj("Text", [rect((0, 0), (180, 48)), text(30, WHITE), {"type": "FittedText"}]),
        ]),
        obj("SelectFrame", [rect((0, 0), (w + 8, h + 8)), image("UI/Sprites/Frame", CYAN, border=44)]),
    ])


def gifts_content():
    base = "Panel/Contents/Gifts"
    pages = obj("Pages", [
        rect((0, 80), (800, 600)),
        {"type": "RectMask"},
        {"type": "ModelPages", "_container": ref(base + "/Pages/Container"),
         "_indicator": ref(base + "/Indicator", "PageIndicator"),
         "_previousButton": ref(base + "/Previous", "PageListButton"),
         "_nextButton": ref(base + "/Next", "PageListButton")},
    ], [obj("Container", [rect((0, 0), (800, 600))])])

    def arrow(name, x, sprite):
        return obj(name, [rect((x, 80), (92, 140)), image(sprite, WHITE, sliced=False, raycast=True),
                          button(base + "/" + name), {"type": "PageListButton"}])

    indicator = obj("Indicator", [rect((0, -252), (400, 40)),
                                  {"type": "PageIndicator", "_dotSprite": "UI/Sprites/Disc", "_dotSize": 22}])
    hint = label("Hint", "garage.gifts.hint", (0, -330), (900, 100), 36, color="#9FB6E8", group="gifthint")
    return obj("Gifts", [
        stretch(),
        {"type": "GiftsList", "_giftBlockPrefab": "UI/Shop/GiftBlock",
         "_modelPages": ref(base + "/Pages", "ModelPages"), "_shopHeader": ref("Header", "ShopHeader")},
    ], [pages, arrow("Previous", -460, "UI/Sprites/ArrowLeft"), arrow("Next", 460, "UI/Sprites/ArrowRight"),
        indicator, hint], active=False)


def screen():
    tabs = obj("Tabs", [rect((0, PANEL_HEIGHT / 2 - TAB_ROW / 2 - 12), (1060, TAB_ROW)),
                        {"type": "MenuTabs"}, {"type": "TabsAvailabilityState"}],
               [tab_button(i, *t) for i, t in enumerate(TABS)])
    contents = obj("Contents", [rect((0, -TAB_ROW / 2 - 10), (1080, CONTENT_HEIGHT))], [
        cars_content(),
        gifts_content(),
        customization_content(),
        paint_content(),
    ])
    panel = obj("Panel", [rect((0, PANEL_HEIGHT / 2), (1080, PANEL_HEIGHT), anchor=(0.5, 0)),
                          image("UI/Sprites/Sheet", NAVY, border=60)], [tabs, contents])
    top = obj("TopBar", [rect((0, -100), (1080, 200), anchor=(0.5, 1))], [
        obj("Shade", [rect((0, -20), (1080, 280)), image("UI/Sprites/FadeDown", "#050B1E", sliced=False)]),
        obj("CloseShopButton", [rect((-440, 0), (124, 124)), image("UI/Sprites/Rounded", "#1B2C5C", raycast=True),
                                button("TopBar/CloseShopButton"), {"type": "CloseShopButton"}],
            [obj("Icon", [rect((0, 0), (64, 64)), image("UI/Sprites/IconClose", sliced=False)])]),
        label("Title", "garage.title", (0, 0), (560, 110), 80, group="title"),
        obj("Coins", [rect((370, 0), (300, 100)), image("UI/Sprites/Pill", "#1B2C5CE6", border=48)], [
            coin("Coin", (-105, 0), 64),
            obj("Label", [rect((30, 0), (190, 80)), text(50, WHITE, "MiddleRight"), {"type": "FittedText"}]),
        ]),
    ])
    header = obj("Header", [rect((0, -300), (520, 92), anchor=(0.5, 1)), image("UI/Sprites/Pill", "#16A703", border=46),
                            {"type": "ShopHeader", "_background": ref("Header", "Image"),
                             "_categoryLabel": ref("Header/Label", "Text")}],
                 [obj("Label", [rect((0, 2), (460, 80)), text(48, WHITE), {"type": "FittedText"}])])
    podium_input = obj("PodiumInput", [stretch((0, PANEL_HEIGHT, 0, 360)), image("UI/Sprites/Rounded", "#00000000",
                                                                               sliced=False, raycast=True),
                                       {"type": "PodiumInputHandler"}])
    return obj("CarShopScreen", [
        stretch(),
        {"type": "CarShopScreen", "CloseShopButton": ref("TopBar/CloseShopButton", "CloseShopButton"),
         "_menuTabs": ref("Panel/Tabs", "MenuTabs"), "_menuTabsState": ref("Panel/Tabs", "TabsAvailabilityState"),
         "_carList": ref("Panel/Contents/Cars", "ShopCarList"),
         "_paintWindow": ref("Panel/Contents/Paint", "PaintWindow"),
         "_giftsList": ref("Panel/Contents/Gifts", "GiftsList"),
         "_customizationWindow": ref("Panel/Contents/Customization", "CustomizationWindow"),
         "_coinsLabel": ref("TopBar/Coins/Label", "Text"),
         "_podiumInput": ref("PodiumInput", "PodiumInputHandler")},
    ], [podium_input, top, header, panel])


# --- the gift screen ------------------------------------------------------------------------------

def gift_screen():
    card = "Content/Card"
    bar = obj("ProgressBar", [rect((0, -250), (720, 70)),
                              {"type": "GiftProgressBar", "_progressImage": ref(card + "/ProgressBar/Fill", "Image"),
                               "_percentText": ref(card + "/ProgressBar/Percent", "Text")}], [
        obj("Back", [rect((0, 0), (720, 70)), image("UI/Sprites/Bar", "#0A1330", border=16)]),
        obj("Fill", [rect((0, 0), (708, 58)),
                     dict(image("UI/Sprites/BarFill", GOLD, sliced=False), imageType="Filled",
                          fillMethod="Horizontal", fillOrigin=0, fillAmount=0.0)]),
        obj("Percent", [rect((0, 2), (300, 64)), text(44, WHITE), {"type": "FittedText"}]),
    ])
    extra_path = card + "/ExtraProgressButton"
    extra = obj("ExtraProgressButton", [
        rect((0, -420), (420, 150)), image("UI/Sprites/ButtonGreen", border=64, raycast=True),
        button(extra_path, "UI/Sprites/ButtonGreenPressed"), {"type": "RewardedVideoButton"},
    ], [
        obj("Video", [rect((-130, 8), (72, 72)), image("UI/Sprites/IconVideo", sliced=False)]),
        obj("Label", [rect((40, 8), (260, 110)), text(56, WHITE), {"type": "FittedText", "_group": "giftoffer"}]),
    ])
    claim_path = card + "/ClaimGiftButton"
    claim = amber_button("ClaimGiftButton", claim_path, (0, -300), (560, 170), extra=[{"type": "RewardedVideoButton"}],
                         children=[obj("Video", [rect((-190, 10), (80, 80)), image("UI/Sprites/IconVideo",
                                                                                        sliced=False)]),
                                   label("Label", "gift.claim", (40, 10), (360, 120), 64, group="giftoffer")])
    back_path = card + "/BackToMenuButton"
    back = obj("BackToMenuButton", [
        rect((0, -640), (520, 110)), image("UI/Sprites/Rounded", "#00000000", sliced=False, raycast=True),
        button(back_path), {"type": "CanvasGroup"},
        {"type": "BackToMenuButton", "_label": ref(back_path + "/Label", "LocalizedLabel"),
         "_group": ref(back_path, "CanvasGroup")},
    ], [label("Label", "gift.no_thanks", (0, 0), (500, 100), 46, color="#C9D6F5", group="giftback")])
    content = obj("Content", [stretch(), {"type": "CanvasGroup"}], [
        obj("Dim", [stretch((-80, -80, -80, -80)), image("UI/Sprites/Rounded", "#050B1ED9", raycast=True)]),
        obj("Card", [rect((0, 40), (920, 1240)), image("UI/Sprites/Panel", WHITE, border=40)], [
            label("Title", "gift.title", (0, 540), (820, 110), 76, group="gifttitle"),
            obj("Header", [rect((0, 420), (620, 100)), image("UI/Sprites/Pill", "#7B2FF7", border=50)],
                [obj("Label", [rect((0, 2), (560, 86)), text(52, WHITE), {"type": "FittedText"}])]),
            obj("Rays", [rect((0, 90), (820, 820)), image("UI/Sprites/Rays", "#FFE08A80", sliced=False)]),
            obj("Glow", [rect((0, 90), (560, 560)), image("UI/Sprites/Disc", "#3A5BA8", sliced=False)]),
            obj("CarIcon", [rect((0, 90), (560, 560)), image("UI/Sprites/Rounded", WHITE, sliced=False,
                                                               preserve=True)]),
            bar, extra, claim, back,
        ]),
    ])
    return obj("GiftScreen", [
        stretch(),
        {"type": "GiftScreen", "_group": ref("Content", "CanvasGroup"),
         "_carCategoryText": ref(card + "/Header/Label", "Text"),
         "_headerBackground": ref(card + "/Header", "Image"), "_carIcon": ref(card + "/CarIcon", "Image"),
         "_progressBar": ref(card + "/ProgressBar", "GiftProgressBar"),
         "_backToMenuButton": ref(back_path, "BackToMenuButton"),
         "_extraProgressButton": ref(extra_path, "RewardedVideoButton"),
         "_extraProgressText": ref(extra_path + "/Label", "Text"),
         "_claimGiftButton": ref(claim_path, "RewardedVideoButton"), "_raysFx": ref(card + "/Rays")},
    ], [content])


def write(path, tree):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    write("Shop/CarShop", showroom())
    write("UI/Shop/CarModelBlock", car_block())
    write("UI/Shop/CarShopScreen", screen())
    write("UI/Screen/GiftScreen", gift_screen())
    write("UI/Shop/PartItem", part_item())
    write("UI/Shop/GiftBlock", gift_block())
    write("UI/Shop/BodyKitItem", body_kit_item())


if __name__ == "__main__":
    main()
