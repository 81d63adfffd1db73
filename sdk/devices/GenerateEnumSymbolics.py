#!/usr/bin/env python3
"""Writes, for every enumeration of the feature headers, the symbolic entry names of its
enumerators in order: PixelFormat_Mono8 stands for the entry "Mono8". Enumerators that name
no entry (counts, UNKNOWN_...) get an empty name."""
import re
import sys


def symbolics(type_name, body):
    feature = re.sub(r'Enums?$', '', type_name)
    names = []
    for item in body.split(','):
        item = item.strip()
        if not item:
            continue
        name = item.split('=')[0].strip()
        if name.startswith('NUM'):
            continue
        entry = re.search(r'EnumEntry_' + re.escape(feature) + r'_(\w+)$', name)
        if entry:
            names.append(entry.group(1))
        elif name.startswith(feature + '_'):
            names.append(name[len(feature) + 1:])
        else:
            names.append('')
    return names


def main(output, headers):
    lines = ['// Generated from the feature enumerations by GenerateEnumSymbolics.py.']
    for header in headers:
        text = open(header).read()
        for match in re.finditer(r'enum (\w+Enums?)\s*(?::\s*\w+\s*)?\{([^}]*)\}', text):
            names = ', '.join('"%s"' % n for n in symbolics(match.group(1), match.group(2)))
            lines.append('TAVRIN_ENUM_SYMBOLICS(%s, %s)' % (match.group(1), names))
    with open(output, 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2:])
