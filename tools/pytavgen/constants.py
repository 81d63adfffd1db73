"""The module constants in installation order, from SWIG/Constants.

    %enum Tavrin::Error                          every enumerator, under its own name
    %enum Tavrin::TIFFOption::CompressionMethod TIFFOption_    the same, with a name prefix
    %enums-in Tavrin/CameraDefs.h                every enumeration of a header, in file order
    %define USE_TEMP_CACHE_FILE                  an integer macro
    %define-text __LINE_STR__                    a text macro
    %exception                                   TavrinException is created here
    %npos                                        cvar.gcstring_npos is registered here
"""
import os



def read_constants(path, model, enums_per_file):
    """Returns three lists of (python name, C++ expression, is_text) and the headers they need."""
    slices = [[]]
    if not os.path.exists(path):
        return [[], [], []], []
    headers = ['Tavrin/TavrinDefs.h', 'TavGenApi/GCUtilities.h']
    for line in open(path):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        words = line.split()
        directive = words[0]
        if directive in ('%exception', '%npos'):
            slices.append([])
        elif directive == '%enum':
            prefix = words[2] if len(words) > 2 else ''
            if words[1] not in model.enums:
                raise KeyError(f'enumeration {words[1]} not found in the headers')
            for name, expr in model.enums[words[1]]:
                slices[-1].append((prefix + name, expr, False))
            headers.append(model.enum_file[words[1]])
        elif directive == '%enums-in':
            headers.append(words[1])
            for enum_name, _ in enums_per_file[words[1]]:
                for name, expr in model.enums[enum_name]:
                    slices[-1].append((name, expr, False))
        elif directive == '%define':
            slices[-1].append((words[1], words[1], False))
        elif directive == '%define-text':
            slices[-1].append((words[1], words[1], True))
        else:
            raise SyntaxError(f'{path}: unknown directive {directive}')
    if len(slices) != 3:
        raise SyntaxError(f'{path}: needs exactly one %exception and one %npos')
    return slices, list(dict.fromkeys(headers))
