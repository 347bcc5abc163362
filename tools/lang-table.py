#!/usr/bin/env python3
"""Writes the English language table (content/data/lang/English.json) from every text key the
game has: the fixed text tables in the code and the texts of the content data. Other languages'
tables take their keys from it; content_tests checks that every table holds every key.

Run from the repository root after adding texts: tools/lang-table.py
"""
import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = ["framework/text/LocStrings.h", "framework/text/HelpStrings.h", "rpg/units/UnitStatsStrings.h"]
ENTRY = re.compile(r'X\(\s*\w+\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)')
OUT = ROOT / "content" / "data" / "lang" / "English.json"


def unescape(text):
    return json.loads('"' + text + '"')


def data_texts(node, out):
    if isinstance(node, dict):
        if set(node) >= {"key", "defaultValue"} and isinstance(node["key"], str):
            if node["key"]:
                out.setdefault(node["key"], node["defaultValue"])
            return
        for value in node.values():
            data_texts(value, out)
    elif isinstance(node, list):
        for value in node:
            data_texts(value, out)


def main():
    texts = {}
    for table in TABLES:
        for key, text in ENTRY.findall((ROOT / table).read_text()):
            texts.setdefault(unescape(key), unescape(text))
    for path in sorted((ROOT / "content" / "data").rglob("*.json")):
        if path == OUT:
            continue
        data_texts(json.loads(path.read_text()), texts)
    table = {"type": "LocTable", "name": "English", "langName": "English", "langShort": "EN",
             "locValues": [{"key": k, "val": v} for k, v in sorted(texts.items())]}
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n")
    print(f"{OUT.relative_to(ROOT)}: {len(texts)} texts")


if __name__ == "__main__":
    main()
