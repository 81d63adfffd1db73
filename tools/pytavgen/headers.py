"""Reads the enumerations of the SDK's public headers (the SDK headers are their source)."""
import os
import re

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|[A-Za-z_]\w*|\S', re.S)


def read_enums(path):
    """Returns [(qualified enum name, [enumerator names])] in file order."""
    text = open(path).read()
    text = re.sub(r'^\s*#.*$', '', text, flags=re.M)
    tokens = [t for t in TOKEN.findall(text) if not t.startswith('//') and not t.startswith('/*')]
    scopes, found = [], []
    pending = None  # name of a namespace/struct/class whose '{' comes next
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t in ('namespace', 'struct', 'class') and i + 1 < len(tokens) and re.match(r'\w', tokens[i + 1]):
            pending = tokens[i + 1]
            i += 2
            continue
        if t == 'enum':
            j = i + 1
            if tokens[j] in ('class', 'struct'):
                j += 1
            name = tokens[j]
            while tokens[j] not in ('{', ';'):
                j += 1
            if tokens[j] == '{':
                k = j + 1
                body = []
                while tokens[k] != '}':
                    body.append(tokens[k])
                    k += 1
                names, expect = [], True
                depth = 0
                for b in body:
                    if b == '(':
                        depth += 1
                    elif b == ')':
                        depth -= 1
                    elif b == ',' and depth == 0:
                        expect = True
                    elif expect and re.match(r'[A-Za-z_]\w*$', b):
                        names.append(b)
                        expect = False
                found.append(('::'.join(scopes + [name]), names))
                i = k + 1
                continue
        if t == '{':
            scopes.append(pending or '')
            pending = None
        elif t == '}':
            if scopes:
                scopes.pop()
        elif t == ';':
            pending = None
        i += 1
    return [(name.replace('::::', '::').strip(':'), names) for name, names in found]


def load_enums(include_dir, model):
    per_file = {}
    for root, _, files in os.walk(include_dir):
        for f in sorted(files):
            if not f.endswith(('.h', '.hpp')):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, include_dir)
            enums = read_enums(path)
            per_file[rel] = enums
            model.enums_per_file[rel] = enums
            for name, names in enums:
                scope = name.rsplit('::', 1)[0] if '::' in name else ''
                model.enums[name] = [(n, f'{scope}::{n}' if scope else n) for n in names]
                model.enum_file[name] = rel
                model.enum_short.setdefault(name.split('::')[-1], name)
    return per_file
