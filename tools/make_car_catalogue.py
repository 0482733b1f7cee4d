#!/usr/bin/env python3
"""Writes the car catalogue's authored records under data/StaticData:

  CarModels/NN-<Model>.json   one record per car model (43)
  Shop/ShopStaticData.json    the rims and spoilers sold in the garage
  CarColorData.json           the named paints and the custom palette
  Gifts/Default.json          the gift meter's cars

The tables below are the content; the script only spells them out. Run it
from the repository root after editing them and commit what it writes:

  python3 tools/make_car_catalogue.py
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STATIC = os.path.join(ROOT, "data", "StaticData")

# ---- the named paints -----------------------------------------------------------
# CarColorId name -> colour (#RRGGBB)
PAINTS = [
    ("Red", "#D32F2F"),
    ("Orange", "#F57C00"),
    ("Yellow", "#FBC02D"),
    ("Green", "#388E3C"),
    ("Teal", "#00897B"),
    ("LightBlue", "#4FC3F7"),
    ("Blue", "#1E5BD8"),
    ("Purple", "#7B1FA2"),
    ("Magenta", "#D81B60"),
    ("Pink", "#F48FB1"),
    ("Black", "#1B1B1E"),
    ("Gray", "#8A8F98"),
    ("White", "#F2F2F2"),
]
PAINT_VALUES = dict(PAINTS)

# The custom palette: 8 hues by 5 rows, row 0 a grey ramp, the rows below ever
# more saturated and darker.
PALETTE_GRID = (8, 5)
SATURATION = ((0.0, 0.35), (1.0, 1.0))
DARKNESS = ((0.0, 1.0), (1.0, 0.55))

# ---- the car models ---------------------------------------------------------------
# Stock spoilers that belong to one model family.
STOCK_SPOILER = {
    "Corsair": "StockCorsair", "Corsair69": "StockCorsair", "Kestrel86": "StockKestrel86",
    "Sylph15": "StockSylph15", "Touring30": "StockTouring", "Touring4": "StockTouring",
    "Brawler": "StockBrawler", "Hatch2": "StockHatch2", "Shogun34": "StockShogun34",
    "Shogun35": "StockShogun35", "Stallion15": "StockStallion15", "Highland": "StockHighland",
    "Rotor7": "StockRotor7", "Zenith": "StockZenith", "Zeta350": "StockZeta350",
    "Roadster": "StockRoadster", "Heritage9": "StockHeritage9", "Tourer": "StockTourer",
    "ShogunTrack": "StockShogunTrack", "Arrow7": "StockArrow7", "Legend1": "StockLegend1",
    "Flatfour": "StockFlatfour", "Sylph13": "StockSylph13",
}
# Models that leave the factory with their wing fitted.
WINGED = {"Shogun34", "Sylph15", "Rotor7", "ShogunTrack", "Zenith", "Legend1", "Sylph13"}
# Models that carry no spoiler at all.
NO_SPOILER = {"MotoCustom", "MotoSport", "MotoCyber", "Truck0", "Van"}
BIKES = {"MotoCustom", "MotoSport", "MotoCyber"}

U, R, E, L = "Uncommon", "Rare", "Epic", "Legendary"

# id, model, display name, engine sound, category, obtain kind, price, paint, default rims
MODELS = [
    (0, "StallionOld", "Roanmark Classic", "V8Classic", U, "CoinsPrice", 4500, "Teal", "StallionOld"),
    (1, "Corsair", "Stormwright", "V8ModernCharger", E, "CoinsPrice", 16000, "Black", "Corsair"),
    (2, "Kestrel86", "Kazeriku", "I4Japan", U, "CoinsPrice", 2500, "White", "Kestrel86"),
    (3, "Brawler", "Ironjaw", "V8ClassicCharger", R, "CoinsPrice", 12000, "Orange", "Brawler"),
    (4, "Vento458", "Vespertina", "V8Italian", L, "CoinsPrice", 45000, "Red", "Vento458"),
    (5, "Hatch2", "Zipwell", "I4German", U, "CoinsPrice", 1500, "LightBlue", "Hatch2"),
    (6, "Tempest", "Squallrunner", "I6Turbo", E, "CoinsPrice", 24000, "Blue", "Tempest"),
    (7, "Touring30", "Kursmeister", "I6German", R, "CoinsPrice", 7000, "Gray", "Touring30"),
    (8, "Touring4", "Kursmeister Coupé", "I6German", E, "CoinsPrice", 19000, "Blue", "Touring4"),
    (9, "Shogun34", "Raiketsu Mk IV", "I6JapanTurbo", E, "CoinsPrice", 15000, "Blue", "Shogun34"),
    (10, "Shogun35", "Raiketsu Mk V", "I6JapanTurbo", E, "CoinsPrice", 32000, "Gray", "Shogun35"),
    (11, "Truck0", "Bulkhead", "Truck", U, "CoinsPrice", 5000, "Yellow", "Truck0"),
    (12, "Van", "Wanderbox", "I4German", U, "CoinsPrice", 2000, "White", "Van"),
    (13, "Regent", "Sovrain", "V8German", E, "CoinsPrice", 20000, "Black", "Regent"),
    (14, "Corsair69", "Stormwright '69", "V8Classic", U, "OwnedFromStart", 1, "Red", "Corsair"),
    (15, "PickupRace", "Dustdevil", "V8Modern", R, "CoinsPrice", 8000, "Orange", "Shop4"),
    (16, "PickupFlame", "Emberhaul", "V8Classic", R, "GiftUnlock", 9000, "Black", "Shop7"),
    (17, "ExoticRed", "Scarlatto", "V10Italian", L, "CoinsPrice", 50000, "Red", "Vento458"),
    (18, "HatchPup", "Puddlejump", "I4Japan", U, "GiftUnlock", 1000, "Pink", "Shop1"),
    (19, "ShogunGray", "Raiketsu Ashen", "I6JapanTurbo", E, "CoinsPrice", 34000, "Gray", "Shogun35"),
    (20, "MuscleStars", "Starbanner", "V8ClassicCharger", E, "GiftUnlock", 20000, "White", "Brawler"),
    (21, "MotoCustom", "Chromehorn", "Motorbike", R, "GiftUnlock", 6000, "Black", "None"),
    (22, "MotoSport", "Razorwing", "Motorbike", R, "CoinsPrice", 13000, "Green", "None"),
    (23, "MotoCyber", "Neonyx", "Motorbike", E, "ChallengeUnlock", 30000, "Magenta", "None"),
    (24, "SedanPolice", "Lawkeeper", "V8Modern", R, "GiftUnlock", 14000, "White", "Regent"),
    (25, "HatchRally", "Gravelkid", "I4JapanTurbo", U, "CoinsPrice", 4000, "Blue", "Shop9"),
    (26, "PickupOffroad", "Boulderback", "V8Modern", R, "CoinsPrice", 8000, "Green", "Truck0"),
    (27, "Zenith", "Aphelion", "V10German", L, "CoinsPrice", 40000, "White", "Zenith"),
    (28, "Highland", "Glenstrider", "V8Highland", E, "CoinsPrice", 17000, "Green", "Highland"),
    (29, "Stallion15", "Roanmark Blaze", "V8Modern", E, "CoinsPrice", 18000, "Yellow", "Shop6"),
    (30, "Rotor7", "Whirlfang", "RotorTurbo", R, "CoinsPrice", 11000, "Yellow", "Rotor7"),
    (31, "Sylph15", "Airwisp", "I4JapanTurbo", R, "CoinsPrice", 9000, "Purple", "Shop2"),
    (32, "Zeta350", "Duskrider", "I6Turbo", R, "CoinsPrice", 10000, "Orange", "Zeta350"),
    (33, "Bastion65", "Ramparta", "V8Bastion", E, "CoinsPrice", 28000, "Blue", "Bastion65"),
    (34, "Roadster", "Breezelet", "I4Japan", U, "CoinsPrice", 3000, "Red", "Roadster"),
    (35, "Heritage9", "Erbstück", "I6German", E, "CoinsPrice", 22000, "Gray", "Heritage9"),
    (36, "Saloon190", "Salonmark", "I4German", U, "CoinsPrice", 3500, "Black", "Saloon190"),
    (37, "Tourer", "Farwander", "V8German", E, "CoinsPrice", 26000, "Teal", "Tourer"),
    (38, "ShogunTrack", "Raiketsu Circuit", "I6JapanTurbo", L, "ChallengeUnlock", 38000, "White", "ShogunTrack"),
    (39, "Arrow7", "Quillshot", "I4German", E, "ChallengeUnlock", 25000, "Green", "Arrow7"),
    (40, "Legend1", "Sagaria", "V8Italian", L, "ChallengeUnlock", 60000, "Red", "Legend1"),
    (41, "Flatfour", "Bobbelino", "I4German", U, "GiftUnlock", 2500, "LightBlue", "Flatfour"),
    (42, "Sylph13", "Airwisp Classic", "I4JapanTurbo", R, "CoinsPrice", 6000, "Magenta", "Shop3"),
]

# The gift meter grants these in this order.
GIFTS = ["HatchPup", "Flatfour", "MotoCustom", "PickupFlame", "SedanPolice", "MuscleStars"]

# Scores that unlock body kit 1 and 2, by category.
BODY_KIT_SCORES = {U: (15000, 40000), R: (25000, 60000), E: (40000, 90000), L: (60000, 140000)}

# ---- the shop's parts ----------------------------------------------------------------
# Rims of the models (by WheelRimId name) keep their model's category; the
# twelve shop rims are the garage's own line.
MODEL_RIMS = [
    "Touring4", "Touring30", "Corsair", "Brawler", "Vento458", "Bastion65", "Hatch2", "Shogun34", "Shogun35",
    "Tempest", "StallionOld", "Highland", "Rotor7", "Zenith", "Truck0", "Van", "Regent", "Zeta350", "Kestrel86",
]
LATER_MODEL_RIMS = ["Roadster", "Heritage9", "Saloon190", "Tourer", "ShogunTrack", "Arrow7", "Legend1", "Flatfour"]
RIM_PRICE = {U: 800, R: 1600, E: 2800, L: 4500}
SHOP_RIM_CATEGORIES = [U, U, U, R, R, R, R, E, E, E, L, L]
SPOILER_CATEGORIES = [U] * 10 + [R] * 10 + [E] * 6 + [L] * 4


def linear_curve(keys):
    (t0, v0), (t1, v1) = keys
    slope = (v1 - v0) / (t1 - t0)
    return [
        {"time": t0, "value": v0, "inTangent": slope, "outTangent": slope},
        {"time": t1, "value": v1, "inTangent": slope, "outTangent": slope},
    ]


def evaluate_linear(keys, t):
    (t0, v0), (t1, v1) = keys
    t = min(max(t, t0), t1)
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0)


def hsv_to_rgb(h, s, v):
    # The engine's conversion (no clamping).
    h -= math.floor(h)
    sixths = h * 6.0
    sector = int(math.floor(sixths)) % 6
    f = sixths - math.floor(sixths)
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][sector]


def custom_palette():
    columns, rows = PALETTE_GRID
    colours = []
    for i in range(rows):
        s = evaluate_linear(SATURATION, i / rows)
        v = evaluate_linear(DARKNESS, i / rows)
        for j in range(columns):
            if i == 0:
                c = 1.0 - j / columns
                rgb = (c, c, c)
            else:
                rgb = hsv_to_rgb(j / columns, s, v)
            colours.append([round(x, 4) for x in rgb] + [1.0])
    return colours


def category_hex(category):
    packed = {U: 1484547, R: 1471445, E: 16589957, L: 16487192}[category]
    return "#%06X" % packed


def model_record(entry):
    number, model, name, engine, category, obtain, price, paint, rims = entry
    if model in NO_SPOILER:
        spoilers = {"DefaultSpoiler": "None", "AvailableSpoilers": []}
    else:
        stock = STOCK_SPOILER.get(model, "Stock")
        shop_count = 20 if category in (U, R) else 30
        available = [stock] + ["Shop%d" % i for i in range(shop_count)]
        default = stock if model in WINGED else "None"
        spoilers = {"DefaultSpoiler": default, "AvailableSpoilers": available}

    kits = [{"Id": 0, "UnlockMethod": "Non", "UnlockValue": 0, "Icon": "UI/Shop/BodyKits/%s_0" % model}]
    if model not in BIKES:
        first, second = BODY_KIT_SCORES[category]
        kits.append({"Id": 1, "UnlockMethod": "Scores", "UnlockValue": first,
                     "Icon": "UI/Shop/BodyKits/%s_1" % model})
        if model not in ("Truck0", "Van"):
            kits.append({"Id": 2, "UnlockMethod": "Scores", "UnlockValue": second,
                         "Icon": "UI/Shop/BodyKits/%s_2" % model})

    obtain_record = {"Kind": obtain}
    if obtain == "CoinsPrice":
        obtain_record["Value"] = price

    return {
        "CarModel": model,
        "Name": name,
        "Prefab": "Cars/Models/%s" % model,
        "Gift": obtain == "GiftUnlock",
        "EngineType": engine,
        "CarMaterial": "Cars/Materials/Body",
        "DefaultTexture": "Cars/Textures/%s" % model,
        "DefaultColor": PAINT_VALUES[paint],
        "DefaultColorId": paint,
        "Price": price,
        "Category": category,
        "Obtain": obtain_record,
        "_categoryColor": category_hex(category),
        "ModelIcon": "UI/Icons/Cars/%s" % model,
        "DefaultRims": rims,
        "Spoilers": spoilers,
        "BodyKits": kits,
    }


def shop_record():
    model_category = {entry[1]: entry[4] for entry in MODELS}
    rims = []
    for rim in MODEL_RIMS + ["Shop%d" % i for i in range(1, 13)] + LATER_MODEL_RIMS:
        if rim.startswith("Shop"):
            index = int(rim[4:]) - 1
            category = SHOP_RIM_CATEGORIES[index]
            price = 600 + 300 * index
        else:
            category = model_category[rim]
            price = RIM_PRICE[category]
        rims.append({"Id": rim, "UnlockMethod": "Coins", "UnlockValue": price, "Category": category,
                     "Icon": "UI/Shop/Rims/%s" % rim, "Prefab": "Cars/Rims/%s" % rim})

    spoilers = [{"Id": "Stock", "UnlockMethod": "Non", "UnlockValue": 0, "Category": U,
                 "Icon": "UI/Shop/Spoilers/Stock", "Prefab": "Cars/Spoilers/Stock"}]
    for i in range(30):
        # Pairs share a price: the garage lists them in this order.
        spoilers.append({"Id": "Shop%d" % i, "UnlockMethod": "Coins", "UnlockValue": 500 + 500 * (i // 2),
                         "Category": SPOILER_CATEGORIES[i], "Icon": "UI/Shop/Spoilers/Shop%d" % i,
                         "Prefab": "Cars/Spoilers/Shop%d" % i})
    owners = {}
    for model, stock in STOCK_SPOILER.items():
        owners.setdefault(stock, model)
    stock_order = ["StockCorsair", "StockKestrel86", "StockSylph15", "StockTouring", "StockBrawler", "StockHatch2",
                   "StockShogun34", "StockShogun35", "StockStallion15", "StockHighland", "StockRotor7", "StockZenith",
                   "StockZeta350", "StockRoadster", "StockHeritage9", "StockTourer", "StockShogunTrack",
                   "StockArrow7", "StockLegend1", "StockFlatfour", "StockSylph13"]
    for stock in stock_order:
        spoilers.append({"Id": stock, "UnlockMethod": "Non", "UnlockValue": 0,
                         "Category": model_category[owners[stock]], "Icon": "UI/Shop/Spoilers/%s" % stock,
                         "Prefab": "Cars/Spoilers/%s" % stock})
    return {"Rims": rims, "Spoilers": spoilers}


def colours_record():
    columns, rows = PALETTE_GRID
    return {
        "ColorTexture": "Cars/Paint/Custom",
        "DefaultCarColors": [
            {"ColorId": name, "ColorValue": value, "ColorTexture": "Cars/Paint/%s" % name} for name, value in PAINTS
        ],
        "CustomColors": custom_palette(),
        "PaletteConfig": {
            "GridSize": {"x": columns, "y": rows},
            "SaturationCurve": linear_curve(SATURATION),
            "DarknessCurve": linear_curve(DARKNESS),
        },
        "CustomColorVersion": 1,
    }


def format_json(value, indent=0):
    """Readable JSON: objects one field a line, short lists of plain values on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  %s: %s' % (pad, json.dumps(k, ensure_ascii=False), format_json(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        items = [pad + "  " + format_json(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write(relative, record):
    path = os.path.join(STATIC, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(format_json(record) + "\n")


def main():
    ids = [entry[0] for entry in MODELS]
    if ids != list(range(43)):
        sys.exit("the model table must list ids 0 to 42 in order")
    models_dir = os.path.join(STATIC, "CarModels")
    os.makedirs(models_dir, exist_ok=True)
    for stale in os.listdir(models_dir):
        if stale.endswith(".json"):
            os.remove(os.path.join(models_dir, stale))
    for entry in MODELS:
        write(os.path.join("CarModels", "%02d-%s.json" % (entry[0], entry[1])), model_record(entry))
    write(os.path.join("Shop", "ShopStaticData.json"), shop_record())
    write("CarColorData.json", colours_record())
    write(os.path.join("Gifts", "Default.json"), {"PercentPerLevel": 10, "ExtraPercent": 30, "Gifts": GIFTS})


if __name__ == "__main__":
    main()
