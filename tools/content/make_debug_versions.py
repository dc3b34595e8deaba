#!/usr/bin/env python3
"""Writes data/DebugVersions.xml, the config-cache screen's list of the data
files the game ships: every data file that Config::Load can read from a
cached copy (LevelData, CarSettings<n>, CarStartValue_<n>, ShopPricesCar<n>),
each with the time it was last changed, taken from the file's last commit
(its modification time when git has none), in UTC.

Run it whenever such a file is added, removed or changed, and commit the
list with the change; the content test fails while the names are stale.

    python3 tools/content/make_debug_versions.py
"""

import datetime
import pathlib
import re
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
OUT = DATA / "DebugVersions.xml"
CACHED = re.compile(r"^(LevelData|CarSettings[1-9]?[0-9]|CarStartValue_[1-9]?[0-9]|ShopPricesCar[1-9]?[0-9])\.xml$")


def changed(path):
    try:
        stamp = subprocess.run(["git", "log", "-1", "--format=%ct", "--", str(path)], cwd=ROOT,
                               capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        stamp = ""
    seconds = int(stamp) if stamp else int(path.stat().st_mtime)
    return datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")


def main():
    names = sorted(p.name for p in DATA.iterdir() if p.is_file() and CACHED.match(p.name))
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<AllConfigs xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">',
             "  <allConfigs>"]
    for name in names:
        lines += ["    <Config>",
                  f"      <fileName>{name}</fileName>",
                  f"      <lastModified>{changed(DATA / name)}</lastModified>",
                  "    </Config>"]
    lines += ["  </allConfigs>", "</AllConfigs>", ""]
    OUT.write_text("\n".join(lines), encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {len(names)} files")


if __name__ == "__main__":
    main()
