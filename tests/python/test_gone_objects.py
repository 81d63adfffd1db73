"""Sequences that once crashed the interpreter: a borrowed object used after its owner is gone and
other memory took its place, handlers left registered at exit or dropped while registered, lists
emptied past their start, member arrays of temporary records. Each runs in a fresh interpreter
with freed memory scribbled, so that a read of freed memory cannot pass for a read of live memory."""
import os

import pytest

from conftest import ROOT, run_python

GENAPI = os.path.join(ROOT, 'tests', 'data', 'genapi')
SCRIBBLED = {'MALLOC_PERTURB_': '165'}

# Each must end with `use()` raising the lifetime error of the SDK.
GONE_CASES = {
    # A port of a schema-1.0 description; its map destroyed, then another map loaded in its memory.
    'port of a destroyed map': ('Legacy.xml', 'Device', 'owner.Destroy()', 'PyTav.IsWritable(node)'),
    'struct entry of a dropped map': ('Constructs.xml', 'Ready', 'del owner',
                                      'node.GetSelectedFeatures(PyTav.value_vector())'),
    'register of a reloaded map': ('../TestCamera.xml', 'WidthReg', 'owner.LoadXMLFromString(xml)',
                                   'node.SetReference(PyTav.NodeMap().GetNode("x"))'),
    'category of a destroyed map': ('Constructs.xml', 'Root', 'owner.Destroy()', 'node.GetAccessMode()'),
}

GONE_SCRIPT = '''
import gc, os, PyTav
xml = open({path!r}).read()
owner = PyTav.NodeMap()
owner.LoadXMLFromString(xml)
node = owner.GetNode({name!r})
assert node is not None
{drop}
gc.collect()
others = []
for _ in range(20):  # new maps, likely in the memory the old one had
    other = PyTav.NodeMap()
    other.LoadXMLFromString(open({other!r}).read())
    others.append(other)
try:
    {use}
except PyTav.TavrinException as error:
    assert 'no longer exists' in str(error), str(error)
    print('refused')
'''


@pytest.mark.parametrize('case', sorted(GONE_CASES))
def test_a_node_of_a_gone_map_raises_after_other_maps_took_its_memory(case):
    description, name, drop, use = GONE_CASES[case]
    result = run_python(GONE_SCRIPT.format(path=os.path.join(GENAPI, 'corpus', description), name=name, drop=drop,
                                           other=os.path.join(GENAPI, 'corpus', 'Constructs.xml'), use=use),
                        env=SCRIBBLED)
    assert result.returncode == 0 and 'refused' in result.stdout, (result.returncode, result.stderr[-2000:])


CAMERA = '''
import gc, os, PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
'''


@pytest.mark.parametrize('name, use', [
    ('ChunkEnableReg', 'node.GetAccessMode()'),
    ('CounterValueAtResetReg', 'node.SetReference(None)'),
])
def test_a_node_of_a_de_initialised_camera_raises_after_other_maps_took_its_memory(name, use):
    result = run_python(CAMERA + f'''
camera.Init()
node = camera.GetNodeMap().GetNode({name!r})
assert node is not None
camera.DeInit()
gc.collect()
others = [PyTav.NodeMap() for _ in range(20)]
for other in others:
    other.LoadXMLFromString(open({os.path.join(GENAPI, 'TestCamera.xml')!r}).read())
try:
    {use}
except PyTav.TavrinException as error:
    assert 'no longer exists' in str(error), str(error)
    print('refused')
''', env=SCRIBBLED)
    assert result.returncode == 0 and 'refused' in result.stdout, (result.returncode, result.stderr[-2000:])


def test_a_quick_property_of_a_de_initialised_camera_has_no_map():
    """The quick property's node is unbound: the map it was bound to is gone and is not handed out."""
    result = run_python(CAMERA + '''
camera.Init()
camera.DeInit()
gc.collect()
print(camera.FileAccessOffset.GetNodeMap(), camera.FileAccessOffset.GetAccessMode() == PyTav.NI)
''', env=SCRIBBLED)
    assert result.returncode == 0, result.stderr[-2000:]
    assert result.stdout.split() == ['None', 'True']


HANDLER = '''
class Handler(PyTav.{kind}):
    def __init__(self):
        super().__init__()
        self.count = 0
    def {method}(self, *args):
        self.count += 1
'''


@pytest.mark.parametrize('ending', [
    'camera.Init()',
    'camera.Init(); acquisition = camera.acquisition(); acquisition.__enter__(); acquisition.next()',
    'camera.Init(); PyTav.RegisterNodeCallback(camera.GetNodeMap().GetNode("Width"), Callback()); '
    'camera.Width.SetValue(64); camera.BeginAcquisition()',
])
def test_handlers_left_registered_at_exit_end_cleanly(ending):
    result = run_python(CAMERA + HANDLER.format(kind='LoggingEventHandler', method='OnLogEvent') + f'''
class Callback(PyTav.NodeCallback):
    def CallbackFunction(self, node):
        node.GetName()
handler = Handler()
system.RegisterLoggingEventHandler(handler)
system.SetLoggingEventPriorityLevel(800)
{ending}
print('exiting', handler.count > 0)
''', env=SCRIBBLED)
    assert result.returncode == 0, (result.returncode, result.stderr[-2000:])
    assert result.stdout.split() == ['exiting', 'True']


@pytest.mark.parametrize('kind, method, register, events', [
    ('ImageEventHandler', 'OnImageEvent', 'camera.RegisterEventHandler(handler)',
     'camera.BeginAcquisition(); time.sleep(0.5); camera.EndAcquisition()'),
    ('LoggingEventHandler', 'OnLogEvent',
     'system.RegisterLoggingEventHandler(handler); system.SetLoggingEventPriorityLevel(800)',
     'camera.DeInit(); camera.Init()'),
])
def test_a_registration_keeps_its_dropped_handler_alive_until_unregistered(kind, method, register, events):
    result = run_python(CAMERA + 'camera.Init()\n' + HANDLER.format(kind=kind, method=method) + f'''
import time, weakref
handler = Handler()
{register}
alive = weakref.ref(handler)
del handler
gc.collect()
{events}
print('called', alive() is not None and alive().count > 0)
handler = alive()
{register.split(';')[0].replace('Register', 'Unregister')}
del handler
gc.collect()
print('released', alive() is None)
''', env=SCRIBBLED)
    assert result.returncode == 0, (result.returncode, result.stderr[-2000:])
    assert result.stdout.split() == ['called', 'True', 'released', 'True']


@pytest.mark.parametrize('owners', ['[owner, owner]', '[owner, PyTav.NodeMap()]'], ids=['one map', 'a map each'])
def test_descriptions_loaded_on_several_threads_at_once_load_whole(owners):
    # Once a load freed the map another thread was still filling, and two descriptions parsed at
    # once corrupted each other's nodes.
    done = run_python('''
import os, threading, PyTav
xmls = [open(os.path.join({genapi!r}, name)).read() for name in ('corpus/AravisFakeCamera.xml', 'corpus/Constructs.xml')]
for _ in range(30):
    owner = PyTav.NodeMap()
    owner.LoadXMLFromString(xmls[0])
    owners = {owners}
    threads = [threading.Thread(target=o.LoadXMLFromString, args=(xml,)) for o, xml in zip(owners, xmls)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(o.GetNode('Width') is not None or o.GetNode('Scaled') is not None for o in owners)
print('ok')
'''.format(genapi=GENAPI, owners=owners), env=SCRIBBLED)
    assert done.returncode == 0 and done.stdout == 'ok\n' and 'CRITICAL' not in done.stderr, done.stderr[-3000:]
