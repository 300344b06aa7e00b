#!/usr/bin/env python3
#
# Every source compiles on its own, not only inside its folder's unity unit or behind the
# precompiled headers, as far as the Qt classes it names go: a file that names one has a header
# that defines it among the headers it includes itself (followed through the program's and Qt's
# headers). A header may name a class that is only declared ahead ("class QLabel;"), and so may a
# source file that only passes a pointer or reference to it along; a source file that makes one,
# reads a member's name through the class ("QLabel::"), or hands it to a template
# ("findChild<QLabel*>") needs its definition.
#
# A unit built from several files hides a missing include when an earlier file includes the
# header; compiling every file alone shows it, but costs about as long as the whole build again.
# This check reads the include lines instead (every branch of a conditional taken): it never
# reports a class the compiler would find, and it cannot see a member called through a pointer
# whose class the file never names.
#
#   includes_test.py <source tree> <include folders of Qt's modules, ";" between them>
# The check first proves itself on a small tree of its own.
import os
import re
import sys
import tempfile

from sourcetree import INCLUDE, closure, read, resolve, sources

STRIP = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s"]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# A definition: class/struct/union/enum with a body or a base list, an alias, a macro.
DEFINITION = re.compile(
    r'\b(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+'
    r'(?:(?:Q_\w+|alignas\s*\([^)]*\)|\[\[[^\]]*\]\])\s+)*(\w+)\s*(?:final\s*)?(?:<[^;{]*?>\s*)?[:{]'
    r'|\busing\s+(\w+)\s*='
    r'|\btypedef\b[^;{]*?\b(\w+)\s*;'
    r'|^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M)
AHEAD = re.compile(r'\b(?:class|struct)\s+(?:Q_\w+\s+)?(\w+)\s*;')
TOKEN = re.compile(r'(?<![\w.])(?<!->)([A-Za-z_]\w*)')
QT_NAME = re.compile(r'Q[A-Z]\w*$')


def strip(text):
    """The text without comments and string and character literals (replaced by a blank)."""
    return STRIP.sub(' ', text)


class Tree:
    def __init__(self, root, qt_dirs):
        self.dirs = [os.path.join(root, 'src'), os.path.join(root, 'tests')] + qt_dirs
        self.qt_dirs = qt_dirs
        self.cache = {}  # path -> (includes, definitions, declared ahead, code)

    def read(self, path):
        if path not in self.cache:
            raw = read(path)
            code = strip(raw)
            found = (resolve(path, kind, name, self.dirs) for kind, name in INCLUDE.findall(raw))
            includes = [r for r in found if r]
            defined = set()
            for groups in DEFINITION.findall(code):
                defined.update(g for g in groups if g)
            self.cache[path] = (includes, defined, set(AHEAD.findall(code)), code)
        return self.cache[path]

    def closure(self, path):
        return closure(path, lambda p: self.read(p)[0])


def qt_index(tree):
    """Every Qt class, alias and macro a module header of the include folders defines."""
    names = set()
    for d in tree.qt_dirs:
        for f in os.listdir(d):
            if f.endswith('.h'):
                defined = tree.read(os.path.realpath(os.path.join(d, f)))[1]
                names.update(n for n in defined if QT_NAME.match(n))
    return names


def only_pointed_to(name, code):
    """Whether every use of `name` in `code` is a pointer or reference outside a template
    argument list ("QLabel* label", "const QWidget& w"), which a declaration ahead allows;
    "findChild<QLabel*>", "QLabel::", "new QLabel" and values need the definition."""
    for m in re.finditer(r'\b' + name + r'\b', code):
        before = code[:m.start()].rstrip()[-2:]
        after = code[m.end():m.end() + 40].lstrip()
        after = after[5:].lstrip() if after.startswith('const') else after
        if before.endswith('<') or before == '::' or not after[:1] in ('*', '&'):
            return False
    return True


def faults(root, qt_dirs):
    tree = Tree(root, qt_dirs)
    checked = qt_index(tree)
    found = []
    real = os.path.realpath(root)
    for f in sources(root):
        code = AHEAD.sub(' ', INCLUDE.sub(' ', tree.read(f)[3]))
        missing = set(TOKEN.findall(code)) & checked
        if not missing:
            continue
        have, declared = set(), set()
        for p in tree.closure(f):
            have |= tree.read(p)[1]
            declared |= tree.read(p)[2]
        for name in sorted(missing - have):
            if name in declared and (f.endswith('.h') or only_pointed_to(name, code)):
                continue
            found.append(f'{os.path.relpath(f, real)}: names {name}, which no header it includes defines')
    return found


def proves_itself(qt_dirs):
    with tempfile.TemporaryDirectory() as t:
        os.makedirs(os.path.join(t, 'src', 'a'))
        files = {
            'src/a/box.h': '#pragma once\nclass QLabel;\nstruct Box { QLabel* label; };\n',
            'src/a/box.cpp': '#include "a/box.h"\nvoid show(Box& b) { QLabel* l = b.label; l->show(); }\n',
            'src/a/fine.cpp': '#include "a/box.h"\n#include <QLabel>\n// QSpinBox\nQLabel* make() { return new QLabel("QCheckBox"); }\n',
            'src/a/user.cpp': '#include "a/box.h"\nvoid use(Box& b, QLabel* l) { b.label = new QLabel; }\n',
            'src/a/finder.cpp': '#include "a/box.h"\nvoid find(QObject* o) { o->findChild<QLabel*>(); }\n',
        }
        for name, text in files.items():
            with open(os.path.join(t, name), 'w') as f:
                f.write(text)
        got = faults(t, qt_dirs)
        want = ['src/a/finder.cpp: names QLabel, which no header it includes defines',
                'src/a/finder.cpp: names QObject, which no header it includes defines',
                'src/a/user.cpp: names QLabel, which no header it includes defines']
        if got != want:
            print('The check does not see what it looks for. On its own tree it reported:')
            print('\n'.join(got) or '(nothing)')
            return False
    return True


def main():
    root = sys.argv[1]
    qt_dirs = list(dict.fromkeys(d for a in sys.argv[2:] for d in a.split(';') if os.path.isdir(d)))
    if not any(os.path.isfile(os.path.join(d, 'QLabel')) for d in qt_dirs):
        print('No include folder holds QtWidgets\' headers:', ' '.join(sys.argv[2:]))
        return 1
    if not proves_itself(qt_dirs):
        return 1
    found = faults(root, qt_dirs)
    if found:
        print('\n'.join(found))
        print(f'{len(found)} names whose definition a file does not include itself.')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
