#!/usr/bin/env python3
# Lists the functions declared in a header of the model library (kalvento_model) whose name
# appears nowhere under src/ except in its declarations and definitions (comments and string
# texts stripped), and says whether a test names it. Name-based, so a lower bound: a name that
# is also used for something else (an overload, another class's member, a call from another
# function no one calls) counts as called. Lambdas stored in members show as "__anon".
#
# A function whose comment just above it in its header begins "Test seam:" is how the tests put
# a fake in place of a side effect, or reset what the program keeps once found (the fakes of
# tests/support/): those are kept on purpose and listed apart, after the rest.
#
#   python3 tools/testonly_functions.py [source tree]
import json, os, re, subprocess, sys
root = sys.argv[1] if len(sys.argv) > 1 else '.'
os.chdir(root)
cm = open('CMakeLists.txt').read()
block = re.search(r'set\(KV_MODEL_SOURCES(.*?)\)', cm, re.S).group(1)
headers = [ 'src/' + s[:-4] + '.h' for s in block.split() if s.endswith('.cpp')]
headers = [h for h in headers if os.path.exists(h)]
def tags(files):
    out = subprocess.run(['ctags', '--output-format=json', '--languages=C++', '--kinds-C++=pf',
                          '--fields=+nKSe', '-f', '-'] + files, capture_output=True, text=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith('{')]
srcfiles = []
for d, _, fs in os.walk('src'):
    for f in fs:
        if f.endswith(('.cpp', '.h')): srcfiles.append(os.path.join(d, f))
decls = [t for t in tags(headers)]
alltags = tags(srcfiles)
# lines that declare or define a function, by (path, line) and name
own = {}
for t in alltags:
    own.setdefault(t['name'], set()).update((t['path'], n) for n in range(t['line'], t.get('end', t['line']) + 1) if n == t['line'])
def strip(line):
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return line.split('//')[0]
text = {f: [strip(l) for l in open(f, encoding='utf-8', errors='replace').read().split('\n')] for f in srcfiles}
testtext = {}
for d, _, fs in os.walk('tests'):
    for f in fs:
        if f.endswith(('.cpp', '.h')):
            p = os.path.join(d, f); testtext[p] = open(p, encoding='utf-8', errors='replace').read()
def isSeam(t):
    lines = open(t['path'], encoding='utf-8', errors='replace').read().split('\n')
    i = t['line'] - 2  # the line above the declaration
    while i >= 0 and lines[i].strip().startswith('//'):
        if lines[i].strip().startswith('// Test seam:'): return True
        i -= 1
    return False
seen = set()
seams = []
for t in sorted(decls, key=lambda t: (t['path'], t['line'])):
    name = t['name']
    if name.startswith(('operator', '~', '__anon')): continue
    scope = t.get('scope', '')
    if scope and scope.split('::')[-1] == name: continue  # constructor
    key = (t['path'], scope, name)
    if key in seen: continue
    seen.add(key)
    rx = re.compile(r'(?<![\w~])' + re.escape(name) + r'\b')
    uses = [(f, i + 1) for f, ls in text.items() for i, l in enumerate(ls) if rx.search(l)
            and (f, i + 1) not in own.get(name, set())]
    if uses: continue
    intests = any(rx.search(s) for s in testtext.values())
    row = '%s:%d\t%s%s\t%s' % (t['path'], t['line'], (scope + '::') if scope else '', name,
                               'tests' if intests else 'nobody')
    if isSeam(t):
        seams.append(row)
    else:
        print(row)
if seams:
    print('\n# Test seams (marked "// Test seam:" in their headers), kept for the fakes:')
    for row in seams: print(row)
