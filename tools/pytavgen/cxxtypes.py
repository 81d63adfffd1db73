"""C++ type texts: classification, mangled names and conversion kinds."""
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
KIND_RANK = {'object': 0, 'bool': 1, 'int': 2, 'double': 3, 'char': 4, 'text': 5, 'buffer': 6}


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
            t = t[:-1].strip()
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
    def is_scalar_value(self):
        return self.pointers == 0 and (self.base in INTEGERS or self.base in ('bool', 'double', 'float', 'float32_t', 'char')
                                       or self.is_enum)

    @property
    def is_text(self):
        return self.base == 'char' and self.pointers == 1 and not self.is_ref

    @property
    def is_gcstring(self):
        return self.resolved == 'Tavrin::GenICam::gcstring' and self.pointers == 0

    @property
    def is_std_string(self):
        return self.resolved == 'std::string' and self.pointers == 0

    @property
    def is_object(self):
        return not (self.is_scalar_value and not self.is_ref) and not self.is_text and not self.is_void

    def mangled(self):
        """The descriptor name of the pointer that carries this type (references and values
        travel as pointers)."""
        levels = max(self.pointers, 1)
        if self.base == 'void' and self.pointers >= 1:
            levels = self.pointers
        return '_p_' * levels + mangle_name(self.resolved)

    def descriptor_pretty(self):
        stars = max(self.pointers, 1)
        return self.resolved + ' ' + '*' * stars

    def cpp_value_type(self):
        """The type the C++ code stores for this parameter (no reference)."""
        words = [w for w in self.core.rstrip('&').strip().split(' ')]
        return ' '.join(words)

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
