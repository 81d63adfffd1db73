"""Reader of the interface descriptions under SWIG/.

A description is a restricted C++ header:

    %include "TavGenApi/GCString.h"            header the wrappers need
    %typedef Tavrin::BasePtr< ISystem > = Tavrin::BasePtr< Tavrin::ISystem,Tavrin::ISystem >
    class Tavrin::GenICam::gcstring : public Base {
        gcstring(char const * pc);             constructor
        ~gcstring();                           destructor (gives delete_<Class>)
        size_t find(char ch, size_t offset = 0) const;
        bool operator==(char const * pc) const;
        %extend char const * __repr__() const { return self.c_str(); }
        unsigned int major;                    record field
    };
    %function Tavrin::GenICam::gcstring Tavrin::GenICam::UrlEncode(Tavrin::GenICam::gcstring const & Input);
    %function bool Tavrin::GenApi::IsReadable< IBase,IBase >(Tavrin::GenApi::CPointer< ... > const & ptr);
                                               an instance of a function template: the Python name and
                                               the call leave the template arguments out, prototypes keep them
    %typemap void * pData = PyObject *         a parameter of that type and name arrives as the Python
                                               object itself (for an %extend body to take apart)
    %descriptor _p_p_char = char **            a type descriptor no declaration names (for hand-written
                                               code), with its spellings separated by '|'
    %ignore GetNDArray                         (in a class) an operation the class does not offer
    %features "Tavrin/CameraFeatures.def"      (in a class) one reference member per feature line of
                                               the file (the SDK's quick properties)
    %also Tavrin::GenApi::CNodeRef            (in a class) another name of the class: resolved as it,
                                               and registered with its descriptor
    %handle Tavrin::ISystem                    (in a class) the class is a handle of that pointee: it
                                               offers, through operator->, every operation of the
                                               pointee and of the pointee's bases
    %cparam Length uint8_t *,int64_t           (in a class) the C++ parameters a Python parameter of
                                               that name stands for, as prototypes write them
    %pytype GetNDArray numpy.ndarray           (in a class) the Python type of the PyObject * results,
                                               parameters or members of that name, for the stubs

Rules written once and expanded where they are used:

    %define Handle(POINTEE, SELF)              a block of lines with $POINTEE, $SELF in it, up
    ...                                        to %enddef; the last parameter takes the rest
    %enddef                                    of the arguments, commas and all
    %expand Handle(Tavrin::IImage, ...)        the block, here, with the arguments put in
    %foreach-enum "Tavrin/CameraDefs.h" Rule   %expand Rule(<enum>) for each enumeration of the header
                                               (Rule(<enum>, <name without namespace>) for a rule
                                               of two parameters)

A class named a second time adds to the first (a handle's own extras beside its family's
rule). A struct that declares no constructor gets the default one.

In hand-written bodies, `self` is the object (behind a handle, the handle's pointee), $symname
the Python name of the function and $wrapname the name SWIG gives the C++ form.

Lines starting with `///` document the declaration that follows (the docstring's SDK text).

A description that makes no wrappers says so on a line of its own: `%rules` (it holds shared
rules only) or `%constants` (it declares the module constants, in installation order):

    %enum Tavrin::Error                          every enumerator, under its own name
    %enum Tavrin::TIFFOption::CompressionMethod TIFFOption_    the same, with a name prefix
    %enums-in Tavrin/CameraDefs.h                every enumeration of a header, in file order
    %macro USE_TEMP_CACHE_FILE                   an integer macro
    %macro-text __LINE_STR__                     a text macro
    %exception                                   TavrinException is created here
    %npos                                        cvar.gcstring_npos is registered here
"""
import os
import re

from .cxxtypes import normalize
from .model import Class, Field, Function, Param


def split_top(text, sep):
    """Splits at `sep` outside brackets."""
    parts, depth, current = [], 0, ''
    for ch in text:
        if ch in '(<[{':
            depth += 1
        elif ch in ')>]}':
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(current)
            current = ''
        else:
            current += ch
    if current.strip():
        parts.append(current)
    return parts


