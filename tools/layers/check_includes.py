#!/usr/bin/env python3
"""Checks every #include of the tree against the target graph.

Reads the graph CMake writes at configure time (build/<preset>/layers.json: for each
target its sources, the headers of src/ it owns and the targets it links, directly or
through public links) and fails on:
  - an include of a header of src/ owned by a target that the including file's target
    does not link (an include up the layers, or sideways into a library not linked);
  - an include of a header of src/ that no target owns;
  - a loop between targets of src/.
A header is checked as part of the target that owns it; a file of tests/, bench/ or
fuzz/ as part of every target that compiles it (relative includes of its own folder are
its own business).

  check_includes.py build/ci/layers.json           check
  check_includes.py --graph build/ci/layers.json   print the libraries of src/ by layer,
                                                   each with the sc_ libraries it links
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def includes(path):
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    for m in INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1)


def find_loop(graph):
    """A list of targets forming a loop, or None."""
    state = {}

    def visit(t, path):
        state[t] = "open"
        path.append(t)
        for d in graph.get(t, ()):
            if state.get(d) == "open":
                return path[path.index(d):] + [d]
            if d not in state:
                found = visit(d, path)
                if found:
                    return found
        path.pop()
        state[t] = "done"
        return None

    for t in sorted(graph):
        if t not in state:
            found = visit(t, [])
            if found:
                return found
    return None


def check(graph_file):
    with open(graph_file, encoding="utf-8") as f:
        data = json.load(f)
    src = os.path.realpath(data["src"])
    targets = data["targets"]

    owner = {}
    for name, t in targets.items():
        for h in t["headers"]:
            owner[os.path.realpath(h)] = name
    src_targets = {n for n, t in targets.items() if t["headers"] or any(
        os.path.realpath(s).startswith(src + os.sep) for s in t["sources"])}

    # The files to check, each with the targets it is compiled as part of.
    files = {}
    for name, t in targets.items():
        for s in t["sources"]:
            files.setdefault(os.path.realpath(s), set()).add(name)
        for h in t["headers"]:
            files.setdefault(os.path.realpath(h), set()).add(name)

    problems = []
    for path in sorted(files):
        if not os.path.exists(path):
            continue
        for line, inc in includes(path):
            local = os.path.realpath(os.path.join(os.path.dirname(path), inc))
            rooted = os.path.realpath(os.path.join(src, inc))
            if os.path.exists(local) and not local.startswith(src + os.sep):
                continue  # a test's own helper, beside it
            target_file = rooted if os.path.exists(rooted) else local
            if not target_file.startswith(src + os.sep):
                continue  # a system or third-party header spelt with quotes
            if not os.path.exists(target_file):
                continue  # the compiler reports it
            rel = os.path.relpath(path)
            if target_file not in owner:
                problems.append(f"{rel}:{line}: \"{inc}\" belongs to no library (no target's "
                                "sources sit in its folder)")
                continue
            lib = owner[target_file]
            for t in sorted(files[path]):
                if lib != t and lib not in targets[t]["links"]:
                    problems.append(f"{rel}:{line}: \"{inc}\" is part of {lib}, which {t} does not link")

    graph = {n: [l for l in targets[n]["links"] if l in src_targets] for n in src_targets}
    loop = find_loop(graph)
    if loop:
        problems.append("a loop between libraries: " + " -> ".join(loop))

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers; link the library (if the layer may "
              "depend on it) or move the code to a layer that may", file=sys.stderr)
        return 1
    print(f"{len(files)} files, {len(targets)} targets: every include follows the links")
    return 0


def print_graph(graph_file):
    """Layer 0 links no library of src/; each other layer links only lower ones."""
    with open(graph_file, encoding="utf-8") as f:
        data = json.load(f)
    src = os.path.realpath(data["src"])
    targets = {n: t for n, t in data["targets"].items()
               if t["headers"] or any(os.path.realpath(s).startswith(src + os.sep) for s in t["sources"])}
    depth = {}

    def layer(n, seen=()):
        if n not in depth:
            deps = [d for d in targets[n].get("direct", []) if d in targets and d not in seen]
            depth[n] = 1 + max((layer(d, seen + (n,)) for d in deps), default=-1)
        return depth[n]

    for n in targets:
        layer(n)
    for level in range(max(depth.values()) + 1):
        names = sorted(n for n in targets if depth[n] == level)
        print(f"{level}: " + "; ".join(
            n + (" -> " + " ".join(sorted(set(d for d in targets[n].get("direct", []) if d in targets)))
                 if targets[n].get("direct") else "") for n in names))
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--graph"] and len(args) == 2:
        sys.exit(print_graph(args[1]))
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(args[0]))
