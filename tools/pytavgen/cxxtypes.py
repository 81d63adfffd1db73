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
        return f'&{self.trait}::Check'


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
        return '_p' * levels + '_' + mangle_name(self.resolved)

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
