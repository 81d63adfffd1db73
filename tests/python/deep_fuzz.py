"""Random sequences of calls on real objects in many states: cameras initialised, streaming and
de-initialised; node maps of cameras, transport layers and descriptions (plain and zipped) loaded,
destroyed and reloaded; nodes of every kind, enumeration entries and quick properties kept across
all of that; images valid and released; handlers registered, dropped and left registered at exit.
Arguments have the right type and come from boundary values (the node's own limits and one step
beyond, 0, -1, 2**31 +- 1, 2**63 - 1, NaN, infinities, empty and huge texts, names of real and
wrong features, entries of other enumerations, None).

Each batch runs in a child process with freed memory scribbled (MALLOC_PERTURB_) and a time limit.
The child writes every statement to a log before it runs it, so the log of a batch that dies is a
script that does it again; the parent shrinks it to the fewest statements that still die the same
way and prints that script. A batch also reports how many calls reached the SDK (returned, or
raised the SDK's own error) and the wrong results it saw: a value accepted outside the node's
limits, or read back outside them after a successful set.

    python3 deep_fuzz.py [--seeds 1,2,3 | --seconds N] [--steps N] [--limit SECONDS]
    python3 deep_fuzz.py --replay SCRIPT      run a script it printed
"""
import argparse
import ast
import gc
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.abspath(os.environ.get('PYTAV_BUILD_DIR', os.path.join(ROOT, 'build')))
PYTHON_DIR = os.path.join(BUILD, 'python')
DESCRIPTIONS = [os.path.join(ROOT, 'tests', 'data', 'genapi', name) for name in
                ('TestCamera.xml', 'corpus/Constructs.xml', 'corpus/Legacy.xml', 'corpus/AravisFakeCamera.xml')]

INTS = [0, 1, -1, 2**31 - 1, 2**31, 2**31 + 1, -2**31, 2**63 - 1, -2**63, 7, 64, 4096]
FLOATS = [0.0, -0.25, 1.5, -1.0, 1e9, -1e9, math.nan, math.inf, -math.inf, 2.0**63]
FEATURES = ['Width', 'Height', 'PixelFormat', 'ExposureTime', 'Gain', 'AcquisitionMode', 'TriggerMode',
            'TriggerSoftware', 'DeviceUserID', 'ChunkEnableReg', 'CounterValueAtResetReg', 'Scaled', 'Device',
            'Root', 'UserSetSelector', 'UserSetLoad', 'GevSCPSPacketSize', 'NoSuchFeature', '']
TEXTS = ['', 'x' * 100000, 'Continuous', 'Off', 'On', 'Mono8', 'Default', 'NoSuchEntry', 'fuzz'] + FEATURES
HANDLERS = ['ImageEventHandler', 'DeviceEventHandler', 'DeviceArrivalEventHandler', 'DeviceRemovalEventHandler',
            'InterfaceEventHandler', 'LoggingEventHandler']
CASTS = ['CIntegerPtr', 'CFloatPtr', 'CEnumerationPtr', 'CBooleanPtr', 'CStringPtr', 'CCommandPtr', 'CRegisterPtr',
         'CCategoryPtr', 'CEnumEntryPtr', 'CPortPtr', 'CSelectorPtr', 'CValuePtr', 'CNodePtr']
ENUMERATIONS = ['PixelFormat', 'AcquisitionMode', 'TriggerMode', 'TriggerSelector', 'UserSetSelector', 'GainAuto',
                'ExposureAuto', 'Mode', 'TriggerSource', 'GainSelector']
QUICK = ['Width', 'PixelFormat', 'ExposureTime', 'Gain', 'AcquisitionMode', 'TriggerSoftware', 'DeviceUserID',
         'FileAccessOffset', 'ChunkEnable', 'CounterValueAtReset', 'TLParamsLocked', 'DeviceSerialNumber',
         'StreamBufferCountManual']

# Not called: they reach the network (an action command, an address forced on a camera), install
# native function addresses, or hand the interpreter over (the class layer's context managers).
SKIPPED = re.compile(r'^(_.*|ForceIP|SendActionCommand|Set(Prog|Msg)Callback|acquisition|'
                     r'RegisterEventHandler|UnregisterEventHandler|RegisterInterfaceEventHandler|'
                     r'RegisterLoggingEventHandler|this|thisown|own|disown|acquire|append|next)$')
