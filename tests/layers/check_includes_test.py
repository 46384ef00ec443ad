#!/usr/bin/env python3
"""The include test on small made-up trees: it passes on includes that follow the links
and fails, naming the file, the line and the libraries, on one that does not.

  check_includes_test.py tools/layers/check_includes.py
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None


def make_tree(root, files, links, tests=None):
    """files: path under src/ -> text; links: target -> linked targets. A target is the
    first folder of its files' paths; tests: path under tests/ -> text, compiled by
    target "t"."""
    src = os.path.join(root, "src")
    targets = {}
    for path, text in {**files, **{"../tests/" + k: v for k, v in (tests or {}).items()}}.items():
        full = os.path.normpath(os.path.join(src, path))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        name = "t" if path.startswith("../tests/") else path.split("/")[0]
        t = targets.setdefault(name, {"sources": [], "headers": [], "links": []})
        t["headers" if full.endswith(".h") else "sources"].append(full)
    for name, l in links.items():
        targets.setdefault(name, {"sources": [], "headers": [], "links": []})["links"] = l
    graph = os.path.join(root, "layers.json")
    with open(graph, "w", encoding="utf-8") as f:
        json.dump({"src": src, "targets": targets}, f)
    return graph


def run(graph):
    p = subprocess.run([sys.executable, CHECK, graph], capture_output=True, text=True, cwd=os.path.dirname(graph))
    return p.returncode, p.stdout


class CheckIncludes(unittest.TestCase):
    def check(self, files, links, tests=None):
        with tempfile.TemporaryDirectory() as root:
            return run(make_tree(root, files, links, tests))

    def test_includes_that_follow_the_links_pass(self):
        code, out = self.check(
            {"low/Low.h": "#pragma once\n", "low/Low.cpp": '#include "low/Low.h"\n',
             "high/High.h": '#pragma once\n#include "low/Low.h"\n',
             "high/High.cpp": '#include "high/High.h"\n#include <vector>\n#include "low/Low.h"\n'},
            {"high": ["low"], "t": ["high", "low"]},
            tests={"HighTest.cpp": '#include "Fixture.h"\n#include "high/High.h"\n', "Fixture.h": "\n"})
        self.assertEqual(code, 0, out)

    def test_what_breaks_the_layers_fails(self):
        base = {"low/Low.h": "#pragma once\n", "low/Low.cpp": '#include "low/Low.h"\n',
                "high/High.h": "#pragma once\n", "high/High.cpp": '#include "high/High.h"\n'}
        cases = [
            ("an upward include from a source", {"low/Low.cpp": '#include "low/Low.h"\n#include "high/High.h"\n'},
             {"high": ["low"]}, 'src/low/Low.cpp:2: "high/High.h" is part of high, which low does not link'),
            ("an upward include from a header", {"low/Low.h": '#pragma once\n#include "high/High.h"\n'},
             {"high": ["low"]}, 'src/low/Low.h:2: "high/High.h" is part of high, which low does not link'),
            ("a sideways include", {"side/Side.cpp": '#include "high/High.h"\n'}, {"high": ["low"]},
             '"high/High.h" is part of high, which side does not link'),
            ("a header no library owns", {"low/Low.cpp": '#include "stray/Stray.inl"\n', "stray/Stray.inl": ""},
             {"high": ["low"]}, '"stray/Stray.inl" belongs to no library'),
            ("a loop", {}, {"high": ["low"], "low": ["high"]}, "a loop between libraries"),
        ]
        for name, change, links, expected in cases:
            with self.subTest(name):
                files = dict(base)
                files.update(change)
                with tempfile.TemporaryDirectory() as root:
                    graph = make_tree(root, files, links)
                    if name == "a header no library owns":  # a file in src/ no target lists
                        with open(graph, encoding="utf-8") as f:
                            data = json.load(f)
                        del data["targets"]["stray"]
                        with open(graph, "w", encoding="utf-8") as f:
                            json.dump(data, f)
                    code, out = run(graph)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_commented_out_includes_are_not_read(self):
        code, out = self.check(
            {"low/Low.h": "#pragma once\n// #include \"high/High.h\"\n/* #include \"high/High.h\" */\n",
             "high/High.h": "#pragma once\n"},
            {"high": ["low"]})
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
