#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora under OUT/<target>/, from the project's files.

  scene     every *.scene.json under content/ and tests/
  settings  every data asset under content/**/resources/ and tests/**/resources/
  script    the driver scripts of tests/**/cases/*.json (inline or raw text) and
            tests/**/scripts/*.json
  prefs     preference store files made here: empty, sound ones with each value
            type, a wrong schema, a wrong type tag and a file that is not a database
"""
import hashlib
import json
import os
import sqlite3
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def files(*tops, suffix=".json", inside=None):
    for top in tops:
        for folder, dirs, names in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            if inside and os.path.basename(folder) != inside:
                continue
            for name in sorted(names):
                if name.endswith(suffix):
                    yield os.path.join(folder, name)


def put(out, target, data):
    if isinstance(data, str):
        data = data.encode()
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def store(rows, schema="CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "prefs.sqlite3")
        db = sqlite3.connect(path)
        db.execute(schema)
        if rows:
            db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


def main(out):
    for path in files("content", "tests", suffix=".scene.json"):
        put(out, "scene", open(path, "rb").read())
    for path in files("content", "tests", inside="resources"):
        put(out, "settings", open(path, "rb").read())
    for path in files("tests", inside="cases"):
        for run in json.load(open(path)).get("runs", []):
            if "scriptText" in run:
                put(out, "script", run["scriptText"])
            elif "script" in run:
                put(out, "script", json.dumps(run["script"], indent=1))
    for path in files("tests", inside="scripts"):
        put(out, "script", open(path, "rb").read())
    put(out, "prefs", b"")
    put(out, "prefs", b"not a database at all\n")
    put(out, "prefs", store([]))
    put(out, "prefs", store([("key_coins", "int", 400), ("speed", "float", 1.5), ("who", "string", "Ann"),
                             ("level_3", "int", 1)]))
    put(out, "prefs", store([("odd", "colour", "red"), ("num", "int", "seven"), ("f", "float", 2)]))
    put(out, "prefs", store([], schema="CREATE TABLE prefs (name TEXT, value)"))
    put(out, "prefs", store([], schema="CREATE TABLE other (x)"))
    for target in ("scene", "settings", "script", "prefs"):
        count = len(os.listdir(os.path.join(out, target)))
        print(f"seeds: {target}: {count} files")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: seeds.py OUT_DIR")
    main(sys.argv[1])
