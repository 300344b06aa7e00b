#!/usr/bin/python3
"""Builds the stem lists in data/text/ and their dictionaries in data/facit/.

The stem lists are written by hand in tools/datagen/*.src (one stem a line, '#' starts a
comment, the first line "#> <file name>" names the list in data/text/; forms after the stem
on its line are no tiles, but the dictionary builds on them too).  Every dictionary holds
the words of Debian's German word list (package wngerman, /usr/share/dict/ngerman) that a
learner can build from the list's stems: any number of prefixes, one stem (or two
stems joined as a compound), then any number of endings.  A stem also matches its umlaut
form (lauf -> Läufer) where the word list shows that the umlaut belongs to the stem's own
family (a plural, a diminutive, a present tense or a comparative with it), and a strong
verb matches its changed vowels (geben - gibt - gab).

wngerman keeps only the lower-case spelling where a word exists in both cases ("schule",
"zeit"), so the capitalised twins come from Debian's hunspell-de-de (same upstream list),
expanded with unmunch (package hunspell-tools).  Entries the hunspell dictionary allows only
inside compounds, forbids or lets stand only with an affix are skipped, and so are proper
names (entries that take nothing but a genitive -s).

Words a child must not be shown (tools/datagen/blocklist.txt), words the rules build
from a stem of another family (tools/datagen/other_family.txt) and the bare stems of
superlatives (wichtigst) are left out of every list.

Beside the dictionaries it writes data/filter/ for the program's word generators: the real
word forms (and blocked words) that the made-up word rules can build from the shipped tiles,
the block list's patterns and the vulgar roots (tools/datagen/vulgar_roots.txt).

Running it again gives byte-identical files: input order does not matter, output is sorted.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "tools", "datagen")
TEXT = os.path.join(ROOT, "data", "text")
FACIT = os.path.join(ROOT, "data", "facit")
WORDLIST = "/usr/share/dict/ngerman"
HUNSPELL_DIC = "/usr/share/hunspell/de_DE.dic"
HUNSPELL_AFF = "/usr/share/hunspell/de_DE.aff"
BLOCKLIST = os.path.join(SRC, "blocklist.txt")
OTHER_FAMILY = os.path.join(SRC, "other_family.txt")
VULGAR_ROOTS = os.path.join(SRC, "vulgar_roots.txt")
AFFIX = os.path.join(ROOT, "data", "affix")
FILTER = os.path.join(ROOT, "data", "filter")

# Prefixes a word may start with (more than the tiles offer, so that the dictionary also
# knows "herausfahren" or "zurücklaufen").
PREFIXES = """ab an auf aus be bei dar durch ein emp ent er fort ge her hin los miss mit nach
über um un unter ver vor weg wieder zer zu zurück zusammen heraus herein hinaus hinein
herum vorbei""".split()

# Endings: inflection and the common derivational suffixes.
ENDINGS = """e en er ern es est et t te ten tet test tete st n s end ende enden endes
ung ungen heit heiten keit keiten lich ig isch bar sam los lose haft schaft schaften
nis nisse nissen tum tümer ei erei chen lein in innen ling linge ler el eln em""".split()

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

# A changed vowel of the past ("fing", "lief", "gab") followed by -er or -el makes nouns and
# verbs of other families (Finger, liefern, Gabel); the family's own words with these
# endings take the umlaut (Sänger, Sprünge).
STRONG_FOREIGN_ENDINGS = ("er", "ern", "el", "eln", "ler")
PRESENT_FORMS = set("gib nimm sprich lies sieh iss helf wirf triff".split())

# "abzuarbeitend": the gerundive of a verb with a separable prefix is no word form of its
# own (it only stands inflected before a noun), nor is one of a verb beginning with zu-,
# zurück- or zusammen- (zuzuordnende, zurückzugebende).  The participles of these verbs
# (zuhörend, zunehmenden, zurückgebende) are ordinary words and stay.
# "hinzu" is a prefix of its own (hinzufügend); a gerundive of a hin-verb is rare.
GERUNDIVE_PREFIXES = [p for p in PREFIXES if p != "hin"] + ["hinzu"]
GERUNDIVE = re.compile(r"^(?:%s)+zu(?!rück|sammen).+end(?:e|em|en|er|es)?$" % "|".join(
    sorted(GERUNDIVE_PREFIXES, key=len, reverse=True)))

# Entries of the word list that are no words (abbreviations written without their dot).
NOT_WORDS = {"geb"}

# Superlatives that stand alone as adverbs ("längst vergessen", "möglichst bald"); every other
# bare superlative stem is left out (see bare_superlative).
STANDALONE_SUPERLATIVES = set("längst jüngst möglichst äußerst tunlichst gefälligst höchst meist".split())


def bare_superlative(word, known):
    """Whether a lower-case entry is the bare stem of a superlative ("wichtigst", "größt"),
    which a child never writes alone: the word list has it inflected (wichtigste, wichtigsten)
    and the comparative of its adjective (wichtiger), and it is no present tense of a verb
    (du liebst: lieben, liebt)."""
    if word in STANDALONE_SUPERLATIVES or not word[:1].islower():
        return False
    if not (word.endswith("st") or word.endswith("ßt")):
        return False
    if word + "e" not in known or word + "en" not in known:
        return False
    if word.endswith("st") and word[:-2] + "t" in known and word[:-2] + "en" in known:
        return False
    bases = [word[:-2]] if word.endswith("st") else [word[:-1]]
    if word.endswith("est"):
        bases.append(word[:-3])
    return any(b + "er" in known or b + "ere" in known for b in bases)


# Noun endings: an entry with them is a common noun even where hunspell gives it no flags.
NOUN_ENDINGS = ("ung", "heit", "keit", "schaft", "nis", "tum")

LETTERS = re.compile(r"^[a-zäöüßA-ZÄÖÜ]+$")


def read_source(path):
    """(file name, stem groups): a line holds a tile
    stem, and after it the forms the dictionary also builds on that the tile cannot show
    ("ängst angst": the tile ängst makes ängstlich, and Angst stays in the dictionary)."""
    name = None
    groups = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#>"):
                name = line[2:].strip()
                continue
            if not line or line.startswith("#"):
                continue
            groups.append(line.split())
    if not name:
        sys.exit(f"{path}: first line must be '#> <file name>'")
    return name, groups


def read_pattern_lines(path):
    """Word patterns, one a line or several separated by spaces, optionally after "stem:":
    '*' stands for any letters; a pattern matches whole words whatever their case, unless it
    starts with '=' (then the case must agree) or '~' (then it only matches words written in
    lower case)."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            stem = None
            if ":" in line:
                stem, line = (x.strip() for x in line.split(":", 1))
            for item in line.split():
                mode = item[0] if item[0] in "=~" else ""
                body = item[len(mode):]
                regex = "^" + ".*".join(re.escape(p) for p in body.split("*")) + "$"
                if mode == "~":
                    regex = "^(?=(?-i:[a-zäöüß]))" + regex[1:]
                yield stem, re.compile(regex, 0 if mode == "=" else re.IGNORECASE)


