"""Save a camera's settings to a file through a feature bag, change some of them, restore them from
the file and show what the restore changed back.

    PYTHONPATH=build/python /usr/bin/python3 examples/settings.py [settings.txt]
"""
import sys
from typing import Dict, List

import PyTav

# What the example changes after saving: feature -> new value.
CHANGES = {'ExposureTime': '900', 'Gain': '12', 'Width': '160', 'PixelFormat': 'Mono16', 'ReverseX': '1'}


def values(node_map: PyTav.INodeMap, names: List[str]) -> Dict[str, str]:
    out = {}
    for name in names:
        node = PyTav.CValuePtr(node_map.GetNode(name))
        out[name] = node.ToString() if PyTav.IsReadable(node) else '-'
    return out


def main() -> int:
    path = sys.argv[1] if len(sys.argv) > 1 else 'settings.txt'
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            node_map = camera.GetNodeMap()

            bag = PyTav.CFeatureBag()
            bag.SetInfo(PyTav.gcstring(f'settings of camera {camera.GetUniqueID()}'))
            count = bag.StoreToBag(node_map)
            with open(path, 'w') as out:
                out.write(bag.ToText())
            print(f'Saved {count} settings to {path}.')

            names = list(CHANGES)
            before = values(node_map, names)
            for name, text in CHANGES.items():
                node = PyTav.CValuePtr(node_map.GetNode(name))
                if PyTav.IsWritable(node):
                    node.FromString(text)
            changed = values(node_map, names)

            restored = PyTav.CFeatureBag()
            with open(path) as source:
                restored.FromText(source.read())
            restored.LoadFromBag(node_map)
            after = values(node_map, names)

            print(f'{"feature":<14} {"saved":>10} {"changed":>10} {"restored":>10}')
            for name in names:
                mark = '' if after[name] == before[name] else '  (differs!)'
                print(f'{name:<14} {before[name]:>10} {changed[name]:>10} {after[name]:>10}{mark}')
            print('Restored bag equals the saved one:', restored == bag)

            del node_map
        del camera
    return 0 if after == before else 2


if __name__ == '__main__':
    sys.exit(main())
