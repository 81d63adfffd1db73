#!/usr/bin/env python3
"""Writes, for every enumeration of the feature headers, the symbolic entry names of its
enumerators in order: PixelFormat_Mono8 stands for the entry "Mono8". Enumerators that name
no entry (counts, UNKNOWN_...) get an empty name. The headers are read by the generator's own
reader, so the binding and the SDK see the same enumerations."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pytavgen.headers import read_enums  # noqa: E402


def symbolics(type_name, enumerators):
    feature = re.sub(r'Enums?$', '', type_name)
    names = []
    for name in enumerators:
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
    lines = ['// Generated from the feature enumerations by tools/enum_symbolics.py.']
    for header in headers:
        for qualified, enumerators in read_enums(header):
            type_name = qualified.split('::')[-1]
            if not re.fullmatch(r'\w+Enums?', type_name):
                continue
            names = ', '.join('"%s"' % n for n in symbolics(type_name, enumerators))
            lines.append('TAVRIN_ENUM_SYMBOLICS(%s, %s)' % (type_name, names))
    with open(output, 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2:])