def read_patterns(path):
    return [p for _, p in read_pattern_lines(path)]


def read_other_family(path):
    """Word patterns of other families: "pattern" leaves the words out of every list,
    "stem: pattern" only the words that a list builds on that stem alone (Gedächtnis belongs
    to denken, not to Dach)."""
    everywhere, of_stem = [], {}
    for stem, pattern in read_pattern_lines(path):
        (of_stem.setdefault(stem, []) if stem else everywhere).append(pattern)
    return everywhere, of_stem


def other_family_words(found, groups, of_stem, known):
    """The words of found that match a pattern of a stem and that the list builds on that
    stem's group alone (a tile and its plain forms, "ängst angst")."""
    out = set()
    for group in groups:
        patterns = [p for member in group for p in of_stem.get(member, [])]
        if not patterns:
            continue
        suspects = {w for w in found if matches_any(w, patterns)}
        if not suspects:
            continue
        rest, _ = build_matcher([s.lower() for g in groups if g is not group for s in g], known)
        out |= {w for w in suspects if not rest.match(w.lower())}
    return out


def matches_any(word, patterns):
    return any(p.match(word) for p in patterns)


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


# Stems whose umlaut belongs to the family although the word list shows no plural, present
# tense or comparative with it (froh - fröhlich, Tag - täglich, Wut - wütend), checked by hand.
UMLAUT_FAMILY = set("""aug durst froh frost gefahr glaub gunst kost lach nass natur roll sprach
tafel tag voll wasser woch wolk wut""".split())

