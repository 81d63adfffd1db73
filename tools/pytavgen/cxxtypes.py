"""C++ type texts: parsing, mangled names, and the one table that says how each kind of C++
type crosses to Python (its runtime trait, its dispatch rank and its Python name)."""
from dataclasses import dataclass
import re

INTEGERS = {
    # C++ spelling: (C++ type used in code, range type of the conversion)
    'int': ('int', 'int32_t'),
    'long': ('long', 'int32_t'),
    'short': ('short', 'int16_t'),
    'int16_t': ('int16_t', 'int16_t'),
    'int32_t': ('int32_t', 'int32_t'),
    'int64_t': ('int64_t', 'int64_t'),
    'long long': ('long long', 'int64_t'),
    'signed char': ('signed char', 'int8_t'),
    'int8_t': ('int8_t', 'int8_t'),
    'unsigned int': ('unsigned int', 'uint32_t'),
    'unsigned long': ('unsigned long', 'uint32_t'),
    'uint32_t': ('uint32_t', 'uint32_t'),
    'uint16_t': ('uint16_t', 'uint16_t'),
    'unsigned short': ('unsigned short', 'uint16_t'),
    'uint8_t': ('uint8_t', 'uint8_t'),
    'unsigned char': ('unsigned char', 'uint8_t'),
    'uint64_t': ('uint64_t', 'uint64_t'),
    'size_t': ('size_t', 'uint64_t'),
    'unsigned long long': ('unsigned long long', 'uint64_t'),
}

# Rank of each parameter kind in the candidate order of a dispatcher.
# An enumeration is a 32-bit int: tried before the integer forms that take wider values.
KIND_RANK = {'object': 0, 'bool': 1, 'enum': 2, 'int': 3, 'double': 4, 'char': 5, 'text': 6}


@dataclass(frozen=True)
class Conversion:
    """How one kind of C++ value crosses the boundary, both ways."""
    trait: str          # the runtime trait (runtime/ConversionTraits.h): Convert, Check and Make
    kind: str           # rank in a dispatcher's candidate order (KIND_RANK)
    param_stub: str     # what a parameter of the kind accepts, as PyTav.pyi writes it
    result_stub: str    # what a result of the kind is

    @property
    def check(self):
        return self.trait


# The value kinds by C++ base type (values and const references).
SCALARS = {
    'bool': Conversion('Bool', 'bool', 'bool', 'bool'),
    'double': Conversion('Double', 'double', 'float', 'float'),
    'float': Conversion('Float', 'double', 'float', 'float'),
    'float32_t': Conversion('Float', 'double', 'float', 'float'),
    'float64_t': Conversion('Double', 'double', 'float', 'float'),
    'char': Conversion('Char', 'char', 'Union[str, int, None]', 'int'),
}
for _spelling, (_t, _r) in INTEGERS.items():
    SCALARS[_spelling] = Conversion(f'Int<{_t}, {_r}>', 'int', 'int', 'int')

TEXT = Conversion('Text', 'text', 'Optional[str]', 'str')                  # char const *
STD_STRING = Conversion('StdString', 'text', 'str', 'str')
GCSTRING = Conversion('GcText', 'text', 'Union[str, bytes]', 'str')        # gcstring outside its class
PYTHON_OBJECT = Conversion('PythonObject', 'object', 'Any', 'Any')
# What a typemap may say a parameter arrives as.
ARRIVALS = {'PyObject *': PYTHON_OBJECT, 'ArrayLike': Conversion('ArrayLike', 'object', 'Any', 'Any')}


def enum_conversion(qualified):
    return Conversion(f'Enum<{qualified}>', 'enum', 'int', 'int')


def value_conversion(c, in_gcstring_class=False, result=False):
    """The Conversion of a value-like C++ type (scalar, enumeration, text, string), or None for a
    wrapped object. Values and const references of scalars convert alike. A gcstring is text
    everywhere but in its own class; as a parameter only its const reference is."""
    if c.is_text:
        return TEXT
    if c.pointers == 0 and (not c.is_ref or c.is_const):
        if c.is_enum:
            return enum_conversion(c.resolved)
        if c.base in SCALARS:
            return SCALARS[c.base]
        if c.is_std_string:
            return STD_STRING
    if c.is_gcstring and not in_gcstring_class and (result or c.is_ref and c.is_const):
        return GCSTRING
    return None


def plain_name(name):
    """A function's name without the template arguments of an instance ('IsReadable< IBase,IBase >')."""
    return re.sub(r'\s*<.*>$', '', name)