def parse_param(text):
    default = None
    pieces = split_top(text, '=')
    if len(pieces) > 1:
        text, default = pieces[0], '='.join(pieces[1:]).strip()
    text = text.strip()
    m = re.match(r'^(.*?)\s*\b([A-Za-z_]\w*)\s*(\[\s*\d*\s*\])?$', text)
    if not m or m.group(1).strip() in ('', 'const', 'unsigned') or m.group(1).strip().endswith('::'):
        return Param(text, '', default)
    ctype = m.group(1) + (' []' if m.group(3) and m.group(3).replace(' ', '') == '[]' else ' *' if m.group(3) else '')
    return Param(ctype, m.group(2), default)


DECL = re.compile(r'^(?P<prefix>.*?)(?P<name>operator\s*(==|!=|<=|>=|<|>|\(\)|\[\]|->|\*|bool)|~?[A-Za-z_][\w:]*(?:<[^()]*>)?)\s*'
                  r'\((?P<params>[^{]*?)\)\s*(?P<const>const)?\s*(?P<pure>=\s*0)?\s*(?P<body>\{.*\})?\s*$', re.S)


def parse_function(text, doc):
    m = DECL.match(text.strip())
    if not m:
        raise SyntaxError(f'cannot read declaration: {text.strip()}')
    prefix = m.group('prefix').split()
    static = 'static' in prefix
    extend = '%extend' in prefix
    virtual = 'virtual' in prefix
    keep = [w for w in prefix if w not in ('static', 'virtual', '%extend', 'inline')]
    params_text = m.group('params').strip()
    params = [] if params_text in ('', 'void') else [parse_param(p) for p in split_top(params_text, ',')]
    name = re.sub(r'\s+', '', m.group('name')).replace('operator', 'operator ')
    name = re.sub(r'<(.*)>$', r'< \1 >', name)  # template arguments as SWIG spaces them
    if name == 'operator bool' and not keep:
        keep = ['bool']  # a conversion operator names its result type itself
    body = m.group('body')
    return Function(name=name, ret=' '.join(keep), params=params, const=bool(m.group('const')),
                    static=static, body=body[1:-1].strip() if body else None, extend=extend, doc=doc,
                    virtual=virtual, pure=bool(m.group('pure')))


def statements(text):
    """Yields (statement, doc) pairs; a statement ends at ';' outside braces, a brace block
    followed by ';' or a %extend body."""
    doc, current, depth = [], '', 0
    i = 0
    while i < len(text):
        if text.startswith('///', i):
            end = text.find('\n', i)
            if depth == 0:
                doc.append(text[i + 3:end].strip())
            else:
                current += text[i:end]  # documents a member: the class body is read again
            i = end
            continue
        if text.startswith('//', i):
            i = text.find('\n', i)
            continue
        ch = text[i]
        if ch == '\n' and depth == 0 and current.strip().startswith('%') and not current.strip().startswith('%extend') \
                and not current.strip().startswith('%function'):
            yield current.strip(), doc
            current, doc = '', []
        elif ch == '{':
            depth += 1
            current += ch
        elif ch == '}':
            depth -= 1
            current += ch
            if depth == 0 and current.strip().startswith('%extend'):
                yield current.strip(), doc
                current, doc = '', []
        elif ch == ';' and depth == 0:
            if current.strip():
                yield current.strip(), doc
            current, doc = '', []
        else:
            current += ch
        i += 1
    if current.strip():
        yield current.strip(), doc


FEATURE = re.compile(r'^TAVRIN_FEATURE\((\w+),\s*(\w+)\)|^TAVRIN_ENUM_FEATURE\((\w+),\s*(\w+)\)', re.M)


def feature_fields(path):
    """The reference members a feature list declares: `TAVRIN_FEATURE(Float, Gain)` is
    `Tavrin::GenApi::IFloat & Gain`, `TAVRIN_ENUM_FEATURE(PixelFormat, PixelFormatEnums)` the
    typed enumeration `Tavrin::GenApi::IEnumerationT< Tavrin::PixelFormatEnums > & PixelFormat`."""
    fields = []
    for m in FEATURE.finditer(open(path).read()):
        if m.group(1):
            ctype = f'Tavrin::GenApi::I{m.group(1)} &'
            name = m.group(2)
        else:
            ctype = f'Tavrin::GenApi::IEnumerationT< Tavrin::{m.group(4)} > &'
            name = m.group(3)
        fields.append(Field(ctype=ctype, name=name, reference=True))
    return fields