# Sizes that allocate what they ask for stay small; waits stay short.
SIZED = re.compile(r'^(resize|reserve|assign|insert|SetUserBuffers|SetNumEnums|Get|GetNextImage|Create|ResetImage)$')

WAITS = {'GetNextImage'}
# Raw memory (`void *`): only null, since a wrapped object of another kind there would be the
# program's own overflow, as with any foreign-function call.
RAW_MEMORY = re.compile(r'^p+(Mem|Data|Buffer)|^p?Buffer|^pResult', re.I)


# ---- the stubs: which methods each class has and what they take ---------------------------------

def read_stubs():
    tree = ast.parse(open(os.path.join(PYTHON_DIR, 'PyTav', '__init__.pyi')).read())
    classes = {}
    for node in tree.body:
        if not isinstance(node, ast.ClassDef):
            continue
        methods = {}
        for item in node.body:
            if isinstance(item, ast.FunctionDef) and not SKIPPED.match(item.name):
                params = [(a.arg, ast.unparse(a.annotation) if a.annotation else 'Any') for a in item.args.args[1:]]
                if not item.args.defaults or len(item.args.defaults) < len(params):
                    methods.setdefault(item.name, []).append(params)
        classes[node.name] = ([ast.unparse(b) for b in node.bases], methods)
    return classes


def methods_of(classes, obj):
    found = {}
    for klass in type(obj).__mro__:
        for name, overloads in classes.get(klass.__name__, ([], {}))[1].items():
            found.setdefault(name, overloads)
    return found


# ---- the child's side: what the statements of a script call ------------------------------------

o = []
stats = {'calls': 0, 'sdk': 0, 'binding': 0, 'gone': 0}
wrong = []
# What the parts that plain calls cannot reach did: calls on enumeration entries, node callbacks
# registered, deregistered and run, user buffers taken and refused, calls made on several threads.
reach = {}


def _reached(what):
    reach[what] = reach.get(what, 0) + 1


def _slot(i):
    while len(o) <= i:
        o.append(None)


def put(i, make):
    _slot(i)
    try:
        o[i] = make()
    except Exception:
        o[i] = None


def drop(i):
    _slot(i)
    o[i] = None
    gc.collect()


def _classify(error):
    import PyTav
    if isinstance(error, PyTav.TavrinException):
        return 'gone' if 'no longer exists' in str(error) else 'sdk'
    return 'binding'


def call(i, method, *args, into=None, pick=0):
    """Calls o[i].method(*args); a wrapped result (or the pick-th of a list) goes to o[into]."""
    _slot(i)
    receiver = o[i]
    if receiver is None:
        return
    stats['calls'] += 1
    try:
        result = getattr(receiver, method)(*args)
    except Exception as error:
        stats[_classify(error)] += 1
        result = None
    else:
        stats['sdk'] += 1
        if hasattr(receiver, 'GetSymbolic'):
            _reached('entry calls')
    if into is not None:
        if isinstance(result, (list, tuple)):
            result = result[pick % len(result)] if result else None
        _slot(into)
        o[into] = result if hasattr(result, 'this') or hasattr(result, '__deref__') else None


def function(name, *args):
    import PyTav
    stats['calls'] += 1
    try:
        getattr(PyTav, name)(*args)
    except Exception as error:
        stats[_classify(error)] += 1
    else:
        stats['sdk'] += 1
        _reached(name)


def bound(i, which):
    """A limit of o[i] (a number node), or one step beyond it; 0 when it has none."""
    node = o[i] if i < len(o) else None
    try:
        low, high = node.GetMin(), node.GetMax()
        step = node.GetInc() if hasattr(node, 'GetInc') and node.GetIncMode() != 0 else 1
    except Exception:
        return 0
    return {'min': low, 'max': high, 'min-': low - step, 'max+': high + step}[which]