def normalize(text):
    """One blank between tokens, SWIG's spelling of template brackets and pointers."""
    text = re.sub(r'\s+', ' ', text.strip())
    text = re.sub(r'\s*\*', ' *', text)
    text = re.sub(r'\s*&', ' &', text)
    text = text.replace('* *', '**').replace(' **', ' **')
    return text


class CType:
    """A parsed C++ type text such as 'Tavrin::GenICam::gcstring const &'."""

    def __init__(self, text, model):
        self.text = normalize(text)
        # A const pointer ('void *const') is the pointer type itself to everything but messages.
        self.core = re.sub(r'\*\s*const$', '*', self.text)
        t = self.core
        self.is_ref = t.endswith('&')
        if self.is_ref:
            t = re.sub(r'\*\s*const$', '*', t[:-1].strip())  # a const pointer's reference
        self.pointers = 0
        self.is_array = t.endswith('[]')
        if self.is_array:
            self.pointers += 1
            t = t[:-2].strip()
        while t.endswith('*'):
            self.pointers += 1
            t = t[:-1].strip()
        words = t.split(' ')
        self.is_const = 'const' in words
        self.base = ' '.join(w for w in words if w != 'const')
        self.model = model

    @property
    def resolved(self):
        return self.model.resolve(self.base)

    @property
    def is_void(self):
        return self.base == 'void' and self.pointers == 0 and not self.is_ref

    @property
    def is_enum(self):
        return self.pointers == 0 and self.model.is_enum(self.resolved)

    @property
    def is_text(self):
        return self.base == 'char' and self.pointers == 1 and not self.is_ref

    @property
    def is_gcstring(self):
        return self.resolved == 'Tavrin::GenICam::gcstring' and self.pointers == 0

    @property
    def is_std_string(self):
        return self.resolved == 'std::string' and self.pointers == 0

    def mangled(self):
        """The descriptor name of the pointer that carries this type (references and values
        travel as pointers)."""
        levels = max(self.pointers + self.is_ref, 1)
        if self.base == 'void' and self.pointers >= 1:
            levels = self.pointers + self.is_ref
        return '_p_' * levels + mangle_name(self.resolved)

    def descriptor_pretty(self):
        stars = max(self.pointers + self.is_ref, 1)
        return self.resolved + ' ' + '*' * stars

    def pointee(self):
        """C++ text of the object type behind a reference/pointer parameter."""
        t = self.core.rstrip('&').strip()
        if self.is_array:
            return t[:-2].strip()
        if self.pointers and not self.is_ref:
            t = t[:-1].strip()
        return t


def mangle_name(name):
    name = re.sub(r'<\s*', '<', name)
    name = re.sub(r'\s*>', '>', name)
    name = re.sub(r'\s*,\s*', ',', name)
    name = name.replace('::', '__').replace('<', 'T_').replace('>', '_t').replace(',', '_')
    name = name.replace('const ', 'q_const__').replace(' ', '_')
    return name


def is_python_object(ctype_text):
    return re.fullmatch(r'PyObject\s*\*', ctype_text.strip()) is not None


# ---- the crossing of each declared type --------------------------------------------------------
@dataclass
class Arg:
    trait: str        # runtime conversion trait
    kind: str         # dispatch kind
    text: str         # C++ type text for messages
    check: str        # the trait whose test the dispatcher runs
    stub: str = 'Any'  # Python type in PyTav.pyi


class Types:
    """The descriptors the module registers: mangled name -> spellings."""

    def __init__(self):
        self.pretty = {}

    def use(self, mangled, spelling):
        spellings = self.pretty.setdefault(mangled, [])
        if spelling and spelling not in spellings:
            spellings.append(spelling)
        return f'T{mangled}'