def parse_class(header, body, area, director=False, include_dir='.'):
    """The class a block declares (or, for a class declared before, what the block adds)."""
    header = header.strip()
    kind, rest = header.split(None, 1)
    name, bases_text, depth, i = rest, None, 0, 0
    while i < len(rest):  # the first lone ':' outside template brackets starts the bases
        ch = rest[i]
        depth += (ch == '<') - (ch == '>')
        if ch == ':' and depth == 0:
            if rest[i:i + 2] == '::':
                i += 2
                continue
            name, bases_text = rest[:i], rest[i + 1:]
            break
        i += 1
    name = ' '.join(name.split())
    bases = []
    if bases_text:
        for b in split_top(bases_text, ','):
            words = [w for w in b.split() if w not in ('public', 'virtual', 'protected', 'private')]
            bases.append(' '.join(words))
    cls = Class(name=name, bases=bases, area=area, is_struct=kind == 'struct', director=director)
    short = cls.short
    for stmt, doc in statements(body):
        if stmt.startswith('%python'):
            cls.python_name = stmt.split()[1]
            continue
        if stmt.startswith('%spelling'):
            cls.spelling = stmt[len('%spelling'):].strip()
            continue
        if stmt.startswith('%redeclare'):
            cls.redeclares.append(stmt[len('%redeclare'):].strip())
            continue
        if stmt.startswith('%ignore'):
            cls.ignores.append(stmt.split()[1])
            continue
        if stmt.startswith('%features'):
            cls.fields += feature_fields(os.path.join(include_dir, stmt.split(None, 1)[1].strip().strip('"')))
            continue
        if stmt.startswith('%disowns'):
            cls.disowns.append(stmt.split()[1])
            continue
        if stmt.startswith('%also'):
            cls.also.append(stmt.split(None, 1)[1].strip())
            continue
        if stmt.startswith('%cparam'):
            _, name, ctext = stmt.split(None, 2)
            cls.cparams[name] = ctext
            continue
        if stmt.startswith('%pytype'):
            _, name, pytype = stmt.split(None, 2)
            cls.pytypes[name] = pytype
            continue
        if stmt.startswith('%handle'):
            cls.handle_of = stmt[len('%handle'):].strip()
            continue
        immutable = stmt.startswith('%immutable')
        if immutable:
            stmt = stmt[len('%immutable'):].strip()
        if stmt.startswith('%nocopy'):
            continue
        if '(' not in stmt:
            param = parse_param(stmt)
            extent = re.search(r'\[\s*(\d+)\s*\]$', stmt)
            cls.fields.append(Field(ctype=param.ctype, name=param.name, doc=doc, immutable=immutable,
                                    extent=int(extent.group(1)) if extent else None))
            continue
        fn = parse_function(stmt, doc)
        if fn.name == short:
            cls.constructors.append(fn)
        elif fn.name == '~' + short:
            cls.has_destructor = True
        else:
            cls.methods.append(fn)
    return cls


DEFINE = re.compile(r'^%define\s+(\w+)\(([^)]*)\)[^\n]*\n(.*?)^%enddef[^\n]*\n', re.S | re.M)
EXPAND = re.compile(r'^[ \t]*%expand\s+(\w+)\((.*)\)[ \t]*$', re.M)
FOREACH_ENUM = re.compile(r'^[ \t]*%foreach-enum\s+"([^"]+)"\s+(\w+)[ \t]*$', re.M)


def read_rules(text, model):
    """Takes the %define blocks out of a description, keeping them in the model."""
    for m in DEFINE.finditer(text):
        params = [p.strip() for p in m.group(2).split(',') if p.strip()]
        model.rules[m.group(1)] = (params, m.group(3))
    return DEFINE.sub('', text)


def expand_rules(text, model, depth=0):
    """Replaces every %expand and %foreach-enum line by its rule's block."""
    if depth > 8:
        raise SyntaxError('rules expand into themselves')

    def one(name, args_text):
        if name not in model.rules:
            raise SyntaxError(f'unknown rule {name}')
        params, block = model.rules[name]
        args = [a.strip() for a in split_top(args_text, ',')]
        if len(args) > len(params) and params:
            args = args[:len(params) - 1] + [', '.join(args[len(params) - 1:])]
        if len(args) != len(params):
            raise SyntaxError(f'rule {name} takes {len(params)} arguments, given {len(args)}')
        for p, a in sorted(zip(params, args), key=lambda pa: -len(pa[0])):
            block = block.replace('$' + p, a)
        return block

    def enums(m):
        # A rule of two parameters also takes the enumeration's name without its namespace.
        names = [e for e, header in model.enum_file.items() if header == m.group(1)]
        both = len(model.rules.get(m.group(2), ((),))[0]) == 2
        return ''.join(one(m.group(2), f'{e}, {e.split("::")[-1]}' if both else e) for e in names)

    expanded = FOREACH_ENUM.sub(enums, EXPAND.sub(lambda m: one(m.group(1), m.group(2)), text))
    return expanded if expanded == text else expand_rules(expanded, model, depth + 1)