def set_checked(i, value):
    """Sets o[i] (a number node) and flags a value accepted outside its limits, or read back
    outside them."""
    import PyTav
    node = o[i] if i < len(o) else None
    if node is None:
        return
    stats['calls'] += 1
    try:
        low, high = node.GetMin(), node.GetMax()
        node.SetValue(value)
    except Exception as error:
        stats[_classify(error)] += 1
        return
    stats['sdk'] += 1
    try:
        read, low2, high2 = node.GetValue(), node.GetMin(), node.GetMax()
        name = node.GetNode().GetName()
    except PyTav.TavrinException:
        return
    if not (min(low, low2) <= value <= max(high, high2)) and value == value:
        wrong.append('%s accepted %r outside [%r, %r]' % (name, value, low, high))
    elif not (low2 <= read <= high2):
        wrong.append('%s set to %r read back %r outside [%r, %r]' % (name, value, read, low2, high2))


def handler(kind):
    import PyTav

    def on_event(self, *args):
        self.events = getattr(self, 'events', 0) + 1
        for a in args:  # use what the event hands over, on the SDK's thread
            for method in ('GetFrameID', 'GetLogMessage', 'GetWidth'):
                try:
                    getattr(a, method)()
                except Exception:
                    pass
    methods = {name: on_event for name in ('OnImageEvent', 'OnDeviceEvent', 'OnDeviceArrival',
                                           'OnDeviceRemoval', 'OnLogEvent')}
    return type('Fuzz' + kind, (getattr(PyTav, kind),), methods)()


