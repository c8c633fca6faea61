"""The characters the game shows, for the browser page's font: every printable
ASCII character (numbers, names typed on any keyboard's letters) and every
other character written in the content or in the game's sources. The page's
font is cut to these; a larger fallback font covers names typed with others.

    python3 tools/web_font_chars.py OUT_FILE"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = [("content", (".json",)), ("game", (".cpp", ".h")), ("engine", (".cpp", ".h")), ("app", (".cpp", ".h"))]


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder, endings in SOURCES:
        for top, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = sorted(d for d in dirs if d != "node_modules")
            for name in sorted(files):
                if name.endswith(endings):
                    with open(os.path.join(top, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    return "".join(sorted(chars))


if __name__ == "__main__":
    text = characters()
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(text)
