#!/usr/bin/env python3
"""The layering check on small trees laid out as this one is: a ground stand-in, a stand-in above
it, a deliverable above both, and the test host."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "check_layers.py")

TREE = {
    "platform/dxruntime/CMakeLists.txt": "vn_standin(dxruntime LINK Threads::Threads)\n",
    "platform/dxruntime/Base.hpp": "#pragma once\n",
    "platform/blockdiagram/CMakeLists.txt": "vn_standin(vnplatform LINK dxruntime)\n",
    "platform/blockdiagram/Graph.hpp": '#pragma once\n#include "platform/dxruntime/Base.hpp"\n',
    "platform/testing/CMakeLists.txt": "vn_standin(platformtesting KIND STATIC LINK vnplatform)\n",
    "platform/testing/Builder.hpp": '#pragma once\n#include "platform/blockdiagram/Graph.hpp"\n',
    "langblocks/CMakeLists.txt": "vn_deliverable(langblocks KIND SHARED\n  LINK vnplatform)\n",
    "langblocks/Block.hpp": '#pragma once\n#include "platform/blockdiagram/Graph.hpp"\n#include "buildinfo/vn_export.hpp"\n',
    "langblocks/common/Util.hpp": '#pragma once\n#include "platform/blockdiagram/Graph.hpp"\n',
    "langblocks/subsys/Subsystem.hpp": '#pragma once\n#include "langblocks/common/Util.hpp"\n',
    "archapp/CMakeLists.txt": "vn_deliverable(archapp KIND SHARED LINK vnplatform)\n",
    "archapp/App.hpp": "#pragma once\n",
    "tests/Anything.cpp": '#include "langblocks/Block.hpp"\n#include "platform/testing/Builder.hpp"\n',
}


def run_on(extra):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **extra}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as fh:
                fh.write(text)
        subprocess.run(["git", "init", "-q", root], check=True)
        subprocess.run(["git", "-C", root, "add", "-A"], check=True)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(run_on({}), (0, ""))

    def test_each_climb_or_sibling_include_is_named_by_file_and_line(self):
        cases = [
            ("platform/testing/Host.hpp", '#pragma once\n\n#include "langblocks/Block.hpp"\n',
             "platform/testing/Host.hpp:3: platformtesting includes langblocks/Block.hpp of langblocks"),
            ("platform/dxruntime/Low.cpp", '#include "platform/blockdiagram/Graph.hpp"\n',
             "platform/dxruntime/Low.cpp:1: dxruntime includes platform/blockdiagram/Graph.hpp of vnplatform"),
            ("langblocks/Uses.cpp", '#include "archapp/App.hpp"\n',
             "langblocks/Uses.cpp:1: langblocks includes archapp/App.hpp of archapp"),
            ("langblocks/common/Util.cpp", '#include "langblocks/common/Util.hpp"\n#include "langblocks/subsys/Subsystem.hpp"\n',
             "langblocks/common/Util.cpp:2: langblocks/common/ includes langblocks/subsys/Subsystem.hpp of a folder above it"),
        ]
        for path, text, finding in cases:
            with self.subTest(path=path):
                status, out = run_on({path: text})
                self.assertEqual(status, 1)
                self.assertIn(finding, out)

    def test_a_link_through_another_library_allows_its_headers(self):
        # langblocks links vnplatform, which links dxruntime.
        self.assertEqual(run_on({"langblocks/Deep.cpp": '#include "platform/dxruntime/Base.hpp"\n'}), (0, ""))

    def test_a_merge_conflict_marker_anywhere_is_a_finding(self):
        for path in ("README.md", "archapp/App.cpp", "tests/Anything.cpp"):
            with self.subTest(path=path):
                text = "one\n<<<<<<< HEAD\ntwo\n=======\nthree\n>>>>>>> main\n"
                status, out = run_on({path: text})
                self.assertEqual(status, 1)
                self.assertIn(f"{path}:2: merge-conflict marker", out)
                self.assertIn(f"{path}:6: merge-conflict marker", out)


if __name__ == "__main__":
    unittest.main()
