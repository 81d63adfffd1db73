"""The model the generator builds from the descriptions."""
from dataclasses import dataclass, field as dc_field


@dataclass
class Param:
    ctype: str
    name: str
    default: str = None


@dataclass
class Field:
    ctype: str
    name: str
    doc: list = dc_field(default_factory=list)
    immutable: bool = False
    extent: int = None              # an array member: its element count (ctype is then a pointer)
    reference: bool = False         # a reference member: its setter checks its argument and changes nothing


@dataclass
class Function:
    name: str
    ret: str
    params: list
    const: bool = False
    static: bool = False
    body: str = None
    extend: bool = False
    doc: list = dc_field(default_factory=list)
    area: str = None
    virtual: bool = False
    pure: bool = False


@dataclass
class Class:
    name: str                      # fully qualified C++ name
    bases: list
    area: str
    is_struct: bool = False
    python_name: str = None
    fields: list = dc_field(default_factory=list)
    constructors: list = dc_field(default_factory=list)
    methods: list = dc_field(default_factory=list)
    has_destructor: bool = False
    director: bool = False          # Python may subclass it: a director class forwards its virtuals
    spelling: str = None            # how messages write the class (a handle: 'Tavrin::BasePtr< ISystem >')
    handle_of: str = None           # a handle: its pointee, whose operations (and its bases') it forwards
    redeclares: list = dc_field(default_factory=list)  # bases whose operations this class declares again
    ignores: list = dc_field(default_factory=list)     # operations (own or redeclared) it does not offer
    pytypes: dict = dc_field(default_factory=dict)     # operation or member -> Python type of its PyObject *
    also: list = dc_field(default_factory=list)        # other names of the class
    disowns: list = dc_field(default_factory=list)     # pointer members that take the object set into them
    cparams: dict = dc_field(default_factory=dict)     # parameter -> the C++ parameters it stands for

    def add(self, more):
        """What a second block naming this class declares."""
        self.fields += more.fields
        self.constructors += more.constructors
        self.methods += more.methods
        self.has_destructor |= more.has_destructor
        self.redeclares += more.redeclares
        self.ignores += more.ignores
        self.pytypes.update(more.pytypes)
        self.cparams.update(more.cparams)
        self.also += more.also
        return more

    @property
    def abstract(self):
        return any(m.pure for m in self.methods)

    @property
    def short(self):
        depth, plain = 0, ''
        for ch in self.name:
            depth += ch == '<'
            if depth == 0:
                plain += ch
            depth -= ch == '>'
        return plain.split('::')[-1]

    @property
    def self_spelling(self):
        return self.spelling or self.name

    @property
    def py(self):
        return self.python_name or self.short


class Model:
    def __init__(self):
        self.classes = []
        self.by_name = {}
        self.functions = []
        self.includes = []
        self.include_dir = '.'  # where %include and %features find the SDK's headers
        self.area_includes = {}  # area -> the headers its description names
        self.rules = {}         # %define name -> (parameters, block)
        self.pytypes = {}       # operation, parameter or member name -> Python type of its PyObject *
        self.cparams = {}       # parameter name -> the C++ parameters it stands for in prototypes
        self.aliases = {}       # spelling -> canonical name
        self.enums = {}         # qualified enum name -> [(enumerator, qualified expression)]
        self.enum_short = {}    # short enum name -> qualified
        self.enum_file = {}     # qualified enum name -> header that declares it
        self.typemaps = {}      # (C++ type text, parameter name) -> the type it arrives as
        self.descriptors = []   # (mangled name, [spellings]) registered though no operation names them
        self.enums_per_file = {}  # header -> [(qualified enum name, [enumerators])] in file order
        self.without_wrappers = set()  # descriptions marked %rules or %constants
        # The module constants in installation order: three slices of (Python name, C++
        # expression, is text), cut where TavrinException and cvar.gcstring_npos are created.
        self.constants = [[]]
        self.constant_headers = []

    def add_class(self, cls):
        self.learn(cls)
        self.classes.append(cls)
        self.by_name[cls.name] = cls

    def learn(self, cls):
        """What a class block says about names used everywhere."""
        self.pytypes.update(cls.pytypes)
        self.cparams.update(cls.cparams)
        for other in cls.also:
            self.add_alias(other, cls.name)

    def add_alias(self, alias, target):
        self.aliases[' '.join(alias.split())] = ' '.join(target.split())

    def resolve(self, name):
        seen = 0
        while name in self.aliases and seen < 8:
            name = self.aliases[name]
            seen += 1
        if name in self.enum_short:
            return self.enum_short[name]
        return name

    def is_enum(self, name):
        return name in self.enums

    def ancestors(self, cls):
        """Every base class, directly or indirectly, each once."""
        out = []
        for base in cls.bases:
            base = self.resolve(base)
            if base not in out:
                out.append(base)
            if base in self.by_name:
                for a in self.ancestors(self.by_name[base]):
                    if a not in out:
                        out.append(a)
        return out
