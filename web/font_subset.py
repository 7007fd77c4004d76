#!/usr/bin/env python3
"""Cuts the game's font down to the characters it can show, for the browser download.

Every text the game shows from its text table, in every language (TEXTS.json, written by
the build's page-texts tool), every other string literal in the sources (block labels,
gallery captions) and printable ASCII (digits and scores) is kept; the rest of the CJK
font, nearly all of its size, is left out. The table's own file is not read: its page
texts are the browser's to draw, not this font's.
  font_subset.py FONT OUT.ttf SOURCE_DIR TEXTS.json
"""
import json
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


TABLE = pathlib.PurePosixPath("lang/lang_table.cpp")


def characters(source_dir, texts_file):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for text in json.loads(pathlib.Path(texts_file).read_text(encoding="utf-8"))["game"]:
        chars.update(ch for ch in text if ch >= " ")
    root = pathlib.Path(source_dir)
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h", ".json") or path.relative_to(root).as_posix() == str(TABLE):
            continue
        for literal in LITERAL.findall(path.read_text(encoding="utf-8", errors="ignore")):
            chars.update(ch for ch in literal if ch >= " ")
    # Fullwidth punctuation the Chinese texts use, even when typed as escapes.
    chars.update("，。！？：；、（）《》“”…—·￥")
    return chars


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    font_file, out_file, source_dir, texts_file = argv[1:]
    chars = characters(source_dir, texts_file)
    font = TTFont(font_file, fontNumber=0)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(out_file)
    print(f"font_subset: {len(chars)} characters, {pathlib.Path(out_file).stat().st_size} bytes -> {out_file}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
