#!/usr/bin/env python3
"""Checks the include structure of the program's sources: the folders' floors, and no circles.

A folder includes only folders on its own floor or below (FLOORS), so the core never reaches up into
the user interface. A unit (a header with its source file) that includes, through others, a unit
that includes it back cannot be read, tested or moved on its own. The platform layer is left out of
that check: its Qt classes share private headers by design, behind the small API the program sees.
Prints every breach and exits 1 when there is one; with --edges it also prints the include edges
between folders and the circles among them.
"""
import os
import re
import sys

# Not the program's code: its tests, tools and data, and build trees.
NOT_PROGRAM = {"tests", "bench", "cmake", "docs", "help", "lang", "panels", "scripts"}
UNCHECKED = "platform/"
FLOORS = {
    "common": 0,
    "numeric": 1,
    "programs": 2,
    "platform": 2,
    "settings": 3,
    "link": 3,
    "storage": 3,
    "platform/ui": 4,
    "ui": 5,
    "link/panel": 5,
    "settings/panel": 5,
    "programs/panel": 5,
    "storage/panel": 5,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top in NOT_PROGRAM or top.startswith((".", "build")) or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def include_edges(root):
    edges = {}
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            targets = INCLUDE.findall(source.read())
        edges[path] = {t for t in targets if os.path.isfile(os.path.join(root, t)) and t != path}
    return edges


def circles(graph):
    """The strongly connected parts of more than one node (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                part.append(member)
                if member == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def unit_edges(edges):
    units = {}
    for path, targets in edges.items():
        unit = os.path.splitext(path)[0]
        units.setdefault(unit, set()).update(os.path.splitext(t)[0] for t in targets)
        units[unit].discard(unit)
    return units


def folder_edges(edges):
    folders = {}
    for path, targets in edges.items():
        here = os.path.dirname(path)
        for target in targets:
            there = os.path.dirname(target)
            if there != here:
                folders.setdefault(here, set()).add(there)
    return folders


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    args = [a for a in sys.argv[1:] if a != "--edges"]
    if args:
        root = os.path.abspath(args[0])
    edges = include_edges(root)
    folders = folder_edges(edges)
    if "--edges" in sys.argv:
        for here in sorted(folders):
            print(f"{here} -> {' '.join(sorted(folders[here]))}")
        for part in circles(folders):
            print(f"folders including each other: {' - '.join(part)}")
    status = 0
    for here in sorted(folders):
        for there in sorted(folders[here]):
            if here not in FLOORS or there not in FLOORS:
                print(f"folder without a floor in {os.path.basename(__file__)}: {here} -> {there}")
                status = 1
            elif FLOORS[there] > FLOORS[here]:
                print(f"{here} includes {there}, above its floor")
                status = 1
    for part in circles(unit_edges(edges)):
        if not all(unit.startswith(UNCHECKED) for unit in part):
            print(f"include circle: {' - '.join(part)}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