class Crossings:
    """What each C++ type of the declarations crosses as: the conversion of a parameter, a
    result, a field or a director's argument (a trait of the table above, or a wrapped object's
    with its descriptor), and its Python type for the stubs. Registers the descriptors it uses."""

    def __init__(self, model):
        self.model = model
        self.types = Types()
        self.types.use('_p_char', 'char *')

    def index(self, ctype):
        return self.types.use(ctype.mangled(), ctype.descriptor_pretty())

    def class_stub(self, c, optional=False):
        if c.resolved == 'std::nullptr_t':
            return 'None'
        cls = self.model.by_name.get(c.resolved)
        name = cls.py if cls else 'Any'
        return f'Optional[{name}]' if optional and cls else name

    def arg(self, ctype_text, owner=None, is_self=False, disown=False, director_self=False, through=False,
            text=None, name=None):
        """The conversion of a parameter of C++ type `ctype_text` (named `name`); `text` is how
        messages write it."""
        c = CType(ctype_text, self.model)
        text = text or c.text
        arrives = self.model.typemaps.get((c.text, name))
        if arrives in ARRIVALS or is_python_object(ctype_text):
            conv = ARRIVALS.get(arrives, PYTHON_OBJECT)
            return Arg(conv.trait, conv.kind, text, conv.check, self.param_stub(owner, name))
        if is_self or disown or director_self:
            idx = self.index(c)
            cls = c.pointee().replace(' const', '') if not c.is_const else c.pointee()
            trait = 'Disowned' if disown else 'DirectorSelf' if director_self else 'Through' if through else 'Self'
            return Arg(f'{trait}<{cls}, {idx}>', 'object', text, f'Self<{cls}, {idx}>')
        conv = value_conversion(c, in_gcstring_class=self.is_gcstring_class(owner))
        if conv:
            return Arg(conv.trait, conv.kind, text, conv.check, conv.param_stub)
        idx = self.index(c)
        trait = 'Pointer' if c.pointers and not c.is_ref else 'Reference'
        return Arg(f'{trait}<{c.pointee()}, {idx}>', 'object', text, f'{trait}<{c.pointee()}, {idx}>',
                   self.class_stub(c, optional=trait == 'Pointer'))

    def param_stub(self, owner, name):
        return self.model.pytypes.get(name, 'Any')

    def result(self, ret_text, owner=None, fn_name=None):
        """(result trait, how the lambda returns it: 'value' or 'address', Python type)"""
        if not ret_text.strip():  # constructors: the frame's result kind is set by the caller
            return 'Void', 'value', 'None'
        if is_python_object(ret_text):
            return 'NewReference', 'value', self.model.pytypes.get(fn_name, 'Any')
        c = CType(ret_text, self.model)
        if c.is_void:
            return 'Void', 'value', 'None'
        conv = value_conversion(c, in_gcstring_class=self.is_gcstring_class(owner), result=True)
        if conv:
            return conv.trait, 'value', conv.result_stub
        idx = self.index(c)
        if c.is_ref:
            return f'Pointer<{c.pointee()}, {idx}>', 'address', self.class_stub(c)
        if c.pointers:
            return f'Pointer<{c.pointee()}, {idx}>', 'value', self.class_stub(c, optional=True)
        return f'Owned<{c.resolved}, {idx}>', 'value', self.class_stub(c)

    @staticmethod
    def is_gcstring_class(owner):
        return owner is not None and owner.name == 'Tavrin::GenICam::gcstring'

    # ---- functions ------------------------------------------------------------------------------
    def director_argument(self, p):
        """How a director's forwarding makes the Python argument of parameter `p`: (trait, what
        it is given: 'value', 'address' or 'copy')."""
        c = CType(p.ctype, self.model)
        conv = value_conversion(c, result=True)
        if conv and not (c.is_gcstring or c.is_std_string):  # strings go over as wrapped copies
            return conv.trait, 'value'
        idx = self.index(c)
        if c.pointers and not c.is_ref:
            return f'Pointer<{c.pointee()}, {idx}>', 'value'
        if c.is_ref and not c.is_const:
            return f'Pointer<{c.pointee()}, {idx}>', 'address'
        return f'Owned<{c.resolved}, {idx}>', 'copy'

    def director_result(self, ret_text):
        """The trait that converts a Python method's result back to C++."""
        return self.arg(ret_text).trait

    def member_result(self, ctype_text, owner=None, name=None):
        """How a getter hands out a field: member objects (strings too) in place, as borrowed
        references to the record's own copy; a Python object with a reference of the caller's own.
        (trait, 'value' or 'address', Python type)"""
        if is_python_object(ctype_text):
            return 'SharedReference', 'value', 'Optional[%s]' % self.model.pytypes.get(name, 'Any')
        c = CType(ctype_text, self.model)
        if c.is_std_string:
            return f'Pointer<std::string, {self.index(CType("std::string *", self.model))}>', 'address', 'Any'
        result, how, stub = self.result(ctype_text, owner=owner)
        if result.startswith('Owned<'):
            # A plain record's member keeps the record alive; an SDK object's lives as the SDK says.
            policy = 'Member<' if owner is not None and owner.is_struct else 'Pointer<'
            return policy + result[len('Owned<'):], 'address', stub
        return result, how, stub
