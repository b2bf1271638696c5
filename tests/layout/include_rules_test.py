#!/usr/bin/env python3
"""The include checker on small planted trees: each back arrow of the rules table is found
and named by file and line, and a tree that keeps the rules passes."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_rules  # noqa: E402

# A tree that keeps the rules: one header per part, each including what it may.
KEPT = {
    "config/SetupSettings.h": "#pragma once\n",
    "config/ConfigFile.h": '#include "SetupSettings.h"\n#include "File.h"\n',
    "platform/File.h": "#pragma once\n",
    "res/resource.h": '#include "PlatformStrings.h"\n',
    "platform/PlatformStrings.h": "#pragma once\n",
    "form/CoordinateCheck.h": '#include "SetupSettings.h"\n',
    "form/FormTables.h": '#include "CoordinateCheck.h"\n#include "resource.h"\n',
    "form/DovraneDlg.h": '#include "FormTables.h"\n#include "ConfigFile.h"\n',
    "settings/SettingsText.h": '#include "SetupSettings.h"\n#include "CoordinateCheck.h"\n',
    "mmscfg/Command.h": '#include "SettingsText.h"\n#include "ConfigFile.h"\n',
    "web/PageRules.h": '#include "SettingsText.h"\n',
    "shell/ShellBoxes.h": '#include "DovraneDlg.h"\n',
    "tests/mmscfg/CommandsTest.cpp": '#include "Command.h"\n#include "SettingsText.h"\n',
    "tests/wine/ProgramTest.cpp": '#include "ShellBoxes.h"\n',
}

# Each planted file and line with the header it must not include.
PLANTED = [
    ("config/ConfigImage.h", '#pragma once\n#include "SettingsText.h"\n', 2, "settings/SettingsText.h"),
    ("config/SlotTable.h", '#include "File.h"\n', 1, "platform/File.h"),
    ("platform/Folder.h", '#include "resource.h"\n', 1, "res/resource.h"),
    ("settings/Examination.h", '#include "ConfigFile.h"\n', 1, "config/ConfigFile.h"),
    ("settings/ValueWarnings.h", '#include "FormTables.h"\n', 1, "form/FormTables.h"),
    ("mmscfg/BatchPlan.h", '\n\n#include "PageRules.h"\n', 3, "web/PageRules.h"),
    ("web/FileBindings.cpp", '#  include "Command.h"\n', 1, "mmscfg/Command.h"),
    ("form/FormController.cpp", '#include "ShellBoxes.h"\n', 1, "shell/ShellBoxes.h"),
    ("tests/settings/SettingsTextTest.cpp", '#include "Command.h"\n', 1, "mmscfg/Command.h"),
]


def plant(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)


class IncludeRules(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, KEPT)
            self.assertEqual(include_rules.check(root), [])

    def test_each_back_arrow_is_named_by_file_and_line(self):
        for path, text, line, header in PLANTED:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                plant(root, KEPT)
                plant(root, {path: text})
                problems = include_rules.check(root)
                self.assertEqual([(p, n) for p, n, _ in problems], [(path, line)])
                self.assertIn(header, problems[0][2])

    def test_two_headers_of_one_name_are_reported(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, KEPT)
            plant(root, {"web/SetupSettings.h": "#pragma once\n"})
            problems = include_rules.check(root)
            self.assertTrue(any("a second header named SetupSettings.h" in m for _, _, m in problems), problems)

    def test_the_command_prints_each_crossing_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, KEPT)
            plant(root, {"platform/Folder.h": '#include "resource.h"\n'})
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_rules.py")
            run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertTrue(run.stdout.startswith("platform/Folder.h:1: platform includes res/resource.h of res"),
                            run.stdout)


if __name__ == "__main__":
    unittest.main()
