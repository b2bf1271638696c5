#!/usr/bin/env python3
"""The include rule: which part of the program may include which.

Reads every #include "..." of the project's C++ sources and resource scripts, finds the
header it names, and reports each one that crosses the rules table below as
FILE:LINE: PART includes HEADER of PART, which it may not. Exit status 1 when any does.
Headers are found as the build finds them: beside the including file, else by name among
the project's headers (every name is unique; a second header of one name is itself
reported). An include that names no header of ours is a system or third-party one.
"""
import argparse
import os
import re
import sys

# The parts, most specific first: a source belongs to the first part whose path it starts
# with. A path ending in "." names the files of that stem (.h, .cpp) only.
PARTS = [
    ("config/ConfigFile.", "config file edge"),
    ("config/generator/", "config generator"),
    ("config/", "config"),
    ("platform/", "platform"),
    ("res/", "res"),
    ("form/CoordinateCheck.", "coordinate checks"),
    ("form/DovraneDlg.", "setup window"),
    ("form/", "form"),
    ("settings/presets/generator/", "preset generator"),
    ("settings/", "settings"),
    ("mmscfg/", "mmscfg"),
    ("web/generator/", "page generator"),
    ("web/", "web"),
    ("shell/", "shell"),
    ("tests/config/", "tests of config"),
    ("tests/settings/", "tests of settings"),
    ("tests/form/", "tests of form"),
    ("tests/mmscfg/", "tests of mmscfg"),
    ("tests/fuzz/", "fuzz targets"),
    ("tests/resources/", "tests of res"),
    ("tests/web/", "tests of web"),
    ("tests/wine/", "tests of the window layer"),
    ("tests/wine-form/", "tests of the setup window"),
    ("tests/layout/", "tests of the layout"),
    ("bench/", "benchmarks"),
]

# What each part may include besides itself. "tests" names the parts a test or tool is
# about: it may include them and everything they may include.
RULES = {
    "config": {},
    "config file edge": {"uses": ["config", "platform"]},
    "config generator": {"uses": ["config"]},
    "platform": {},
    "res": {"uses": ["platform"]},
    "coordinate checks": {"uses": ["config"]},
    "form": {"uses": ["config", "config file edge", "coordinate checks", "platform", "res"]},
    "setup window": {"uses": ["form", "config", "config file edge", "coordinate checks", "platform", "res"]},
    "settings": {"uses": ["config", "coordinate checks"]},
    "preset generator": {"uses": ["settings", "config", "coordinate checks"]},
    "mmscfg": {"uses": ["settings", "config", "config file edge", "coordinate checks", "platform"]},
    "web": {"uses": ["settings", "config", "coordinate checks"]},
    "page generator": {"uses": ["web", "settings", "config", "coordinate checks"]},
    "shell": {"uses": ["setup window", "platform", "res"]},
    "tests of config": {"tests": ["config", "config file edge"]},
    "tests of settings": {"tests": ["settings", "preset generator"], "uses": ["tests of config"]},
    "tests of form": {"tests": ["form"], "uses": ["tests of config"]},
    "tests of mmscfg": {"tests": ["mmscfg"], "uses": ["tests of config", "tests of settings"]},
    "fuzz targets": {"tests": ["config", "settings", "mmscfg"]},
    "tests of res": {"tests": ["res"]},
    "tests of web": {"tests": ["web"], "uses": ["tests of config"]},
    "tests of the window layer": {"tests": ["shell", "setup window"]},
    "tests of the setup window": {"uses": ["tests of the window layer", "tests of config"]},
    "tests of the layout": {},
    "benchmarks": {"tests": ["config", "res"]},
}

# Headers the build writes, by name, with the folder they stand for.
GENERATED = {"Version.h": "res/Version.h"}

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".rc", ".rc2")
SKIPPED_FOLDERS = {".git", "build", "node_modules", "npm"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def part_of(path):
    for prefix, part in PARTS:
        if path.startswith(prefix):
            return part
    return None


def allowed_parts(part, seen=None):
    """The parts `part` may include: itself, what it uses, what it tests and theirs."""
    seen = set() if seen is None else seen
    if part in seen:
        return set()
    seen.add(part)
    rule = RULES[part]
    allowed = {part, *rule.get("uses", [])}
    for tested in rule.get("tests", []):
        allowed |= allowed_parts(tested, seen)
    return allowed


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check(root):
    """Every crossing as (file, line, message), in file and line order."""
    files = [f for f in source_files(root) if part_of(f) is not None]
    problems = []
    headers = {}
    for path in files:
        if path.endswith((".h", ".hpp")):
            headers.setdefault(os.path.basename(path), []).append(path)
    for name, paths in sorted(headers.items()):
        if len(paths) > 1:
            problems.append((paths[1], 1, f"a second header named {name} (also {paths[0]}): "
                             "an include of it could mean either"))
    for name, path in GENERATED.items():
        headers.setdefault(name, [path])
    known = set(files)
    for path in files:
        part = part_of(path)
        allowed = allowed_parts(part)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                named = match.group(1)
                beside = os.path.normpath(os.path.join(os.path.dirname(path), named)).replace(os.sep, "/")
                if beside in known:
                    target = beside
                elif os.path.basename(named) in headers:
                    target = headers[os.path.basename(named)][0]
                else:
                    continue
                target_part = part_of(target)
                if target_part is not None and target_part not in allowed:
                    problems.append((path, number, f"{part} includes {target} of {target_part}, which it may "
                                     f"not (it may include {', '.join(sorted(allowed))})"))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                        help="the project's source folder")
    root = os.path.abspath(parser.parse_args().root)
    problems = check(root)
    for path, number, message in problems:
        print(f"{path}:{number}: {message}")
    if problems:
        print(f"{len(problems)} include(s) cross the include rule (tests/layout/include_rules.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