def node_callback(kind):
    """A node callback: a NodeCallback subclass (kind 0), one that deregisters itself when it runs
    (1), one that raises (2), or a plain function (3)."""
    import PyTav

    def on_change(node):
        _reached('callback ran')
        try:
            node.GetName()
        except Exception:
            pass

    class Callback(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            on_change(node)
            if kind == 1:
                PyTav.DeregisterNodeCallback(self)
            elif kind == 2:
                raise RuntimeError('a failing node callback')
    return Callback() if kind < 3 else on_change


def entry(owner, name, key):
    """An entry of the enumeration `name` of `owner` (a node map, or a camera for its quick
    property), by symbolic name or by value."""
    import PyTav
    enumeration = getattr(owner, name) if hasattr(owner, 'GetNextImage') else PyTav.CEnumerationPtr(owner.GetNode(name))
    if isinstance(key, str):
        return enumeration.GetEntryByName(key)
    if key < 0:
        return enumeration.GetEntry(-key)  # a value of none of its entries, mostly
    own = PyTav.CEnumEntryPtr(enumeration.GetEntries()[key % len(enumeration.GetEntries())])
    return enumeration.GetEntry(own.GetValue()) if key % 2 else enumeration.GetEntryByName(own.GetSymbolic())


def callback_on(k, owner, name, kind, then):
    """o[k] = a new node callback of `kind`, registered on the node `name` of `owner` (a node map);
    then (1) deregistered at once, or (2) dropped by the program while registered."""
    put(k, lambda: node_callback(kind))
    try:
        node = owner.GetNode(name)
    except Exception:
        node = None
    function('RegisterNodeCallback', node, o[k])
    if then == 1:
        function('DeregisterNodeCallback', o[k])
    elif then == 2:
        drop(k)


def is_callback(obj):
    import PyTav
    return isinstance(obj, PyTav.NodeCallback) or getattr(obj, '__name__', '') == 'on_change'


def user_buffers(i, form, count, delta, kind):
    """Hands o[i] (a camera) `count` buffers of its payload size + `delta` bytes, as bytearrays
    (kind 0) or numpy arrays (1): one block (form 0), a list (1), or a list whose memory is one byte
    shorter than the size said (2)."""
    import numpy
    import PyTav
    camera = o[i] if i < len(o) else None
    if camera is None:
        return
    try:
        size = camera.PayloadSize.GetValue() + delta
    except Exception:
        size = 3072 + delta
    size = max(size, 1)
    make = bytearray if kind == 0 else (lambda n: numpy.zeros(n, numpy.uint8))
    stats['calls'] += 1
    try:
        camera.SetBufferOwnership(PyTav.BUFFER_OWNERSHIP_USER)
        if form == 0:
            camera.SetUserBuffers(make(size * count), size * count)
        else:
            camera.SetUserBuffers([make(size - (form == 2)) for _ in range(count)], count, size)
    except Exception as error:
        stats[_classify(error)] += 1
        _reached('user buffers refused')
    else:
        stats['sdk'] += 1
        _reached('user buffers taken')


def register(owner, method, i):
    """owner.method(o[i]): a handler registration (the handler may be dropped afterwards)."""
    _slot(owner)
    _slot(i)
    if o[owner] is not None and o[i] is not None:
        stats['calls'] += 1
        try:
            getattr(o[owner], method)(o[i])
        except Exception as error:
            stats[_classify(error)] += 1
        else:
            stats['sdk'] += 1


def xml(n):
    return open(DESCRIPTIONS[n % len(DESCRIPTIONS)]).read()


def zipped(n):
    import io
    import zipfile
    data = io.BytesIO()
    with zipfile.ZipFile(data, 'w', zipfile.ZIP_DEFLATED) as archive:
        archive.writestr('Description.xml', xml(n))
    return data.getvalue()


def together(*calls):
    """Runs the calls on threads of their own, all at once."""
    reach['calls on threads'] = reach.get('calls on threads', 0) + len(calls)
    threads = [threading.Thread(target=c) for c in calls]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


def finish():
    print('deep-fuzz-stats ' + json.dumps(dict(stats, wrong=wrong, reach=reach)), flush=True)


# ---- writing a batch ----------------------------------------------------------------------------

SETUP = '''import gc, math, PyTav, deep_fuzz as F
from deep_fuzz import o, put, drop, call, function, bound, set_checked, register, together, user_buffers
put(0, lambda: PyTav.System.GetInstance())
put(1, lambda: o[0].GetCameras())
put(2, lambda: o[1].GetByIndex(0))
put(3, lambda: o[1].GetByIndex(1))
call(2, 'Init')
call(2, 'WritePort', 0x0110, 64); call(2, 'WritePort', 0x0114, 48)
put(4, lambda: o[2].GetNodeMap())
put(5, lambda: PyTav.NodeMap())
call(5, 'LoadXMLFromString', F.xml(0))
put(6, lambda: o[2].GetTLDeviceNodeMap())
put(7, lambda: o[2].GetTLStreamNodeMap())
put(8, lambda: o[0].GetTLNodeMap())
put(9, lambda: o[0].GetInterfaces())
put(10, lambda: PyTav.node_vector())
put(11, lambda: PyTav.value_vector())'''
MAPS = [4, 5, 6, 7, 8]
FIRST_FREE = 12


class Writer:
    """Chooses the next statement from what the pool holds now."""

    def __init__(self, rng, classes, pool):
        self.rng = rng
        self.classes = classes
        self.pool = pool  # the statements' pool: the module as they import it, not as __main__

    def slot(self, predicate=lambda obj: True):
        live = [i for i, obj in enumerate(self.pool) if obj is not None and predicate(obj)]
        return self.rng.choice(live) if live else None

    def new_slot(self):
        # Slots are reused too, so that objects are replaced while others still refer to them.
        return self.rng.randrange(FIRST_FREE, FIRST_FREE + 48)

    def text(self):
        return repr(self.rng.choice(TEXTS))

    def argument(self, param, receiver, method):
        rng = self.rng
        name, a = param
        if a == 'Any' and RAW_MEMORY.match(name):
            return 'None'
        if a in ('int', 'float') and hasattr(self.pool[receiver], 'GetMin') and rng.random() < 0.4:
            return 'bound(%d, %r)' % (receiver, rng.choice(['min', 'max', 'min-', 'max+']))
        if a == 'int':
            # Half of them small and positive: indexes, sizes and enumerations mostly take those.
            value = rng.choice(INTS) if rng.random() < 0.5 else rng.randrange(8)
            if SIZED.match(method) or 'imeout' in name:
                value = value % 4096
            return repr(value)
        if a == 'float':
            return 'float(%r)' % str(rng.choice(FLOATS))
        if a == 'bool':
            return repr(rng.random() < 0.5)
        if 'str' in a or a == 'gcstring':
            return self.text() if rng.random() < 0.95 else 'None'
        if 'bytes' in a or 'ndarray' in a:
            return 'F.zipped(%d)' % rng.randrange(4)
        if a.startswith('Optional['):
            a = a[len('Optional['):-1]
        import PyTav
        klass = getattr(PyTav, a, None)
        if isinstance(klass, type):
            j = self.slot(lambda obj: isinstance(obj, klass))
            return 'o[%d]' % j if j is not None and rng.random() < 0.9 else 'None'
        j = self.slot()
        return 'o[%d]' % j if j is not None and rng.random() < 0.8 else 'None'

    def method_call(self):
        i = self.slot()
        if i is None:
            return None
        methods = methods_of(self.classes, self.pool[i])
        if not methods:
            return None
        name = self.rng.choice(sorted(methods))
        params = self.rng.choice(methods[name])
        if name in WAITS:
            params = max(methods[name], key=len)  # a wait is always given a timeout, not the infinite default
        if name == 'SetValue' and params and params[0][1] in ('int', 'float') and self.rng.random() < 0.5:
            return 'set_checked(%d, %s)' % (i, self.argument(params[0], i, name))
        if name == 'SetUserBuffers':
            return self.user_buffers(i)
        args = [self.argument(p, i, name) for p in params]
        returns_object = name.startswith('Get') or name in ('__deref__', '__call__', '__ref__', 'front', 'back', 'at')
        into = ', into=%d, pick=%d' % (self.new_slot(), self.rng.randrange(8)) if returns_object else ''
        return 'call(%d, %r%s%s)' % (i, name, ''.join(', ' + a for a in args), into)

    def user_buffers(self, i):
        rng = self.rng
        return 'user_buffers(%d, %d, %d, %d, %d)' % (i, rng.randrange(3), rng.randrange(1, 5),
                                                     rng.choice([0, 0, 0, 100, -1, -3072, 1 << 20]), rng.randrange(2))

    def state_change(self):
        rng = self.rng
        m = rng.choice(MAPS)
        k = self.new_slot()
        choices = [
            lambda: 'call(2, %r)' % rng.choice(['Init', 'DeInit', 'BeginAcquisition', 'EndAcquisition']),
            lambda: 'call(3, %r)' % rng.choice(['Init', 'DeInit']),
            lambda: 'call(2, "GetNextImage", 50, into=%d)' % k,
            lambda: 'call(5, %r)' % rng.choice(['Destroy', 'ClearAllNodes']),
            lambda: 'call(5, "LoadXMLFromString", F.xml(%d))' % rng.randrange(4),
            lambda: 'call(5, "LoadXMLFromZIPData", F.zipped(%d), %d)' % (rng.randrange(4), rng.choice([0, 10, 1 << 20])),
            lambda: 'drop(5); put(5, lambda: PyTav.NodeMap())',
            lambda: 'put(%d, lambda: o[%d].GetNode(%r))' % (k, m, rng.choice(FEATURES)),
            lambda: 'put(%d, lambda: o[%d].GetNodes()[%d])' % (k, m, rng.randrange(200)),
            lambda: 'put(%d, lambda: PyTav.%s(o[%d]))' % (k, rng.choice(CASTS), self.slot() or 0),
            lambda: 'put(%d, lambda: getattr(o[2], %r))' % (k, rng.choice(QUICK)),
            lambda: 'put(%d, lambda: o[%d].GetEntryByName(%r))' % (k, self.slot(lambda x: hasattr(x, 'GetEntryByName')) or 0, rng.choice(TEXTS[2:8])),
            lambda: 'put(%d, lambda: o[%d].GetEntry(%d))' % (k, self.slot(lambda x: hasattr(x, 'GetEntry')) or 0, rng.choice([0, 1, 2, -1, 2**31 - 1])),
            lambda: 'put(%d, lambda: F.handler(%r))' % (k, rng.choice(HANDLERS)),
            lambda: 'register(%d, %r, %d)' % (rng.choice([0, 2, 3]), rng.choice(['RegisterEventHandler', 'UnregisterEventHandler', 'RegisterLoggingEventHandler', 'UnregisterLoggingEventHandler', 'RegisterInterfaceEventHandler']), self.slot(lambda x: 'Handler' in type(x).__name__) or 0),
            lambda: 'call(0, "SetLoggingEventPriorityLevel", %d)' % rng.choice([0, 100, 400, 800]),
            lambda: 'put(%d, lambda: F.entry(o[%d], %r, %r))' % (k, rng.choice(MAPS + [2, 3]), rng.choice(ENUMERATIONS),
                                                                  rng.choice(TEXTS[2:8] + [0, 1, 2, 3, 4, 5, -1, -0x01080001])),
            lambda: 'put(%d, lambda: F.node_callback(%d))' % (k, rng.randrange(4)),
            lambda: 'function("RegisterNodeCallback", o[%d], o[%d])' % (self.slot(lambda x: hasattr(x, 'GetAccessMode')) or 0,
                                                                      self.slot(is_callback) or 0),
            lambda: 'F.callback_on(%d, o[%d], %r, %d, %d)' % (k, m, rng.choice(FEATURES), rng.randrange(4), rng.randrange(3)),
            lambda: 'function("DeregisterNodeCallback", o[%d])' % (self.slot(is_callback) or 0),
            lambda: 'function("DeregisterNodeCallback", o[%d])' % (self.slot(is_callback) or 0),
            lambda: 'drop(%d)' % (self.slot(is_callback) or k),
            lambda: self.user_buffers(rng.choice([2, 3])),
            lambda: 'call(2, "SetBufferOwnership", %d)' % rng.choice([0, 1]),
            lambda: 'call(%d, "RegisterCallback", o[%d])' % (self.slot(lambda x: hasattr(x, 'RegisterCallback')) or 0,
                                                             self.slot() or 0),
            lambda: 'drop(%d)' % (self.slot(lambda x: True) or k),
            lambda: 'call(%d, "Release")' % (self.slot(lambda x: hasattr(x, 'Release')) or 0),
            lambda: 'call(1, "Clear")',
            lambda: 'call(0, "ReleaseInstance")',
            lambda: 'gc.collect()',
        ]
        return rng.choice(choices)()

    def statement(self):
        rng = self.rng
        r = rng.random()
        if r < 0.25:
            return self.state_change()
        if r < 0.3:
            # Calls, and now and then a change of state, on threads of their own at once.
            calls = [self.method_call() if rng.random() < 0.8 else self.state_change() for _ in range(rng.randrange(2, 5))]
            calls = [c for c in calls if c and ';' not in c]
            return 'together(%s)' % ', '.join('lambda: ' + c for c in calls) if calls else None
        return self.method_call()


def child(seed, steps, log):
    sys.path.insert(0, PYTHON_DIR)
    classes = read_stubs()
    with open(log, 'w') as out:
        def run(text, namespace):
            out.write(text + '\n')
            out.flush()
            exec(text, namespace)
        namespace = {}
        run(SETUP, namespace)
        import deep_fuzz
        writer = Writer(random.Random(seed), classes, deep_fuzz.o)
        for _ in range(steps):
            text = writer.statement()
            if text:
                run(text, namespace)
        run('F.finish()', namespace)


# ---- the parent's side ------------------------------------------------------------------------

def environment():
    env = dict(os.environ)
    env['PYTHONPATH'] = os.pathsep.join([HERE, PYTHON_DIR])
    env['MALLOC_PERTURB_'] = '165'
    env['TAVRIN_TRANSPORTS'] = 'sim'
    env.setdefault('TAVRIN_SIMULATED_CAMERAS', '2')
    env.pop('TAVRIN_GEV_ADDRESSES', None)
    return env


def outcome(args, limit, cwd):
    """(signature or None, stdout): how a child ended."""
    try:
        done = subprocess.run([sys.executable] + args, env=environment(), capture_output=True, text=True,
                              timeout=limit, cwd=cwd)
    except subprocess.TimeoutExpired as expired:
        return ('timeout',), (expired.stdout or b'').decode(errors='replace') if isinstance(expired.stdout, bytes) else (expired.stdout or '')
    if 'AddressSanitizer' in done.stderr or 'runtime error:' in done.stderr:
        return ('sanitizer', done.returncode), done.stdout
    if done.returncode != 0 or 'deep-fuzz-stats' not in done.stdout:
        return ('died', done.returncode), done.stdout + done.stderr[-2000:]
    return None, done.stdout


def replay(lines, limit, cwd):
    path = os.path.join(cwd, 'replay.py')
    with open(path, 'w') as out:
        out.write('\n'.join(lines) + '\n')
    return outcome([path], limit, cwd)[0]


def shrink(lines, signature, limit, cwd, budget):
    """The fewest statements of `lines` (the set-up kept whole) that still end as `signature`."""
    deadline = time.monotonic() + budget
    head, body = lines[:1], lines[1:]
    chunk = max(1, len(body) // 2)
    while chunk >= 1 and time.monotonic() < deadline:
        start = 0
        while start < len(body) and time.monotonic() < deadline:
            candidate = body[:start] + body[start + chunk:]
            if replay(head + candidate, limit, cwd) == signature:
                body = candidate
            else:
                start += chunk
        chunk //= 2
    return head + body


def batch(seed, steps, limit, shrink_budget):
    """Runs one batch; returns (stats, failure text or None)."""
    with tempfile.TemporaryDirectory() as cwd:
        log = os.path.join(cwd, 'batch.py')
        signature, stdout = outcome([os.path.abspath(__file__), '--child', str(seed), str(steps), log], limit, cwd)
        found = re.search(r'deep-fuzz-stats (.*)', stdout)
        stats_ = json.loads(found.group(1)) if found else None
        if signature is None:
            return stats_, None
        lines = open(log).read().split('\n')
        setup_end = SETUP.count('\n') + 1
        lines = ['\n'.join(lines[:setup_end])] + [line for line in lines[setup_end:] if line]
        small = shrink(lines, signature, limit, cwd, shrink_budget)
        return stats_, 'seed %d: %s\n%s\n%s' % (seed, signature, stdout[-1500:], '\n'.join(small))


def run(seeds, steps=300, limit=60, shrink_budget=300, seconds=None):
    """Runs batches of `seeds` (or new ones until `seconds` have passed); returns the totals, the
    wrong results and the failures."""
    totals = {'calls': 0, 'sdk': 0, 'binding': 0, 'gone': 0, 'batches': 0, 'reach': {}}
    wrongs, failures = set(), []
    end = time.monotonic() + seconds if seconds else None
    seed_iter = iter(seeds) if seeds else (random.randrange(1 << 30) for _ in iter(int, 1))
    for seed in seed_iter:
        if end and time.monotonic() > end:
            break
        stats_, failure = batch(seed, steps, limit, shrink_budget)
        totals['batches'] += 1
        if stats_:
            for key in ('calls', 'sdk', 'binding', 'gone'):
                totals[key] += stats_[key]
            wrongs.update(stats_['wrong'])
            for what, n in stats_['reach'].items():
                totals['reach'][what] = totals['reach'].get(what, 0) + n
        if failure:
            failures.append(failure)
            print(failure, file=sys.stderr, flush=True)
    return totals, sorted(wrongs), failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--seeds', default='1,2,3,4,5,6,7,8')
    parser.add_argument('--seconds', type=float)
    parser.add_argument('--steps', type=int, default=300)
    parser.add_argument('--limit', type=float, default=60, help='seconds a batch may take (more on a loaded machine)')
    parser.add_argument('--replay')
    parser.add_argument('--child', nargs=3)
    options = parser.parse_args()
    if options.child:
        seed, steps, log = options.child
        return child(int(seed), int(steps), log)
    if options.replay:
        with tempfile.TemporaryDirectory() as cwd:
            print(replay(open(options.replay).read().split('\n'), 120, cwd) or 'no fault')
        return None
    seeds = None if options.seconds else [int(s) for s in options.seeds.split(',')]
    started = time.monotonic()
    totals, wrongs, failures = run(seeds, options.steps, options.limit, seconds=options.seconds)
    share = 100.0 * totals['sdk'] / max(1, totals['calls'])
    print('deep fuzz: %d batches in %.0f s, %d calls, %d reached the SDK (%.1f %%), %d refused by the binding, '
          '%d refused as gone; %d failures' % (totals['batches'], time.monotonic() - started, totals['calls'],
                                               totals['sdk'], share, totals['binding'], totals['gone'],
                                               len(failures)))
    print('reached: ' + ', '.join('%s %d' % item for item in sorted(totals['reach'].items())))
    for w in wrongs:
        print('wrong result:', w)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
