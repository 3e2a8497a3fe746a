#!/usr/bin/env python3
"""Writes HUD.json, the content's own HUD font: glyph boxes for printable ASCII (the renderer draws
its strokes into each box). Run it in this folder; the file is committed."""
import json

SIZE, LINE, ASCENT = 32, 36, 28
NARROW = set("!'.,:;|`")
WIDE = set("MWmw@%")
DESCENDING = set("gjpqy,;")
glyphs = []
for code in range(32, 127):
    c = chr(code)
    if c == " ":
        glyphs.append({"c": c, "advance": 10})
        continue
    width = 5 if c in NARROW else 22 if c in WIDE else 16
    height = 18 if c.islower() and c not in "bdfhklt" else 24
    low = -6 if c in DESCENDING else 0
    if c in "-=~*+":
        height, low = 10, 7
    glyphs.append({"c": c, "advance": width + 4, "x": 2, "y": low, "w": width, "h": height - low})
with open("HUD.json", "w") as out:
    out.write('{"kind": "Font", "name": "HUD", "size": %d, "lineHeight": %d, "ascent": %d,\n "glyphs": [\n' % (SIZE, LINE, ASCENT))
    out.write(",\n".join("  " + json.dumps(g) for g in glyphs))
    out.write("\n ]}\n")
