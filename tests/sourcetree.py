# The program's source files and the include lines between them, as the checks of the tree read
# them (includes_test.py, compiled_alone.py): every branch of a conditional taken.
import os
import re

TOPS = ('src', 'tests', 'bench', 'fuzz')
# An include line: its kind ('"' or '<') and the name between the marks.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)


def sources(root):
    """Every .cpp and .h file below the source tree's folders of code, by its real path."""
    found = []
    for top in TOPS:
        for d, _, files in os.walk(os.path.join(root, top)):
            found += [os.path.realpath(os.path.join(d, f)) for f in files if f.endswith(('.cpp', '.h'))]
    return sorted(found)


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def resolve(path, kind, name, dirs):
    """The file an include line of `path` names: beside `path` first for a quoted name, then in
    `dirs`; None for one found nowhere (the C and C++ libraries, generated files)."""
    for d in ([os.path.dirname(path)] if kind == '"' else []) + list(dirs):
        candidate = os.path.realpath(os.path.join(d, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def closure(start, included):
    """`start` and every file reached from it, `included(path)` giving a file's includes."""
    seen, todo = set(), [start]
    while todo:
        p = todo.pop()
        if p not in seen:
            seen.add(p)
            todo.extend(included(p))
    return seen
