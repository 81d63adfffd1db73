"""Borrowed nodes and node maps whose owner is gone raise a GenICam access error instead of
reading freed memory: a NodeMap destroyed or reloaded, a camera de-initialised, the system
released. Each case runs in a fresh interpreter, so a crash fails only its own case."""
import os

import pytest

from conftest import ROOT

SETUP_NODE_MAP = f'''
import PyTav
xml = open({os.path.join(ROOT, 'tests', 'data', 'genapi', 'TestCamera.xml')!r}).read()
owner = PyTav.NodeMap()
owner.LoadXMLFromString(xml)
node_map = owner
'''
SETUP_CAMERA = '''
import PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
camera.Init()
node_map = camera.GetNodeMap()
'''

CASES = {
    'node map destroyed': (SETUP_NODE_MAP, 'del owner, node_map'),
    'node map reloaded': (SETUP_NODE_MAP, 'owner.LoadXMLFromString(xml)'),
    'node map cleared': (SETUP_NODE_MAP, 'owner.Destroy()'),
    'camera de-initialised': (SETUP_CAMERA, 'camera.DeInit()'),
    'system released': (SETUP_CAMERA, 'camera.DeInit(); del camera; cameras.Clear(); system.ReleaseInstance()'),
}

SCRIPT = '''
import gc
import _PyTav
{setup}
node = node_map.GetNode('Width')
typed = PyTav.CIntegerPtr(node)
entries = PyTav.CEnumerationPtr(node_map.GetNode('AcquisitionMode')).GetEntries()
assert node.GetName() == 'Width' and typed.GetValue() >= 0 and entries
{drop}
gc.collect()
uses = [lambda: node.GetName(), lambda: typed.GetValue(), lambda: entries[0].GetName(),
        lambda: PyTav.CIntegerPtr(node), lambda: _PyTav.INode_GetName(node)]
for use in uses:
    try:
        use()
    except PyTav.TavrinException as error:
        assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_ACCESS, PyTav.TavrinException.errorcode
        assert 'no longer exists' in str(error), str(error)
    else:
        raise AssertionError('a gone node was used without an error')
print('refused', len(uses))
'''


@pytest.mark.parametrize('case', sorted(CASES))
def test_gone_nodes_raise_instead_of_crashing(python, case):
    setup, drop = CASES[case]
    result = python(SCRIPT.format(setup=setup, drop=drop))
    assert result.returncode == 0, result.stdout + result.stderr
    assert 'refused 5' in result.stdout


def test_a_live_map_keeps_its_nodes_usable_after_its_wrappers_go(python):
    """Only the owner's going ends a node: dropping every wrapper of a camera's map does not."""
    result = python(SETUP_CAMERA + '''
node = node_map.GetNode('Width')
del node_map
import gc; gc.collect()
print(node.GetName(), PyTav.CIntegerPtr(node).GetValue() > 0)
camera.DeInit()
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['Width', 'True']
