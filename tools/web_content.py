"""The content documents of the browser page, packed smaller: each JSON file of
content/ is written without the spaces and line breaks kept for people, and read
back to check that it holds the same document (the same values of the same
types, keys in the same order). The desktop reads content/ as it stands.

    python3 tools/web_content.py OUT_DIR"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


def unique_keys(pairs):
    """An object whose keys are each there once: with a key twice, which value
    a reader keeps is the reader's choice, and the packed file holds only one."""
    keys = [k for k, _ in pairs]
    twice = sorted({k for k in keys if keys.count(k) > 1})
    if twice:
        raise ValueError("a key written twice: " + ", ".join(twice))
    return dict(pairs)


def no_constant(name):
    raise ValueError(name + " is not a JSON number")


def read(text):
    return json.loads(text, object_pairs_hook=unique_keys, parse_constant=no_constant)


def pack(text):
    """The document of `text` without layout."""
    return json.dumps(read(text), separators=(",", ":"), ensure_ascii=False, allow_nan=False)


def same(a, b):
    """Equal as documents: 1 and 1.0 differ (a reader keeps integers and
    fractions apart), and so does the order of an object's keys."""
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float):
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    return a == b


def main(out):
    for folder, _, names in sorted(os.walk(CONTENT)):
        for name in sorted(names):
            if not name.endswith(".json"):
                continue
            source = os.path.join(folder, name)
            with open(source, encoding="utf-8") as f:
                text = f.read()
            try:
                packed = pack(text)
                if not same(read(packed), read(text)):
                    raise ValueError("reads back as another document")
            except ValueError as e:
                sys.exit("%s: %s" % (os.path.relpath(source, ROOT), e))
            target = os.path.join(out, os.path.relpath(source, CONTENT))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8", newline="") as f:
                f.write(packed)


if __name__ == "__main__":
    main(sys.argv[1])
