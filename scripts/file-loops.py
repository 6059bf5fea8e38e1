#!/usr/bin/env python3
"""Lists the circles among the source files and among their folders, and exits 1 when there
is any. A unit is a header with its .cpp, and a unit depends on another when one of its
files includes the other's header; a folder (each subfolder on its own: web, web/html,
web/forms) depends on another when one of its files includes a file of the other. A circle
is a set of units, or of folders, that reach one another through includes. The layer check
(cmake/CheckLayers.cmake) keeps the layers in order; this keeps the files and the folders
inside a layer in order too. Runs as the test Layers.NoFileOrFolderCircles.

    python3 scripts/file-loops.py [src]
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
include = re.compile(r'#include\s+"([^"]+)"')
units = {}
folders = {}
for folder, _, files in os.walk(root):
    for name in files:
        if not name.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(folder, name)
        unit = os.path.splitext(os.path.relpath(path, root))[0]
        deps = units.setdefault(unit, set())
        with open(path, errors='ignore') as f:
            for target in include.findall(f.read()):
                deps.add(os.path.splitext(target)[0])
for unit, deps in units.items():
    units[unit] = {d for d in deps if d in units and d != unit}
for unit, deps in units.items():
    home = os.path.dirname(unit)
    folders.setdefault(home, set()).update(
        os.path.dirname(d) for d in deps if os.path.dirname(d) != home)


def find_circles(graph):
    """Tarjan's strongly connected components, without recursion: the ones of more than one node."""
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        work = [(start, iter(sorted(graph[start])))]
        while work:
            unit, deps = work[-1]
            advanced = False
            for dep in deps:
                if dep not in index:
                    index[dep] = low[dep] = counter
                    counter += 1
                    stack.append(dep)
                    on_stack.add(dep)
                    work.append((dep, iter(sorted(graph[dep]))))
                    advanced = True
                    break
                if dep in on_stack:
                    low[unit] = min(low[unit], index[dep])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                circle = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    circle.append(member)
                    if member == unit:
                        break
                if len(circle) > 1:
                    circles.append(sorted(circle))
    return circles


unit_circles = find_circles(units)
folder_circles = find_circles(folders)
for circle in unit_circles:
    print('circle: ' + ' -> '.join(circle))
for circle in folder_circles:
    print('folder circle: ' + ' -> '.join(circle))
sys.exit(1 if unit_circles or folder_circles else 0)
