#!/usr/bin/env python3
"""Wrote the first version of the game's data files in data/: the level
table, the five cars' start values, upgrade tables and garage prices, the
price tuning record, the config settings and the language tables.

The XML files are the content from then on (the car values are tuned in them
once the cars drive); this script stays as the record of how the first
balance was made. The files are written in the exact form the game's own
serializer gives, so the content test can compare a loaded-and-saved file
with the file itself.

    python3 tools/content/make_data_files.py
"""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
XSI = 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'


# --- the serializer's form ---------------------------------------------------

def num(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, int):
        return str(x)
    if float(x).is_integer():
        return str(int(x))
    return repr(float(x))


class Doc:
    def __init__(self, root):
        self.lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<{root} {XSI}>"]
        self.root = root
        self.depth = 1

    def value(self, name, v):
        pad = "  " * self.depth
        if isinstance(v, str):
            if v == "":
                return  # an empty string that defaults to empty is left out
            text = v.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            self.lines.append(f"{pad}<{name}>{text}</{name}>")
        else:
            self.lines.append(f"{pad}<{name}>{num(v)}</{name}>")

    def open(self, name):
        self.lines.append("  " * self.depth + f"<{name}>")
        self.depth += 1

    def close(self, name):
        self.depth -= 1
        self.lines.append("  " * self.depth + f"</{name}>")

    def array(self, name, entry, values):
        self.open(name)
        for v in values:
            self.value(entry, v)
        self.close(name)

    def record(self, name, fields):
        self.open(name)
        for k, v in fields:
            self.value(k, v)
        self.close(name)

    def text(self):
        return "\n".join(self.lines + [f"</{self.root}>", ""])


def write(name, doc):
    path = DATA / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(doc.text(), encoding="utf-8")
    print(name)


# --- levels ------------------------------------------------------------------

NORMAL_MISSIONS = {
    1: ["Coins", "Place", "Flips", "Kills", "Time", "Obstacles", "Ram", "Demolisher"],
    2: ["Coins", "Flips", "Place", "Time", "Kills", "Ram", "Obstacles", "Demolisher"],
    3: ["Place", "Coins", "Time", "Flips", "Ram", "Kills", "Demolisher", "Obstacles"],
    4: ["Coins", "Time", "Kills", "Place", "Flips", "Obstacles", "Demolisher", "Ram"],
    5: ["Place", "Kills", "Coins", "Ram", "Time", "Flips", "Obstacles", "Demolisher"],
}
BONUS_MISSIONS = {
    1: ["Kills", "Ram", "Obstacles"],
    2: ["Ram", "Kills", "Demolisher"],
    3: ["Kills", "Obstacles", "Ram"],
    4: ["Ram", "Demolisher", "Kills"],
    5: ["Kills", "Ram", "Demolisher"],
}
# Rival kinds: a = light racer, b = brawler, c = heavy truck, B = the boss.
# The template of a rival is "Car_Enemy_<pack>_<kind>".
KIND_CYCLE = "abcacb"


def round5(x):
    return int(5 * round(x / 5.0))


def rival_difficulty(pack, level):
    """1 to 3: rivals get stronger through a pack and from pack to pack."""
    step = (pack - 1) * 9 + min(level, 9)  # the displayed level number, bonus levels count as 9
    return 1 if step <= 7 else 2 if step <= 25 else 3


def rivals(pack, level):
    d = rival_difficulty(pack, level)
    if pack == 1 and level == 1:
        return ["a:1"]  # the tutorial race
    if level == 9:
        boss = f"B:{min(3, 1 + pack // 2)}"
        return [boss] if pack < 3 else [boss, f"c:{d}"]
    count = 2 if level <= 3 else 3 if level <= 6 else 4
    if level >= 10:
        count = 3 + (level - 10) // 2 + (1 if pack >= 4 else 0)
    out = [f"{KIND_CYCLE[(level + i + pack) % len(KIND_CYCLE)]}:{d}" for i in range(count)]
    if pack == 5:
        out[-1] = f"B:{d}"  # the tournament: the rival boss races in every level
    return out


