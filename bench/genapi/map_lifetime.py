"""What destroyed node maps leave behind: loads and destroys node maps from Python, keeping a
wrapper of one node of each (whose use then raises), and reports the process's memory growth.

    PYTHONPATH=build/python /usr/bin/python3 bench/genapi/map_lifetime.py [count]
"""
import os
import sys

import PyTav

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def resident_kib():
    for line in open('/proc/self/status'):
        if line.startswith('VmRSS:'):
            return int(line.split()[1])
    return 0


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    xml = open(os.path.join(ROOT, 'tests', 'data', 'genapi', 'TestCamera.xml')).read()

    def one_map():
        node_map = PyTav.NodeMap()
        node_map.LoadXMLFromString(xml)
        return node_map.GetNode('Width')

    for _ in range(50):  # allocator and caches warm
        one_map()
    before = resident_kib()
    kept = [one_map() for _ in range(count)]   # each map destroyed, one node wrapper kept
    with_wrappers = resident_kib()
    gone = 0
    for node in kept:
        try:
            node.GetName()
        except PyTav.TavrinException:
            gone += 1
    del kept
    after = resident_kib()
    print(f'{count} node maps loaded and destroyed; {gone} kept node wrappers refuse use')
    print(f'memory growth with the {count} wrappers held: {with_wrappers - before} KiB '
          f'({(with_wrappers - before) * 1024 / count:.0f} bytes per destroyed map)')
    print(f'memory growth after dropping them: {after - before} KiB')


if __name__ == '__main__':
    main()
