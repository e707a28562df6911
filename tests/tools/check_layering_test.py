"""The layering check (tools/check-layering.py) on small source trees of its own: a tree in
layers passes, and each way an include can break the layers fails with that include's line."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layering.py"

# A tree in layers: one engine part, the toolkit over it, the windows over both. In the
# toolkit a window holds a control; in the windows the switching makes the intro, and the
# intro asks for a switch through a request below both.
LAYERED_TREE = {
    "engine/CMakeLists.txt": "wingdock_engine_part(base)\n"
    "target_link_libraries(wingdock_engine INTERFACE wingdock_base)\n",
    "engine/base/Error.h": "#pragma once\n",
    "engine/base/Error.cpp": '#include "engine/base/Error.h"\n',
    "ui/toolkit/CMakeLists.txt": "target_link_libraries(wingdock_toolkit PUBLIC wingdock_base user32)\n",
    "ui/toolkit/Control.h": '#pragma once\n#include "engine/base/Error.h"\n',
    "ui/toolkit/Control.cpp": '#include "ui/toolkit/Control.h"\n',
    "ui/toolkit/Window.h": '#pragma once\n#include "ui/toolkit/Control.h"\n',
    "ui/toolkit/Window.cpp": '#include "ui/toolkit/Window.h"\n',
    "ui/CMakeLists.txt": "target_link_libraries(wingdock_ui PUBLIC wingdock_toolkit wingdock_engine user32)\n",
    "ui/Request.h": "#pragma once\n",
    "ui/Request.cpp": '#include "ui/Request.h"\n',
    "ui/Intro.h": '#pragma once\n#include "ui/toolkit/Window.h"\n',
    "ui/Intro.cpp": '#include "ui/Intro.h"\n\n#include "ui/Request.h"\n',
    "ui/Switching.h": "#pragma once\n",
    "ui/Switching.cpp": '#include "ui/Switching.h"\n#include "ui/Intro.h"\n',
}


def run_checker(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout


def with_line(files, name, line):
    """The tree with `line` added at the end of the file `name`."""
    changed = dict(files)
    changed[name] = files[name] + line + "\n"
    return changed


class CheckLayering(unittest.TestCase):
    def test_a_tree_in_layers_passes(self):
        status, output = run_checker(LAYERED_TREE)
        self.assertEqual(status, 0, output)
        self.assertIn("12 files checked, 0 includes", output)

    def test_each_include_that_breaks_the_layers_fails_with_its_line(self):
        cases = [
            # (what, file, added include, a report line it must give)
            ("a control that includes the window above it", "ui/toolkit/Control.cpp",
             '#include "ui/toolkit/Window.h"',
             'ui/toolkit/Control.cpp:2: includes "ui/toolkit/Window.h", which leads back to it: '
             "the include cycle Control -> Window -> Control"),
            ("a window that includes the switching that makes it", "ui/Intro.cpp",
             '#include "ui/Switching.h"',
             'ui/Intro.cpp:4: includes "ui/Switching.h", which leads back to it: '
             "the include cycle Intro -> Switching -> Intro"),
            ("a request that includes the window that uses it, round through the switching",
             "ui/Request.h", '#include "ui/Intro.h"',
             'ui/Request.h:2: includes "ui/Intro.h", which leads back to it: '
             "the include cycle Request -> Intro -> Request"),
            ("the toolkit including a window", "ui/toolkit/Window.h", '#include "ui/Intro.h"',
             'ui/toolkit/Window.h:3: includes "ui/Intro.h", but wingdock_toolkit does not depend on wingdock_ui'),
            ("the engine including the toolkit", "engine/base/Error.cpp", '#include "ui/toolkit/Control.h"',
             'engine/base/Error.cpp:2: includes "ui/toolkit/Control.h", '
             "but wingdock_base does not depend on wingdock_toolkit"),
        ]
        for what, name, include, report in cases:
            with self.subTest(what):
                status, output = run_checker(with_line(LAYERED_TREE, name, include))
                self.assertEqual(status, 1, output)
                self.assertIn(report, output.splitlines())

    def test_a_cycle_through_three_units_reports_each_include_on_it(self):
        # Switching -> Intro -> Request are there; Request -> Switching closes the round.
        status, output = run_checker(with_line(LAYERED_TREE, "ui/Request.cpp", '#include "ui/Switching.h"'))
        self.assertEqual(status, 1, output)
        reported = sorted(line for line in output.splitlines() if line.startswith("ui/"))
        self.assertEqual(reported, [
            'ui/Intro.cpp:3: includes "ui/Request.h", which leads back to it: '
            "the include cycle Intro -> Request -> Switching -> Intro",
            'ui/Request.cpp:2: includes "ui/Switching.h", which leads back to it: '
            "the include cycle Request -> Switching -> Intro -> Request",
            'ui/Switching.cpp:2: includes "ui/Intro.h", which leads back to it: '
            "the include cycle Switching -> Intro -> Request -> Switching",
        ])


if __name__ == "__main__":
    unittest.main()
