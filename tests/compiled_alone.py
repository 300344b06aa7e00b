#!/usr/bin/env python3
#
# Each source file compiles on its own, as a build without unity units compiles it: a unit of
# several files hides an include a file lacks when an earlier file of the unit has it. Compiling
# every file alone costs about as long as the whole build again, so a test run compiles alone
# (syntax only, with the flags of its unit) the files that can have started to lack an include
# since every file last compiled alone. tests/compiled_alone.list holds each file as it was
# then (a hash of its text, and for a header its include lines), and the run compiles alone:
#   - each source file changed or added since;
#   - each header changed since, on its own (with the flags of a unit that includes it), and
#     its .cpp beside it, which includes it first;
#   - every source that includes, directly or through other headers of the program, a header
#     that has lost an include line since.
#
#   compiled_alone.py <source tree> <build folder>          the files above
#   compiled_alone.py --all <source tree> <build folder>    every file; where all compile
#                                                           alone, the list is written anew
# The build folder is configured with compile commands (compile_commands.json).
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from sourcetree import INCLUDE, closure, read, resolve, sources

LIST = os.path.join('tests', 'compiled_alone.list')


def fingerprint(path):
    with open(path, 'rb') as f:
        return hashlib.sha1(f.read()).hexdigest()


def read_list(root):
    """Each file as it was when every file last compiled alone: path -> (hash, include lines)."""
    known = {}
    with open(os.path.join(root, LIST), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                digest, path, *lines = line.split()
                known[path] = (digest, set(lines))
    return known


def include_lines(path):
    """A file's include lines as written: '<QString>', '"platform/log.h"'."""
    marks = {'<': '<>', '"': '""'}
    return {marks[kind][0] + name + marks[kind][1] for kind, name in INCLUDE.findall(read(path))}


def write_list(root, files):
    real = os.path.realpath(root)
    with open(os.path.join(root, LIST), 'w', encoding='utf-8') as f:
        f.write('# Every file below compiled alone as it stands here (tests/compiled_alone.py --all):\n'
                '# a hash of its text and, for a header, its include lines.\n')
        for p in files:
            lines = ' '.join(sorted(include_lines(p))) if p.endswith('.h') else ''
            f.write(f'{fingerprint(p)} {os.path.relpath(p, real)} {lines}'.rstrip() + '\n')


def unit_commands(build):
    """Each source file's compile command: its own, or that of the unity unit holding it."""
    path = os.path.join(build, 'compile_commands.json')
    with open(path) as f:
        entries = json.load(f)
    commands = {}
    for e in entries:
        # CMake writes "<flags> -o <object> -c <source>", the object's path unquoted: the flags
        # end where the object begins.
        command = e['command']
        cut = command.rfind(' -o ')
        args = shlex.split(command[:cut] if cut >= 0 else command)
        while args and os.path.basename(args[0]) == 'ccache':
            args = args[1:]
        files = [os.path.realpath(os.path.join(e['directory'], e['file']))]
        if '/Unity/unity_' in e['file']:
            with open(os.path.join(e['directory'], e['file']), encoding='utf-8') as u:
                files = [os.path.realpath(p) for p in re.findall(r'^#include "(.+)"$', u.read(), re.M)]
        for f in files:
            commands[f] = (e['directory'], args, e['file'])
    return commands


def alone(command, source):
    """The unit's command, for `source` alone, syntax only."""
    directory, args, _ = command
    out, skip = [], False
    for a in args:  # a dependency file would be written for the unit
        if skip:
            skip = False
        elif a in ('-MF', '-MT', '-MQ'):
            skip = True
        elif a not in ('-MD', '-MMD'):
            out.append(a)
    return directory, out + ['-fsyntax-only', source]


def chosen(root, known):
    """The files that can have started to lack an include since they were listed: source files,
    and headers that changed (compiled alone through a file that includes only them)."""
    real = os.path.realpath(root)
    all_files = sources(root)
    changed = [p for p in all_files if known.get(os.path.relpath(p, real), ('',))[0] != fingerprint(p)]
    picked = {p for p in changed if p.endswith('.cpp')}
    picked |= {p[:-2] + '.cpp' for p in changed if p.endswith('.h')}
    picked |= {p for p in changed if p.endswith('.h')}
    lost = {p for p in changed if p.endswith('.h') and os.path.relpath(p, real) in known
            and known[os.path.relpath(p, real)][1] - include_lines(p)}
    if lost:
        # Followed through the program's own headers only: a source whose headers bring one
        # that lost a line.
        dirs = [os.path.join(root, 'src'), os.path.join(root, 'tests')]
        direct = {p: [r for r in (resolve(p, kind, name, dirs) for kind, name in INCLUDE.findall(read(p))
                                  if kind == '"') if r] for p in all_files}
        reached = lambda p: closure(p, lambda q: direct.get(q, ()))
        picked |= {p for p in all_files if p.endswith('.cpp') and reached(p) & lost}
    return sorted(p for p in picked if os.path.isfile(p))


def header_commands(root, commands):
    """Each header's compile command: that of a source file that includes it, directly or
    through other headers."""
    dirs = [os.path.join(root, 'src'), os.path.join(root, 'tests')]
    direct = {p: [r for r in (resolve(p, kind, name, dirs) for kind, name in INCLUDE.findall(read(p))
                              if kind == '"') if r and r.endswith('.h')] for p in sources(root)}
    found = {}
    reached = {p: commands[p] for p in direct if p in commands}
    while reached:
        following = {}
        for p, command in sorted(reached.items()):
            for h in direct.get(p, ()):
                if h not in found and h not in commands:
                    found[h] = following[h] = command
        reached = following
    return found


def alone_header(command, header, folder):
    """The unit's command for a file that includes `header` alone."""
    probe = os.path.join(folder, hashlib.sha1(header.encode()).hexdigest() + '.cpp')
    with open(probe, 'w') as f:
        f.write(f'#include "{header}"\n')
    return alone(command, probe)


def compile_all(jobs):
    def run(job):
        directory, args = job
        r = subprocess.run(args, cwd=directory, capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr
    workers = max(1, len(os.sched_getaffinity(0)))
    with ThreadPoolExecutor(workers) as pool:
        return list(pool.map(run, jobs))


def proves_itself(commands, root):
    """The command made for a file alone compiles a file that is whole and refuses one that
    calls a member of a class it only declares ahead, as the files this check is for do."""
    src = os.path.realpath(root) + '/src/'
    unit = next((c for f, c in sorted(commands.items()) if f.startswith(src)), None)
    if unit is None:
        print('No compile command for a file below src/ in compile_commands.json.')
        return False
    with tempfile.TemporaryDirectory() as t:
        whole, lacking = os.path.join(t, 'whole.cpp'), os.path.join(t, 'lacking.cpp')
        with open(whole, 'w') as f:
            f.write('#include <QString>\nint whole(const QString& s) { return int(s.size()); }\n')
        with open(lacking, 'w') as f:
            f.write('class QString;\nint lacking(const QString* s) { return int(s->size()); }\n')
        got = [code for code, _ in compile_all([alone(unit, whole), alone(unit, lacking)])]
    if got[0] != 0 or got[1] == 0:
        print('The compile command made for a file alone does not tell a whole file from one that '
              f'lacks an include (exit codes {got[0]} and {got[1]}).')
        return False
    return True


def main(argv):
    every = argv[:1] == ['--all']
    argv = argv[1:] if every else argv
    root, build = argv[0], argv[1]
    commands = unit_commands(build)
    if not proves_itself(commands, root):
        return 1
    if every:
        files = sources(root)
    else:
        files = chosen(root, read_list(root))
    headers = header_commands(root, commands)
    files = [f for f in files if f in commands or f in headers]
    with tempfile.TemporaryDirectory() as probes:
        results = compile_all([alone(commands[f], f) if f in commands else
                               alone_header(headers[f], f, probes) for f in files])
    failed = [(f, out) for f, (code, out) in zip(files, results) if code != 0 or 'warning:' in out]
    for f, out in failed:
        print(f'== {os.path.relpath(f, os.path.realpath(root))} does not compile alone:\n{out}')
    print(f'{len(files) - len(failed)} of {len(files)} files compile alone.')
    if every and not failed:
        # A source this build does not compile is left off the list, so a run that builds it
        # compiles it alone until the list is written by one that does.
        write_list(root, [p for p in sources(root) if p.endswith('.h') or p in files])
        print(f'Every file compiles alone: {LIST} is written anew.')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
