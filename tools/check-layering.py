#!/usr/bin/env python3
"""Checks that every source file includes only what its library depends on.

Each folder of the engine, the window toolkit and the program's windows is one library,
and its CMakeLists.txt names the libraries it links. A file may include headers of its
own folder and of the folders of the libraries its library names, nothing else: an
include that runs back up, or to a part its library does not name, is reported with its
line. An engine part that names a library none of its files includes is reported too.

Usage: check-layering.py [SOURCE_ROOT]
Exits 1 when an include breaks the layering, 0 when none does.
"""
import re
import sys
from pathlib import Path

# wingdock_engine_part(name dep dep ...), possibly over several lines.
ENGINE_PART = re.compile(r"wingdock_engine_part\(\s*(\w+)([^)]*)\)", re.S)
TARGET_LINK = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_libraries(root):
    """Each library's folder (relative to the root) and the libraries it links."""
    folders = {}
    links = {}
    engine = strip_comments((root / "engine" / "CMakeLists.txt").read_text())
    for name, deps in ENGINE_PART.findall(engine):
        folders["wingdock_" + name] = "engine/" + name
        links["wingdock_" + name] = deps.split()
    for folder, library in (("ui/toolkit", "wingdock_toolkit"), ("ui", "wingdock_ui")):
        text = strip_comments((root / folder / "CMakeLists.txt").read_text())
        for target, deps in TARGET_LINK.findall(text):
            if target == library:
                folders[library] = folder
                links[library] = deps.split()
    # The engine as a whole is one interface library over its top part.
    interface = re.search(r"target_link_libraries\(\s*wingdock_engine\s+INTERFACE([^)]*)\)", engine)
    if interface:
        links["wingdock_engine"] = interface.group(1).split()
    return folders, links, {"wingdock_engine"}


def allowed_for(library, links, interfaces):
    """The libraries `library` may include from: itself and those it names, an interface
    library (one that only gathers others) standing for all it gathers."""
    allowed = {library}
    stack = [dep for dep in links.get(library, []) if dep.startswith("wingdock_")]
    while stack:
        current = stack.pop()
        if current in allowed:
            continue
        allowed.add(current)
        if current in interfaces:
            stack.extend(dep for dep in links.get(current, []) if dep.startswith("wingdock_"))
    return allowed


def folder_of_include(include, folders_by_length):
    for folder, library in folders_by_length:
        if include.startswith(folder + "/") and "/" not in include[len(folder) + 1:]:
            return library
    return None


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    folders, links, interfaces = read_libraries(root)
    # The longest folder first, so "ui/toolkit/x.h" is the toolkit's and not the windows'.
    folders_by_length = sorted(((folder, library) for library, folder in folders.items()),
                               key=lambda item: -len(item[0]))
    problems = []
    checked = 0
    for library, folder in sorted(folders.items()):
        allowed = allowed_for(library, links, interfaces)
        used = set()
        for source in sorted((root / folder).glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            checked += 1
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = folder_of_include(match.group(1), folders_by_length)
                used.add(included)
                if included is not None and included not in allowed:
                    problems.append(f"{source.relative_to(root)}:{number}: includes \"{match.group(1)}\", "
                                    f"but {library} does not depend on {included}")
        # An engine part names only what it includes, so its dependencies say something true.
        if folder.startswith("engine/"):
            for dep in links.get(library, []):
                if dep.startswith("wingdock_") and dep not in used:
                    problems.append(f"{folder}: its library {library} names {dep}, but none of its files includes it")
    for problem in problems:
        print(problem)
    if checked == 0:
        print("no source file was found: is the source root right?")
        return 1
    print(f"{checked} files checked, {len(problems)} includes outside their library's dependencies")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