def parse_file(path, area, model, text=None):
    """Reads one description; its rules may already have been taken out into `text`."""
    text = expand_rules(read_rules(open(path).read() if text is None else text, model), model)
    for stmt, doc in statements(text):
        if stmt.startswith('%include'):
            header = stmt.split(None, 1)[1].strip().strip('"')
            if area in model.without_wrappers:  # the constants' own headers
                model.constant_headers.append(header)
            else:
                model.includes.append(header)
                model.area_includes.setdefault(area, []).append(header)
        elif stmt.startswith('%typedef'):
            alias, target = stmt[len('%typedef'):].split('=')
            model.add_alias(alias.strip(), target.strip())
        elif stmt.startswith('%descriptor'):
            mangled, spellings = stmt[len('%descriptor'):].split('=', 1)
            model.descriptors.append((mangled.strip(), [t.strip() for t in spellings.split('|')]))
        elif stmt.startswith('%typemap'):
            declared, arrives = stmt[len('%typemap'):].split('=')
            param = parse_param(declared)
            model.typemaps[(normalize(param.ctype), param.name)] = arrives.strip()
        elif stmt.startswith('%function'):
            fn = parse_function(stmt[len('%function'):], doc)
            fn.area = area
            model.functions.append(fn)
        elif stmt.startswith(('class ', 'struct ', '%director ')):
            director = stmt.startswith('%director ')
            if director:
                stmt = stmt[len('%director '):]
            brace = stmt.index('{')
            cls = parse_class(stmt[:brace], stmt[brace + 1:stmt.rindex('}')], area, director, model.include_dir)
            if cls.name in model.by_name:
                model.learn(model.by_name[cls.name].add(cls))
            else:
                if cls.is_struct and not cls.constructors:
                    cls.constructors.append(Function(name=cls.short, ret='', params=[]))
                model.add_class(cls)
        elif stmt in ('%rules', '%constants'):
            model.without_wrappers.add(area)
        elif stmt.split()[0] in CONSTANT_DIRECTIVES:
            add_constants(stmt.split(), model, path)
        elif stmt.startswith('%'):
            raise SyntaxError(f'{path}: unknown directive {stmt.split()[0]}')
        else:
            raise SyntaxError(f'{path}: cannot read {stmt[:60]!r}')


CONSTANT_DIRECTIVES = ('%enum', '%enums-in', '%macro', '%macro-text', '%exception', '%npos')


def add_constants(words, model, path):
    directive, slices = words[0], model.constants
    if directive in ('%exception', '%npos'):
        if len(slices) == 3:
            raise SyntaxError(f'{path}: one %exception and one %npos, no more')
        slices.append([])
    elif directive == '%enum':
        if words[1] not in model.enums:
            raise KeyError(f'enumeration {words[1]} not found in the headers')
        prefix = words[2] if len(words) > 2 else ''
        slices[-1] += [(prefix + name, expr, False) for name, expr in model.enums[words[1]]]
        model.constant_headers.append(model.enum_file[words[1]])
    elif directive == '%enums-in':
        model.constant_headers.append(words[1])
        for enum_name, _ in model.enums_per_file[words[1]]:
            slices[-1] += [(name, expr, False) for name, expr in model.enums[enum_name]]
    else:  # a macro, by its own name
        slices[-1].append((words[1], words[1], directive == '%macro-text'))


def constant_slices(model):
    """The three slices of the module constants, and the headers they need."""
    if model.constants == [[]]:
        return [[], [], []], []
    if len(model.constants) != 3:
        raise SyntaxError('the constants need exactly one %exception and one %npos')
    return model.constants, list(dict.fromkeys(model.constant_headers))