# Stems whose umlaut the rule below would take although it makes the words of another family
# (Bus - Büste, Sage - Säge, Wagen - wägen), checked by hand.
NO_UMLAUT = set("""bus sag wag""".split())


def umlaut_in_family(stem, umlaut, known):
    """Whether the umlaut belongs to the stem's own words: the word list has a plural or
    diminutive of its noun or an adjective with -lich (Vögel, Gärten, Bäumchen, häuslich), a
    present tense of its verb that is no verb of its own (fährt, läufst, but not sägt) or a
    comparative of its adjective (kälter, länger)."""
    if stem in NO_UMLAUT:
        return False
    if stem in UMLAUT_FAMILY:
        return True
    cap = lambda w: w[:1].upper() + w[1:]
    noun = any(cap(stem) + e in known for e in ("", "e", "en", "er"))
    if noun and (any(cap(umlaut) + e in known for e in ("", "e", "en", "er", "chen", "lein"))
                 or umlaut + "lich" in known):
        return True
    if stem + "en" in known and umlaut + "en" not in known and \
            (umlaut + "t" in known or umlaut + "st" in known):
        return True
    return stem in known and umlaut + "er" in known and umlaut + "ere" in known


def alternation(items):
    return "(?:" + "|".join(re.escape(x) for x in sorted(set(items), key=len, reverse=True)) + ")"


def build_matcher(stems, known):
    forms = set()
    past = set()
    for s in stems:
        forms.add(s)
        u = umlauted(s)
        if u and umlaut_in_family(s, u, known):
            forms.add(u)
        for f in STRONG_FORMS.get(s, "").split():
            forms.add(f)
            # Present forms (Helfer) and participles (bekannter, gedachter) take -er.
            if not any(c in "äöü" for c in f) and f not in PRESENT_FORMS \
                    and not f.endswith(("nnt", "cht")):
                past.add(f)
    pre = alternation(PREFIXES)
    stem = alternation(forms)
    # A joint after a short stem mostly makes false compounds ("tal-en-tier-t").
    long_stem = alternation([f for f in forms if len(f) >= 4])
    end = alternation(ENDINGS)
    joint = alternation([j for j in JOINTS if j])
    pattern = (rf"^(?:{pre}){{0,2}}(?:{long_stem}{joint}{stem}|{stem}(?:{stem})?)"
               rf"(?:{end}){{0,3}}$")
    foreign = None
    if past:
        foreign = re.compile(rf"^(?:{pre}){{0,2}}{alternation(past)}"
                             rf"{alternation(STRONG_FOREIGN_ENDINGS)}(?:{end}){{0,2}}$")
    return re.compile(pattern), foreign


def sort_key(word):
    folded = word.lower().translate(str.maketrans({"ä": "a", "ö": "o", "ü": "u", "ß": "ss"}))
    return (folded, word.lower(), word)


def plain_word(w):
    # Letters only, capital at most at the start: no abbreviations such as "ABC" or "GmbH".
    return len(w) >= 2 and LETTERS.match(w) and not any(c.isupper() for c in w[1:])