def target(mission, pack, level, n_rivals):
    if mission == "Coins":
        return 10 if (pack, level) == (1, 1) else 20 + 5 * pack + 2 * min(level, 9)
    if mission == "Kills":
        return max(1, min(n_rivals, 1 + (level - 1) // 3 + (1 if pack >= 3 else 0)))
    if mission == "Flips":
        return 2 + pack // 2 + level // 4
    if mission == "Time":
        return 95 - 3 * pack - 2 * ((level - 1) % 3)
    if mission == "KillBoss":
        return n_rivals
    if mission == "Place":
        return max(1, min(n_rivals, 2))
    if mission == "Ram":
        return 3 + pack + level // 4
    if mission == "Obstacles":
        return 6 + 2 * pack + level // 2
    return 0  # Demolisher: won by first place only, its target is not read


def reward(mission, pack, level):
    if level >= 10:
        return round5(50 * pack + 30 * (level - 9) * pack)
    base = 40 * pack + 12 * level * pack
    if mission == "KillBoss":
        base *= 1.5
    return round5(base)


def level_table():
    doc = Doc("GameData")
    doc.open("packs")
    for pack in range(1, 6):
        doc.open("PackData")
        doc.open("levels")
        for level in range(1, 13):
            if level <= 8:
                mission, base = NORMAL_MISSIONS[pack][level - 1], (level - 1) % 3 + 1
            elif level == 9:
                mission, base = "KillBoss", 3
            else:
                mission, base = BONUS_MISSIONS[pack][level - 10], level - 6  # arenas 4, 5, 6
            rv = rivals(pack, level)
            objects = 1 if level <= 3 else 2 if level <= 6 else 3
            if level >= 10:
                objects = 2 if level == 10 else 3
            doc.record("LevelData", [
                ("baseLevel", base),
                ("difficulty", objects),
                ("mission", mission),
                ("target", target(mission, pack, level, len(rv))),
                ("reward", reward(mission, pack, level)),
                ("enemies", ",".join(rv)),
                ("enemies_delta", 15 if level >= 10 else 8 + pack),
            ])
        doc.close("levels")
        doc.close("PackData")
    doc.close("packs")
    write("LevelData.xml", doc)


# --- cars --------------------------------------------------------------------

# name, health, max speed (wheel degrees per second), torque, body mass,
# turbo power, turbo capacity, rotation acceleration, rocket damage
CARS = [
    ("MONSTRO", 100, 1500, 25, 4.0, 40, 100, 160, 40),
    ("PREDATOR", 90, 1700, 27, 3.5, 42, 100, 180, 40),
    ("ALIEN", 85, 1650, 24, 3.4, 55, 120, 190, 45),
    ("DRAGON", 140, 1450, 32, 5.0, 38, 90, 140, 50),
    ("DEFENDER", 150, 1800, 34, 4.5, 50, 120, 170, 55),
]
PRICE_SCALE = [1.0, 1.4, 1.2, 1.3, 1.6]
CAR_PRICES = [(1000, 0, 0), (4000, 12, 6), (2500, 0, 0), (3000, 0, 0), (10000, 45, 45)]
LADDER = [0, 100, 250, 500, 900, 1500]
PART_WEIGHT = {"Armor": 1.0, "Engine": 1.2, "Nitro": 0.9, "Wheels": 0.8, "Absorbers": 0.7, "Weapons": 1.1}


def grow(start, per_level, digits=2):
    return [round(start * (1 + per_level * (k + 1)), digits) for k in range(6)]


def car_files():
    for n, (name, hp, speed, torque, mass, power, turbo, rot, dmg) in enumerate(CARS):
        doc = Doc("StartData")
        doc.record("_health", [("BaseValue", hp)])
        doc.record("_turbo", [("Power", power), ("Angle", 3), ("MaxValue", turbo), ("Value", turbo),
                              ("UsageValue", 1), ("RestoreTime", 8)])
        doc.record("_engine", [("MaxSpeed", speed), ("Torque", torque)])
        doc.record("_suspansion", [("BodyMass", mass), ("WheelMass", 0.6), ("SpringMass", 0.3), ("Distance", 0.6),
                                   ("Frequency", 4), ("Damping", 0.6), ("WheelsFriction", 0.9),
                                   ("RotationAcceleration", rot)])
        doc.open("_rockets")
        for k, v in [("Distance", 40), ("MaxValue", 10), ("Value", 3), ("StartPower", 10), ("PauseTime", 1)]:
            doc.value(k, v)
        doc.record("_Rocket", [("FlyTime", 4), ("AngularSpeed", 15), ("Speed", 40), ("spriteName", "game_rocket1"),
                               ("number", 1), ("dmg", dmg)])
        doc.close("_rockets")
        doc.value("ramDefaultDamage", 5)
        write(f"CarStartValue_{n}.xml", doc)

        doc = Doc("CarData")
        doc.array("Health", "float", [round(hp * (1 + 0.2 * (k + 1))) for k in range(6)])
        doc.array("Turbo", "float", [round(turbo * (1 + 0.12 * (k + 1))) for k in range(6)])
        doc.array("Engine", "float", [speed + 100 * (k + 1) for k in range(6)])
        doc.array("Wheels", "float", [round(0.9 + 0.05 * (k + 1), 2) for k in range(6)])
        doc.array("Suspansion", "float", [round(4 + 0.3 * (k + 1), 1) for k in range(6)])
        doc.open("Rockets")
        for k in range(6):
            doc.record("Rocket", [("spriteName", f"game_rocket{1 + k // 2}"), ("number", 1 + k // 2),
                                  ("dmg", dmg + 10 * (k % 2) + 5 * (k // 2))])
        doc.close("Rockets")
        doc.array("Ram", "float", [3, 4, 5, 6])
        write(f"CarSettings{n}.xml", doc)

        doc = Doc("ShopData")
        price, stars, cups = CAR_PRICES[n]
        for k, v in [("CarName", name), ("CarPrice", price), ("CarStars", stars), ("CarCups", cups)]:
            doc.value(k, v)
        for part, weight in PART_WEIGHT.items():
            doc.array(part, "int", [int(10 * round(p * weight * PRICE_SCALE[n] / 10)) for p in LADDER])
        doc.array("Colors", "int", [0, 50, 100, 150, 200, 250, 300, 350])
        doc.array("Decals", "int", [int(10 * round(p * PRICE_SCALE[n] / 10)) for p in (0, 200, 400, 700)])
        rams = [int(10 * round(p * PRICE_SCALE[n] / 10)) for p in (150, 300, 500, 800)]
        doc.array("Ram1", "int", rams)
        doc.array("Ram2", "int", rams)
        write(f"ShopPricesCar{n}.xml", doc)


# --- tuning and settings ------------------------------------------------------

def price_config():
    doc = Doc("PriceConfig")
    doc.record("energy", [("fuelPack1", 10), ("fuelPack2", 25), ("fuelPack3", 50), ("fuelPack4", 100),
                          ("fuelPack1Price", 150), ("fuelPack2Price", 350), ("fuelPack3Price", 650),
                          ("fuelPack4Price", 1200), ("eachStart", 5), ("restoreTime", 3), ("maxValue", 50)])
    doc.record("carPrices", [("car2StarsToUnlock", 12), ("car2CoinsToBuy", 4000)])
    doc.record("dailyBonus", [("day1", 50), ("day2", 100), ("day3", 150), ("day4", 250), ("day5", 500),
                              ("firstRewardDelay", 30)])
    doc.record("levelsGallery", [("location1BossCups", 3), ("location2BossCups", 6), ("location3BossCups", 9),
                                 ("location4BossCups", 12)])
    doc.record("facebook", [("FirstLoginReward", 500)])
    doc.record("timers", [("freeFortune", 14400), ("videoFortune", 1800), ("videoCoins", 600), ("videoFuel", 600),
                          ("discountDragon", 86400), ("discountAlien", 86400), ("resultBonusSeconds", 300),
                          ("resultBonusPercents", 20), ("maxTimeRewaredGiftInGame", 600)])
    write("PriceConfigSettings.xml", doc)


def config_settings():
    doc = Doc("ConfigSettings")
    doc.value("useCache", False)
    write("ConfigSettings.xml", doc)


# --- languages ------------------------------------------------------------------

LANGUAGES = [
    ("en-US", "English", "English", False),
    ("de-DE", "German", "Deutsch", False),
    ("fr-FR", "French", "Français", False),
]

WORDS = {
    # key: (English, German, French)
    "Pause": ("PAUSE", "PAUSE", "PAUSE"),
    "Levels": ("LEVELS", "LEVEL", "NIVEAUX"),
    "Restart": ("RESTART", "NEUSTART", "REJOUER"),
    "Next": ("NEXT", "WEITER", "SUIVANT"),
    "Resume": ("RESUME", "FORTSETZEN", "REPRENDRE"),
    "Victory": ("VICTORY!", "SIEG!", "VICTOIRE !"),
    "Defeat": ("DEFEAT", "NIEDERLAGE", "DÉFAITE"),
    "LevelNum": ("Level ** - *", "Level ** - *", "Niveau ** - *"),
    "EGYPT": ("EGYPT", "ÄGYPTEN", "ÉGYPTE"),
    "POMPEI": ("POMPEII", "POMPEJI", "POMPÉI"),
    "ANTARCTICA": ("ANTARCTICA", "ANTARKTIS", "ANTARCTIQUE"),
    "TRANSYLVANIA": ("TRANSYLVANIA", "TRANSSILVANIEN", "TRANSYLVANIE"),
    "NEMEZIDA": ("NEMESIS", "NEMESIS", "NÉMÉSIS"),
    "WinTheRace": ("Win the race", "Gewinne das Rennen", "Gagne la course"),
    "Collected": ("Collected", "Gesammelt", "Ramassé"),
    "Kills": ("Kills", "Abschüsse", "Victimes"),
    "Total": ("Total", "Gesamt", "Total"),
    "CoinsMission": ("Collect * coins", "Sammle * Münzen", "Ramasse * pièces"),
    "KillsMission": ("Destroy * rivals", "Zerstöre * Gegner", "Détruis * rivaux"),
    "FlipsMission": ("Do * flips", "Schaffe * Überschläge", "Fais * saltos"),
    "TimeMission": ("Finish within * seconds", "Komm in * Sekunden ins Ziel", "Termine en moins de * secondes"),
    "RamMission": ("Ram your rivals * times", "Ramme deine Gegner * Mal", "Percute tes rivaux * fois"),
    "ObstaclesMission": ("Smash * obstacles", "Zertrümmere * Hindernisse", "Fracasse * obstacles"),
    "KillBossMission": ("Destroy the boss", "Besiege den Boss", "Détruis le boss"),
    "PlaceMission": ("Finish in the top *", "Komm unter die ersten *", "Termine dans les * premiers"),
    "MoreGames": ("MORE GAMES", "MEHR SPIELE", "AUTRES JEUX"),
    "Go": ("GO", "LOS", "PARTEZ"),
    "Go123": ("GO!", "LOS!", "PARTEZ !"),
    "Goals": ("GOALS", "ZIELE", "OBJECTIFS"),
    "MONTHLY CHALLENGE": ("MONTHLY CHALLENGE", "MONATS-CHALLENGE", "DÉFI DU MOIS"),
    "WEEKLY CHALLENGE": ("WEEKLY CHALLENGE", "WOCHEN-CHALLENGE", "DÉFI DE LA SEMAINE"),
    "DAILY CHALLENGE": ("DAILY CHALLENGE", "TAGES-CHALLENGE", "DÉFI DU JOUR"),
}


def languages():
    doc = Doc("LanguageList")
    doc.open("languages")
    for code, english, native, rtl in LANGUAGES:
        doc.record("LanguageInfo", [("code", code), ("englishName", english), ("nativeName", native),
                                    ("rightToLeft", rtl)])
    doc.close("languages")
    write("languages.xml", doc)
    for index, (code, *_rest) in enumerate(LANGUAGES):
        doc = Doc("LanguageTable")
        doc.value("code", code)
        doc.open("words")
        for key, texts in WORDS.items():
            doc.record("Word", [("key", key), ("text", texts[index])])
        doc.close("words")
        write(f"lang/{code}.xml", doc)


if __name__ == "__main__":
    level_table()
    car_files()
    price_config()
    config_settings()
    languages()
