#!/usr/bin/python3
"""Writes the vowel lists and the stem game's stem list into data/text kurz lang/.

kurzer Stammvokal.Txt: the short-vowel classes of tools/datagen/vowel_table.txt in table
order, then the short additions of tools/datagen/vowel_additions.txt.
langer Stammvokal.Txt: the same for the long classes (diphthongs included).
alle.txt: every stem the program knows (both vowel lists and every stem list in data/text/),
sorted, each once whatever its case.
A stem on the block list (tools/datagen/blocklist.txt) stops the run.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_wordlists import BLOCKLIST, matches_any, read_patterns  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATAGEN = os.path.join(ROOT, "tools", "datagen")
OUT = os.path.join(ROOT, "data", "text kurz lang")
TEXT = os.path.join(ROOT, "data", "text")
SHORT_CLASSES = range(1, 9)


def lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield line


def write_lines(path, items):
    with open(path, "wb") as f:
        f.write("".join(i + "\r\n" for i in items).encode("utf-8"))


def unique(items):
    seen, out = set(), []
    for i in items:
        if i.lower() not in seen:
            seen.add(i.lower())
            out.append(i)
    return out


def main():
    short, long_ = [], []
    for line in lines(os.path.join(DATAGEN, "vowel_table.txt")):
        number, _, *stems = line.split()
        (short if int(number) in SHORT_CLASSES else long_).extend(stems)
    for line in lines(os.path.join(DATAGEN, "vowel_additions.txt")):
        kind, stem = line.split()
        {"K": short, "L": long_}[kind].append(stem)
    both = {s.lower() for s in short} & {s.lower() for s in long_}
    if both:
        raise SystemExit(f"stems in both vowel lists: {sorted(both)}")
    short, long_ = unique(short), unique(long_)
    blocked = read_patterns(BLOCKLIST)
    for stem in short + long_:
        if matches_any(stem, blocked):
            raise SystemExit(f"the vowel stem {stem} is on the block list")
    everything = short + long_
    for name in sorted(os.listdir(TEXT)):
        everything += list(lines(os.path.join(TEXT, name)))
    everything = sorted(unique(everything), key=lambda s: (s.lower().translate(
        str.maketrans({"ä": "a", "ö": "o", "ü": "u", "ß": "ss"})), s))
    os.makedirs(OUT, exist_ok=True)
    write_lines(os.path.join(OUT, "kurzer Stammvokal.Txt"), short)
    write_lines(os.path.join(OUT, "langer Stammvokal.Txt"), long_)
    write_lines(os.path.join(OUT, "alle.txt"), everything)
    print(f"short {len(short)}, long {len(long_)}, all {len(everything)}")


if __name__ == "__main__":
    main()
