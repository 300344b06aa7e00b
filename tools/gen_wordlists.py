#!/usr/bin/python3
"""Builds the stem lists in data/text/ and their dictionaries in data/facit/.

The stem lists are written by hand in tools/datagen/*.src (one stem a line, '#' starts a
comment, the first line "#> <file name>" names the list in data/text/).  Every dictionary
holds the words of Debian's German word list (package wngerman, /usr/share/dict/ngerman)
that a learner can build from the list's stems: any number of prefixes, one stem (or two
stems joined as a compound), then any number of endings.  Stems with a, o, u or au also
match their umlaut form (lauf -> Läufer), because the word family belongs together.

Running it again gives byte-identical files: input order does not matter, output is sorted.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "tools", "datagen")
TEXT = os.path.join(ROOT, "data", "text")
FACIT = os.path.join(ROOT, "data", "facit")
WORDLIST = "/usr/share/dict/ngerman"

# Prefixes a word may start with (more than the tiles offer, so that the dictionary also
# knows "herausfahren" or "zurücklaufen").
PREFIXES = """ab an auf aus be bei dar durch ein emp ent er fort ge her hin los miss mit nach
über um un unter ver vor weg wieder zer zu zurück zusammen heraus herein hinaus hinein
herum vorbei""".split()

# Endings: inflection and the common derivational suffixes.
ENDINGS = """e en er ern es est et t te ten tet test tete st n s end ende enden endes
ung ungen heit heiten keit keiten lich ig isch bar sam los lose haft schaft schaften
nis nisse nissen tum tümer ei erei chen lein in innen ling linge ler el eln em""".split()

# "abzuarbeitende": inflected forms of the participle with "zu" are words nobody looks up,
# and there are thousands of them.
GERUNDIVE = re.compile(r"zu.*end(e|em|en|er|es)$")

# Joints between the two stems of a compound.
JOINTS = ["", "s", "e", "en", "n", "es", "er"]

# Strong verbs change their stem vowel (geben - gibt - gab - gegeben); these forms belong to
# the same word family and are words a child types every day.
STRONG_FORMS = {
    "geb": "gib gab gäb", "nehm": "nimm nahm nähm nomm", "sprech": "sprich sprach spräch sproch",
    "les": "lies las läs", "seh": "sieh sah säh", "ess": "iss aß äß", "hilf": "helf half hälf holf",
    "fahr": "fuhr", "lauf": "lief", "schreib": "schrieb", "find": "fand fänd fund",
    "geh": "ging gang", "steh": "stand ständ stünd", "trink": "trank tränk trunk",
    "sing": "sang säng sung", "spring": "sprang spräng sprung", "schlaf": "schlief",
    "trag": "trug trüg", "schlag": "schlug schlüg", "halt": "hielt hält", "fall": "fiel fäll",
    "zieh": "zog zög", "schieb": "schob schöb", "bind": "band bänd bund", "ruf": "rief",
    "bring": "bracht brächt", "denk": "dacht dächt", "kenn": "kannt", "nenn": "nannt",
    "renn": "rannt", "lieg": "lag läg", "sitz": "saß säß sess", "schneid": "schnitt",
    "flieg": "flog flög", "schwimm": "schwamm schwämm schwomm", "reit": "ritt",
    "schieß": "schoss schöss", "werf": "wirf warf würf worf", "treff": "triff traf träf troff",
    "fang": "fing", "wasch": "wusch wüsch", "back": "buk", "wachs": "wuchs wüchs",
    "tu": "tat tät", "lad": "lud lüd", "brat": "briet", "rat": "riet",
}

LETTERS = re.compile(r"^[a-zäöüßA-ZÄÖÜ]+$")


def read_source(path):
    name = None
    stems = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#>"):
                name = line[2:].strip()
                continue
            if not line or line.startswith("#"):
                continue
            stems.append(line)
    if not name:
        sys.exit(f"{path}: first line must be '#> <file name>'")
    return name, stems


def umlauted(stem):
    """The stem with the vowel that takes the umlaut (garten -> gärten, lauf -> läuf)."""
    vowels = "aeiouäöü"
    groups = [i for i, c in enumerate(stem) if c in vowels and (i == 0 or stem[i - 1] not in vowels)]
    if not groups:
        return None
    pick = groups[-1]
    # An unstressed -el, -er or -en at the end never carries the umlaut (Vogel -> Vögel).
    if len(groups) > 1 and stem[pick] == "e" and stem[pick:pick + 2] in ("el", "er", "en", "em") \
            and len(stem) - pick == 2:
        pick = groups[-2]
    group = stem[pick:pick + 2]
    if group == "au":
        return stem[:pick] + "äu" + stem[pick + 2:]
    if stem[pick] in "aou" and group not in ("ai", "ei", "eu", "oi", "ou"):
        return stem[:pick] + {"a": "ä", "o": "ö", "u": "ü"}[stem[pick]] + stem[pick + 1:]
    return None


def alternation(items):
    return "(?:" + "|".join(re.escape(x) for x in sorted(set(items), key=len, reverse=True)) + ")"


def build_matcher(stems):
    forms = set()
    for s in stems:
        forms.add(s)
        u = umlauted(s)
        if u:
            forms.add(u)
        forms.update(STRONG_FORMS.get(s, "").split())
    pre = alternation(PREFIXES)
    stem = alternation(forms)
    # A joint after a short stem mostly makes false compounds ("tal-en-tier-t").
    long_stem = alternation([f for f in forms if len(f) >= 4])
    end = alternation(ENDINGS)
    joint = alternation([j for j in JOINTS if j])
    pattern = (rf"^(?:{pre}){{0,2}}(?:{long_stem}{joint}{stem}|{stem}(?:{stem})?)"
               rf"(?:{end}){{0,3}}$")
    return re.compile(pattern)


def sort_key(word):
    folded = word.lower().translate(str.maketrans({"ä": "a", "ö": "o", "ü": "u", "ß": "ss"}))
    return (folded, word.lower(), word)


def load_words():
    words = []
    with open(WORDLIST, encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if len(w) < 2 or not LETTERS.match(w):
                continue
            if any(c.isupper() for c in w[1:]):
                continue  # abbreviations such as "ABC" or "GmbH"
            words.append(w)
    return words


def write_lines(path, lines):
    data = "".join(l + "\r\n" for l in lines).encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)


def main():
    if not os.path.exists(WORDLIST):
        sys.exit(f"{WORDLIST} is missing: apt-get install wngerman")
    words = load_words()
    os.makedirs(TEXT, exist_ok=True)
    os.makedirs(FACIT, exist_ok=True)
    for src in sorted(os.listdir(SRC)):
        if not src.endswith(".src"):
            continue
        name, stems = read_source(os.path.join(SRC, src))
        write_lines(os.path.join(TEXT, name), stems)
        matcher = build_matcher([s.lower() for s in stems])
        found = {w for w in words if matcher.match(w.lower())}
        lower = {w.lower() for w in found}
        # "des Laufens": the genitive of a verb used as a noun only fills the list.
        found = {w for w in found if not (w[0].isupper() and w.endswith("ens") and w[:-1].lower() in lower)}
        found = {w for w in found if not (w[0].islower() and GERUNDIVE.search(w))}
        found = sorted(found, key=sort_key)
        base = re.sub(r"(?i)(\.txt)+$", "", name)
        write_lines(os.path.join(FACIT, base + ".lex"), found)
        print(f"{name}: {len(stems)} stems, {len(found)} words")


if __name__ == "__main__":
    main()