def load_words():
    words = []
    with open(WORDLIST, encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if plain_word(w):
                words.append(w)
    return words


# Flags of de_DE.aff: only inside compounds, forbidden, needs an affix.
SKIP_FLAGS = set("odh")


def filtered_aff(path):
    """The affix file without the rules whose result may only stand inside a compound or is
    forbidden (their continuation flags say so)."""
    out = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        parts = lines[i].split()
        if len(parts) == 4 and parts[0] in ("PFX", "SFX") and parts[3].isdigit():
            count = int(parts[3])
            rules = lines[i + 1:i + 1 + count]
            keep = []
            for r in rules:
                add = r.split()[3] if len(r.split()) > 3 else ""
                if "/" in add and SKIP_FLAGS & set(add.split("/", 1)[1]):
                    continue
                keep.append(r)
            out.append(" ".join(parts[:3] + [str(len(keep))]))
            out.extend(keep)
            i += 1 + count
            continue
        out.append(lines[i])
        i += 1
    return "\n".join(out)


def unmunch(entries, aff_text):
    with tempfile.TemporaryDirectory() as tmp:
        dic_path = os.path.join(tmp, "x.dic")
        aff_path = os.path.join(tmp, "x.aff")
        with open(dic_path, "w", encoding="utf-8") as f:
            f.write(f"{len(entries)}\n")
            f.writelines(e + "\n" for e in entries)
        with open(aff_path, "w", encoding="utf-8") as f:
            f.write(aff_text)
        run = subprocess.run(["unmunch", dic_path, aff_path], capture_output=True, check=True)
    return {w for w in run.stdout.decode("utf-8").split("\n") if plain_word(w)}


def hunspell_forms():
    """(stand-alone forms of common words, forms of proper names) of de_DE."""
    common, names = [], []
    with open(HUNSPELL_DIC, encoding="utf-8") as f:
        next(f)  # the entry count
        for line in f:
            line = line.rstrip("\n")
            if not line or line[0] in "\t#":
                continue
            word, _, flags = line.partition("/")
            if SKIP_FLAGS & set(flags):
                continue
            # Names take a genitive -s and nothing else: no plural, no place in a compound.
            if word[:1].isupper() and flags in ("", "S") and not word.endswith(NOUN_ENDINGS):
                names.append(line)
            else:
                common.append(line)
    aff = filtered_aff(HUNSPELL_AFF)
    common_forms = unmunch(common, aff)
    name_forms = unmunch(names, aff) - common_forms
    return common_forms, name_forms


def read_roots(path):
    roots = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if len(line) < 4 or line != line.lower() or not LETTERS.match(line):
                sys.exit(f"{path}: a root is four or more lower-case letters: {line}")
            roots.append(line)
    return roots


def shipped_tiles():
    """(prefixes, stems, suffixes) of every tile the program ships: the stem lists, the vowel
    lists (and so the stem game's list, which is their union) and the affix lists."""
    def plain_lines(path):
        with open(path, encoding="utf-8") as f:
            return [l.strip() for l in f if l.strip() and not l.startswith("#")]
    stems = set()
    for src in os.listdir(SRC):
        if src.endswith(".src"):
            stems |= {g[0] for g in read_source(os.path.join(SRC, src))[1]}
    for line in plain_lines(os.path.join(SRC, "vowel_table.txt")):
        stems |= set(line.split()[2:])
    for line in plain_lines(os.path.join(SRC, "vowel_additions.txt")):
        stems.add(line.split()[1])
    prefixes = plain_lines(os.path.join(AFFIX, "prefix.afx"))
    suffixes = plain_lines(os.path.join(AFFIX, "suffix.afx"))
    return prefixes, sorted(stems), suffixes


# How the made-up word generator changes a drawn ending before it joins the parts: keit never
# stands alone (igkeit itself turns into one of the others), heit becomes enheit, ung gets
# ig or lich.
PSEUDO_ENDINGS = {"keit": ("lichkeit", "barkeit", "samkeit"), "igkeit": ("lichkeit", "barkeit", "samkeit"),
                  "heit": ("enheit",), "ung": ("igung", "lichung")}


def pseudo_joins(prefixes, stems, suffixes):
    """Every text, in lower case, that the made-up word generator can build from the tiles
    (a superset: the rules that drop a candidate are not applied)."""
    out = set()
    for stem in stems:
        for suffix in suffixes + [""]:
            for ending in PSEUDO_ENDINGS.get(suffix.lower(), (suffix,)):
                for prefix in prefixes + [""]:
                    w = (prefix + stem + ending).lower()
                    out.add(w)
                    # "verratst" is written "verratest" (every st of the word changes).
                    if w.endswith(("tst", "dst")):
                        out.add(w.replace("st", "est"))
    return out


def write_filter(forms, blocked_words, blocked_patterns_path, roots):
    """data/filter/: what the generators must never offer. realwords.lex holds every form of
    the word lists (any case, names included) that the made-up word generator can build from
    the shipped tiles, and every word the dictionaries leave out as blocked; blocklist.txt
    and roots.txt are the reviewed lists, one pattern or root a line."""
    os.makedirs(FILTER, exist_ok=True)
    joins = pseudo_joins(*shipped_tiles())
    real = {f.lower() for f in forms if f.lower() in joins} | {w.lower() for w in blocked_words}
    write_lines(os.path.join(FILTER, "realwords.lex"), sorted(real, key=sort_key))
    patterns = []
    with open(blocked_patterns_path, encoding="utf-8") as f:
        for line in f:
            patterns += line.split("#", 1)[0].split()
    write_lines(os.path.join(FILTER, "blocklist.txt"), patterns)
    write_lines(os.path.join(FILTER, "roots.txt"), roots)
    print(f"filter: {len(joins)} made-up joins, {len(real)} real words among them or blocked, "
          f"{len(patterns)} block patterns, {len(roots)} roots")


def write_lines(path, lines):
    data = "".join(l + "\r\n" for l in lines).encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)


