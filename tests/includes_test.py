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

STRIP = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s"]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
# A definition: class/struct/union/enum with a body or a base list, an alias, a macro.
DEFINITION = re.compile(
    r'\b(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+'
    r'(?:(?:Q_\w+|alignas\s*\([^)]*\)|\[\[[^\]]*\]\])\s+)*(\w+)\s*(?:final\s*)?(?:<[^;{]*?>\s*)?[:{]'
    r'|\busing\s+(\w+)\s*='
    r'|\btypedef\b[^;{]*?\b(\w+)\s*;'
    r'|^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M)
ENUM_BODY = re.compile(r'\benum\b[^;{()]*\{([^}]*)\}')
ENUMERATOR = re.compile(r'(?:^|,)\s*(\w+)')
AHEAD = re.compile(r'\b(?:class|struct)\s+(?:Q_\w+\s+)?(\w+)\s*;')
TOKEN = re.compile(r'(?<![\w.])(?<!->)([A-Za-z_]\w*)')
QT_NAME = re.compile(r'Q[A-Z]\w*$')


def strip(text):
    """The text without comments and string and character literals (replaced by a blank)."""
    return STRIP.sub(' ', text)


class Tree:
    def __init__(self, root, qt_dirs):
        self.root = root
        self.project_dirs = [os.path.join(root, 'src'), os.path.join(root, 'tests')]
        self.qt_dirs = qt_dirs
        self.cache = {}  # path -> (includes, definitions, declared ahead, enumerators, code)

    def read(self, path):
        if path not in self.cache:
            with open(path, encoding='utf-8', errors='replace') as f:
                raw = f.read()
            code = strip(raw)
            includes = []
            for kind, name in INCLUDE.findall(raw):
                found = self.resolve(path, kind, name)
                if found:
                    includes.append(found)
            defined = set()
            for groups in DEFINITION.findall(code):
                defined.update(g for g in groups if g)
            ahead = set(AHEAD.findall(code))
            # An enumerator may share a type's name: a file that has it named the value.
            values = set()
            for body in ENUM_BODY.findall(code):
                values.update(ENUMERATOR.findall(body))
            self.cache[path] = (includes, defined, ahead, values, code)
        return self.cache[path]

    def resolve(self, path, kind, name):
        dirs = ([os.path.dirname(path)] if kind == '"' else []) + self.project_dirs + self.qt_dirs
        for d in dirs:
            candidate = os.path.normpath(os.path.join(d, name))
            if os.path.isfile(candidate):
                return candidate
        return None  # the C and C++ libraries, generated files: not followed

    def closure(self, path):
        seen, todo = set(), [path]
        while todo:
            p = todo.pop()
            if p in seen:
                continue
            seen.add(p)
            todo.extend(self.read(p)[0])
        return seen


def qt_index(tree):
    """Every Qt class, alias and macro a module header of the include folders defines."""
    names = set()
    for d in tree.qt_dirs:
        for f in os.listdir(d):
            if f.endswith('.h'):
                names.update(n for n in tree.read(os.path.join(d, f))[1] if QT_NAME.match(n))
    return names


def sources(root):
    for top in ('src', 'tests', 'bench', 'fuzz'):
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.join(d, f)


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
    for f in sorted(sources(root)):
        includes, defined, ahead, values, code = tree.read(f)
        code = AHEAD.sub(' ', INCLUDE.sub(' ', code))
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
            found.append(f'{os.path.relpath(f, root)}: names {name}, which no header it includes defines')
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
