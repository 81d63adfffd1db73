"""Calls every function of _PyTav with hostile arguments and reports the functions that crash the
interpreter, trip a sanitizer or hang. Python exceptions are the expected outcome and are ignored.

The calls run in child processes, one batch of functions per child. A child names each function
before calling it, so when it dies the last name tells the culprit; that function is run again
alone to confirm it, and the rest of the batch goes on in a new child.

For each function the arguments come from the docstring's parameter lists: a plausible value for
every parameter (learnt by trying candidates and keeping the one that gets the call furthest),
then every hostile value and every wrapped object the fuzz can make in each position in turn, and
wrong argument counts. Objects are made afresh for each function, so that no call sees an object
that an earlier function destroyed or invalidated (deleting an object, de-initialising the camera
that holds a node map) the way a careless program could; the handlers that functions register are
kept alive, and taken back before the child ends.

    python3 fuzz_module.py [NAME ...]       fuzz the named functions (default: all) and report
    python3 fuzz_module.py --child NAME ... the child's side: fuzz these, naming each on stdout
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.abspath(os.environ.get('PYTAV_BUILD_DIR', os.path.join(ROOT, 'build')))
PYTHON_DIR = os.path.join(BUILD, 'python')

STARTED = 'fuzz: start '
TOOK = 'fuzz: took '
FINISHED = 'fuzz: finished'

# Wide enough for every converter's boundaries: 8, 16, 32 and 64 bits, signed and unsigned,
# and beyond; floats at the float and double limits.
INTS = [0, 1, -1, 127, 128, -128, -129, 255, 256, 32767, 32768, -32768, -32769, 65535, 65536,
        2**31 - 1, 2**31, -2**31, -2**31 - 1, 2**32 - 1, 2**32, 2**53 + 1, 2**63 - 1, 2**63, -2**63,
        -2**63 - 1, 2**64 - 1, 2**64, 10**400, -10**400, True, False]
FLOATS = [0.0, -0.0, 0.5, -1.5, 3.4028234663852886e38, 1e39, -1e39, 1e308, 5e-324, math.inf, -math.inf,
          math.nan]
TEXTS = ['', 'a', 'abc\x00def', '\ud800', 'a\udfffb', '\u00e9\u20ac\U0001F600', 'x' * 4097, '%s%n%x',
         b'', b'\xff\xfe\x00', b'abc', bytearray(b'ab')]
OTHERS = [None, [], [1, 2, 3], [None], ['a', 'b'], (1,), {}, object(), int, lambda: 0]

# Operations that allocate as much as they are asked for: asking for gigabytes is no fault of
# theirs (and AddressSanitizer ends the process on a request it cannot serve rather than throw
# std::bad_alloc). Their size arguments stay below a megabyte.
ALLOCATING = re.compile(r'^(new_gcstring|gcstring_(resize|assign|append|reserve)'
                        r'|new_(node_vector|value_vector|int64_autovector_t|double_autovector_t)'
                        r'|(node_vector|value_vector)_(resize|reserve|assign|insert)'
                        r'|(IRegister|RegisterNode|CRegisterPtr)_Get'
                        r'|(CameraBase|ICameraBase|_SWIG_CamPtr)_SetUserBuffers)$')

# Operations that install a native function address for the SDK to call later: any int is one by
# design (a foreign-function library's address), and a later call through a made-up one crashes
# whoever makes it. They are given every value but the non-zero ints.
NATIVE_ADDRESS = re.compile(r'^TavUpdate_Set(Prog|Msg)Callback$')


def hostile_values():
    import numpy
    arrays = [numpy.zeros(16, numpy.uint8), numpy.zeros(0, numpy.uint8), numpy.ones((4, 4)),
              numpy.zeros((8, 8), numpy.uint16)[:, ::2], numpy.array(7, numpy.int32)]
    return INTS + FLOATS + TEXTS + OTHERS + arrays


# ---- the child ----------------------------------------------------------------------------------

class Pool:
    """Wrapped objects of every kind the module can make, built afresh for each function."""

    kept = []  # handlers stay alive: the SDK may call one it still has registered

    def __init__(self, light=False):
        import _PyTav
        import PyTav
        self.objects = []
        self.kinds = {}
        if not light:
            self.add_live_objects(PyTav)
        for name in sorted(dir(_PyTav)):
            if name.startswith('new_'):
                self.add(lambda: getattr(_PyTav, name)())
        for name in ('ImageEventHandler', 'DeviceEventHandler', 'DeviceArrivalEventHandler',
                     'DeviceRemovalEventHandler', 'InterfaceEventHandler', 'LoggingEventHandler'):
            handler = self.add(lambda: type('Fuzz' + name, (getattr(PyTav, name),), {})())
            if handler is not None and not light:
                Pool.kept.append(handler)
        self.add(lambda: PyTav.gcstring('fuzz'))
        self.add(lambda: PyTav.Image.Create())

    def add_live_objects(self, PyTav):
        import numpy
        pixels = numpy.arange(64 * 48, dtype=numpy.uint8)
        for fmt in ('PixelFormat_Mono8', 'PixelFormat_BayerRG8', 'PixelFormat_RGB8', 'PixelFormat_Mono16'):
            self.add(lambda: PyTav.Image.Create(16, 12, 0, 0, getattr(PyTav, fmt), pixels))
        system = self.add(lambda: PyTav.System.GetInstance())
        cameras = self.add(lambda: system.GetCameras())
        self.add(lambda: system.GetInterfaces())
        camera = self.add(lambda: cameras.GetByIndex(0))
        other = self.add(lambda: cameras.GetByIndex(1))
        image = self.prepare(camera, other)
        if image is not None:
            self.add(lambda: image)
            self.add(lambda: image.CalculateChannelStatistics(0))
        # Three rounds: the system gives lists, lists give handles, handles the objects behind.
        crawled = []
        for _ in range(3):
            for obj in [o for o in self.objects if not any(o is c for c in crawled)]:
                crawled.append(obj)
                self.crawl(obj)

    # Objects of one class, ownership and origin stand for each other: a camera has hundreds of
    # nodes of each interface, and trying every one of them in every position tries one thing
    # hundreds of times (it made the fuzz take over an hour).
    PER_KIND = 2

    def add(self, make, origin=None):
        try:
            obj = make()
        except Exception:
            return None
        if obj is None or any(obj is known for known in self.objects):
            return obj
        kind = self.kind(obj) + (origin,)
        typed = re.match(r'IEnumerationT_(\w+)$', kind[0])
        if typed and typed.group(1) not in TYPED_ENUMERATIONS_FUZZED:
            return obj
        if self.kinds.get(kind, 0) < self.PER_KIND:
            self.kinds[kind] = self.kinds.get(kind, 0) + 1
            self.objects.append(obj)
        return obj

    @staticmethod
    def kind(obj):
        try:
            owned = bool(obj.thisown)
        except Exception:
            owned = None
        name = type(obj).__name__
        if name == 'SwigPyObject':  # a raw wrapper: its C++ type is in its text
            name = re.sub(r' at 0x\w+', '', repr(obj))
        return name, owned

    @staticmethod
    def release_handlers():
        """Takes every kept handler back from the system, its interfaces and cameras, so that no
        SDK thread calls into the interpreter while it shuts down."""
        import PyTav
        try:
            system = PyTav.System.GetInstance()
            owners = [system]
            for items in (system.GetInterfaces(), system.GetCameras()):
                owners += [items.GetByIndex(i) for i in range(items.GetSize())]
        except Exception:
            return  # a hostile registration took the class layer apart: then nothing was registered
        for owner in owners:
            if hasattr(owner, 'IsStreaming') and owner.IsStreaming():
                owner.EndAcquisition()
            Pool.unregister(owner)

    @staticmethod
    def unregister(owner):
        for name in ('UnregisterEventHandler', 'UnregisterInterfaceEventHandler', 'UnregisterLoggingEventHandler'):
            for handler in Pool.kept:
                try:
                    getattr(owner, name)(handler)
                except Exception:
                    pass

    @staticmethod
    def settle(camera, initialised):
        """Stops the camera's stream, takes back the handlers an earlier function registered (an
        image handler takes the images) and brings back the SDK's own buffers (user buffers that
        an earlier function handed over belonged to objects that are gone)."""
        if camera.IsStreaming():
            camera.EndAcquisition()
        Pool.unregister(camera)
        camera.SetBufferOwnership(0)
        if camera.IsInitialized() != initialised:
            camera.Init() if initialised else camera.DeInit()

    def prepare(self, camera, other):
        """Brings the first camera to a known state: initialised, not streaming, free-running,
        the second to not initialised; returns one image acquired from the first."""
        try:
            self.settle(other, False)
            self.settle(camera, True)
            for address, value in ((0x0110, 64), (0x0114, 48), (0x0120, 0x01080001), (0x0304, 0)):
                camera.WritePort(address, value)
            camera.BeginAcquisition()
            image = camera.GetNextImage(2000)
            camera.EndAcquisition()
            return image
        except Exception:
            return None

    def crawl(self, obj):
        """Adds the wrapped results of obj's argument-less getters, of its first list element and
        of its properties."""
        for name in dir(type(obj)):
            try:
                if isinstance(getattr(type(obj), name), property):
                    result = getattr(obj, name)
                elif name.startswith(('Get', 'get', '__deref__')) and name != 'GetNextImage':
                    result = getattr(obj, name)()
                elif name == 'GetByIndex':
                    result = obj.GetByIndex(0)
                else:
                    continue
            except Exception:
                continue
            if hasattr(result, 'this') or type(result).__name__ == 'SwigPyObject':
                self.add(lambda: result, self.kind(obj)[0])


INTEGER_TYPES = re.compile(r'^(unsigned |signed )?(int|long|short|char|size_t|u?int\d+_t|long long)$')


def parameter_lists(function):
    """The parameter type texts of each overload, from the docstring."""
    doc = function.__doc__ or ''
    lists = []
    for block in re.split(r'\n(?=\S[^\n]*\) -> )', doc):
        match = re.search(r'\nParameters\n-+\n((?:[^\n]+: [^\n]+\n?)*)', block)
        if match:
            lists.append([line.split(': ', 1)[1].strip() for line in match.group(1).splitlines() if ': ' in line])
        elif ') -> ' in block:
            lists.append([])
    return lists or [[]]


def guess(type_text):
    """A first value for a parameter of this C++ type (SDK enumerations are plain ints); learn()
    replaces the ones that do not convert."""
    text = type_text.replace('const', '').replace('&', '').strip()
    if text == 'bool':
        return True
    if text in ('double', 'float', 'float32_t'):
        return 1.0
    if 'char' in text and '*' in text or 'string' in text:
        return 'fuzz'
    if text == 'char':
        return 'a'
    if INTEGER_TYPES.match(text) or re.match(r'^[\w:]+$', text) and '::' in text and text.rsplit('::', 1)[1][0].isupper():
        return 1
    return None


def outcome(function, args, position):
    """How far the call got: None when it failed on the argument at `position` (1-based) or
    matched no overload; 0 for another argument error, 1 for an SDK error, 2 for success."""
    try:
        function(*args)
    except NotImplementedError:
        return None
    except (TypeError, ValueError, OverflowError) as error:
        return None if re.search(r"argument %d of type|argument %d$" % (position, position), str(error)) else 0
    except Exception as error:
        return 0 if 'null' in str(error) else 1
    return 2


def learn(function, types, selfish, pool):
    """A plausible argument list: each position given the candidate that gets the call furthest
    (a live object rather than a null handle, say)."""
    args = ([None] if selfish else []) + [guess(t) for t in types]
    for position in range(len(args)):
        best, best_score = args[position], outcome(function, args, position + 1)
        if best_score == 2:
            continue
        for candidate in pool.objects + [1, 'fuzz', True, 1.0]:
            trial = list(args)
            trial[position] = candidate
            score = outcome(function, trial, position + 1)
            if score is not None and (best_score is None or score > best_score):
                best, best_score = candidate, score
                if score == 2:
                    break
        args[position] = best
    return args


def call(function, args):
    try:
        function(*args)
    except Exception:
        pass


def fuzz(name, values):
    import _PyTav
    function = getattr(_PyTav, name)
    if ALLOCATING.match(name):
        values = [v for v in values if not (isinstance(v, int) and v > 2**20)]
    if NATIVE_ADDRESS.match(name):
        # No learning either: it would try the address 1.
        for value in [v for v in values if not isinstance(v, int) or v == 0] + Pool(light=True).objects:
            call(function, [value])
            call(function, [value, value])
        call(function, [0])
        return
    call(function, [])
    if name.startswith(('delete_', 'disown_')):
        # Each call may destroy its argument: every call gets objects of its own.
        call(function, [None, None])
        for index in range(len(values) + len(Pool(light=True).objects)):
            fresh = Pool(light=True).objects
            call(function, [values[index] if index < len(values) else fresh[(index - len(values)) % len(fresh)]])
        return
    pool = Pool()
    for types in parameter_lists(function):
        for selfish in (False, True):
            base = learn(function, types, selfish, pool)
            call(function, base[:-1])
            call(function, base + [None])
            for position in range(len(base)):
                for value in values + pool.objects:
                    args = list(base)
                    args[position] = value
                    call(function, args)


def child(names):
    sys.path.insert(0, PYTHON_DIR)
    import _PyTav  # noqa: F401  (an import failure must show as such, before any function)
    values = hostile_values()
    for name in names:
        print(STARTED + name, flush=True)
        begin = time.monotonic()
        fuzz(name, values)
        print(TOOK + '%s %.2f' % (name, time.monotonic() - begin), flush=True)
    Pool.release_handlers()
    print(FINISHED, flush=True)


# ---- the parent ---------------------------------------------------------------------------------

def module_functions():
    code = ('import sys; sys.path.insert(0, %r); import _PyTav\n'
            'print("\\n".join(n for n in dir(_PyTav) if type(getattr(_PyTav, n)).__name__ == "builtin_function_or_method"))'
            % PYTHON_DIR)
    out = subprocess.run([sys.executable, '-c', code], capture_output=True, text=True, check=True).stdout
    return representatives(out.split())


# Families made by one rule from a list of names differ only in the name: a few members of each
# stand for the family. The quick properties: per owner, one feature of each kind; the typed
# enumerations: a few of the types.
FEATURE = re.compile(r'^\s*TAVRIN_(?:FEATURE\((\w+),\s*(\w+)\)|ENUM_FEATURE\((\w+),\s*\w+\))', re.M)
TYPED_ENUMERATIONS_FUZZED = ('AcquisitionModeEnums', 'PixelFormatEnums', 'StreamBufferHandlingModeEnum')


def feature_kinds():
    """Each quick property's kind, from the SDK's feature lists."""
    kinds = {}
    folder = os.path.join(ROOT, 'include', 'Tavrin')
    for name in os.listdir(folder):
        if name.endswith('Features.def'):
            for m in FEATURE.finditer(open(os.path.join(folder, name)).read()):
                kinds.setdefault(m.group(2) or m.group(3), m.group(1) or 'Enumeration')
    return kinds


def representatives(names):
    kinds, seen, kept = feature_kinds(), set(), []
    accessor = re.compile(r'^(Camera|_SWIG_CamPtr|TransportLayer\w+?)_(\w+)_(get|set)$')
    typed = re.compile(r'^IEnumerationT_(\w+?)_(SetValue|GetValue|__call__|GetEntry|GetCurrentEntry|swigregister)$')
    for name in names:
        m = accessor.match(name)
        if m and m.group(2) in kinds:
            owner_kind = (m.group(1), kinds[m.group(2)], m.group(3))
            if owner_kind in seen:
                continue
            seen.add(owner_kind)
        m = typed.match(name)
        if m and m.group(1) not in TYPED_ENUMERATIONS_FUZZED:
            continue
        kept.append(name)
    return kept


def batches(names, size):
    """Registration functions rebind the class layer's classes: they run in children of their own,
    so that a hostile registration cannot spoil the objects other functions are given."""
    registering = [n for n in names if n.endswith('_swigregister')]
    others = [n for n in names if n not in registering]
    return [group[i:i + size] for group in (others, registering) for i in range(0, len(group), size)]


DURATIONS = {}  # seconds each function took, for finding the slow ones


def run_child(names, timeout, workdir):
    """Runs one child; returns (names it started, whether it finished, exit code, error output)."""
    env = dict(os.environ, TAVRIN_TRANSPORTS='sim', TAVRIN_SIMULATED_CAMERAS='2', PYTAV_BUILD_DIR=BUILD)
    env.pop('TAVRIN_GEV_ADDRESSES', None)
    process = subprocess.Popen([sys.executable, os.path.abspath(__file__), '--child'] + names, cwd=workdir,
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               errors='replace', start_new_session=True)
    try:
        out, err = process.communicate(timeout=timeout)
        code = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, 9)
        out, err = process.communicate()
        code = 'hang'
    started = [line[len(STARTED):] for line in out.splitlines() if line.startswith(STARTED)]
    for line in out.splitlines():
        if line.startswith(TOOK):
            name, seconds = line[len(TOOK):].split()
            DURATIONS[name] = float(seconds)
    finished = FINISHED in out.splitlines() and code == 0
    return started, finished, code, err


def run(names=None, batch=100, timeout=900):
    """Fuzzes the named functions (all by default); returns [(function, exit code, error output)],
    empty when nothing crashed or hung."""
    pending = batches(list(names or module_functions()), batch)
    failures = []
    with tempfile.TemporaryDirectory(prefix='pytav-fuzz-') as workdir:  # files that Save may write
        while pending:
            chunk = pending.pop(0)
            started, finished, code, err = run_child(chunk, timeout, workdir)
            if finished:
                continue
            if not started:
                return failures + [('<start-up>', code, err)]
            culprit = started[-1]
            alone = run_child([culprit], timeout, workdir)
            if alone[1]:
                culprit += ' (only after: %s)' % ', '.join(started[:-1])
            else:
                code, err = alone[2], alone[3]
            failures.append((culprit, code, err[-6000:]))
            if chunk[len(started):]:
                pending.insert(0, chunk[len(started):])
    return failures


def main(argv):
    if argv[:1] == ['--child']:
        child(argv[1:])
        return 0
    begin = time.monotonic()
    failures = run(argv or None)
    for name, code, err in failures:
        print('%s: exit %s\n%s' % (name, code, err))
    slowest = sorted(DURATIONS.items(), key=lambda item: -item[1])[:8]
    print('fuzz: slowest: ' + ', '.join('%s %.1f s' % item for item in slowest))
    print('fuzz: %d functions, %d failing, %.0f s' % (len(DURATIONS), len(failures), time.monotonic() - begin))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