def main():
    for path, package in ((WORDLIST, "wngerman"), (HUNSPELL_DIC, "hunspell-de-de")):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: apt-get install {package}")
    if not shutil.which("unmunch"):
        sys.exit("unmunch is missing: apt-get install hunspell-tools")
    words = load_words()
    common, names = hunspell_forms()
    caps = {w for w in common if w[0].isupper()}
    blocked = read_patterns(BLOCKLIST)
    foreign, foreign_of_stem = read_other_family(OTHER_FAMILY)
    # Proper names are no evidence of a word family (Rühe is no plural of Ruhe).
    known = (set(words) | caps) - names
    all_known = set(words) | common
    roots = read_roots(VULGAR_ROOTS)
    all_blocked = set()
    os.makedirs(TEXT, exist_ok=True)
    os.makedirs(FACIT, exist_ok=True)
    report = os.environ.get("KALVENTO_GEN_REPORT")
    for src in sorted(os.listdir(SRC)):
        if not src.endswith(".src"):
            continue
        name, groups = read_source(os.path.join(SRC, src))
        tiles = [g[0] for g in groups]
        stems = [s for g in groups for s in g]
        for s in stems:
            if matches_any(s, blocked) or any(r in s.lower() for r in roots):
                sys.exit(f"{src}: the stem {s} is on the block list or holds a vulgar root")
        write_lines(os.path.join(TEXT, name), tiles)
        matcher, strong_foreign = build_matcher([s.lower() for s in stems], known)
        found = {w for w in words if matcher.match(w.lower())}
        if strong_foreign:
            found = {w for w in found if not strong_foreign.match(w.lower())}
        found = {w for w in found if not (w[0].islower() and GERUNDIVE.match(w))}
        found -= NOT_WORDS
        found -= names
        superlatives = {w for w in found if bare_superlative(w, all_known)}
        found -= superlatives
        # The capitalised twin of every lower-case word (schule -> Schule, vögel -> Vögel).
        twins = {w[0].upper() + w[1:] for w in found if w[0].islower()}
        # "des Laufens" in the word list shows the noun "das Laufen" of a selected infinitive.
        nouns = {w[:-1] for w in found if w[0].isupper() and w.endswith("ens") and w[:-1].lower() in found}
        added = ((twins & caps) | nouns) - found
        found |= added
        unsuitable = {w for w in found if matches_any(w, blocked)}
        left_out = unsuitable | {w for w in found if matches_any(w, foreign)}
        left_out |= other_family_words(found, groups, foreign_of_stem, known)
        found -= left_out
        all_blocked |= unsuitable
        if report:
            with open(os.path.join(report, os.path.splitext(name)[0] + ".txt"), "w") as r:
                for title, items in (("ADDED", added - left_out), ("BLOCKED", unsuitable),
                                     ("OTHER", left_out - unsuitable), ("SUPERLATIVE", superlatives)):
                    r.write(title + " " + " ".join(sorted(items, key=sort_key)) + "\n")
        found = sorted(found, key=sort_key)
        base = re.sub(r"(?i)(\.txt)+$", "", name)
        write_lines(os.path.join(FACIT, base + ".lex"), found)
        print(f"{name}: {len(tiles)} stems, {len(found)} words ({len(added - left_out)} capitalised "
              f"forms added, {len(unsuitable)} blocked, {len(left_out - unsuitable)} of other families, "
              f"{len(superlatives)} bare superlatives left out)")
    write_filter(set(words) | common | names, all_blocked, BLOCKLIST, roots)


if __name__ == "__main__":
    main()
