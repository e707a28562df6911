#!/usr/bin/env python3
"""Checks that every source file includes only what its library depends on, and that
the files of the window toolkit and of the program's windows stand in layers.

Each folder of the engine, the window toolkit and the program's windows is one library,
and its CMakeLists.txt names the libraries it links. A file may include headers of its
own folder and of the folders of the libraries its library names, nothing else: an
include that runs back up, or to a part its library does not name, is reported with its
line. An engine part that names a library none of its files includes is reported too.
So the toolkit stays below the windows, and both above the engine.

Within the toolkit, and within the windows, a unit is a header and its source file (X.h
and X.cpp); a unit includes another when either of its files includes the other's header.
An include runs upward when the unit it names leads back, directly or through other units
of the library, to the unit that includes it: the units then stand in a cycle rather than
in layers. Every include on such a cycle is reported with its line and the cycle, since
which of them is the wrong one is the design's to say.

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
# The libraries whose files must stand in layers within the library too.
LAYERED = {"wingdock_toolkit", "wingdock_ui"}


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


def unit_of(path):
    """The unit a file belongs to: its folder and name without the extension."""
    return path.rsplit(".", 1)[0]


def strongly_connected(graph):
    """The strongly connected components of `graph` (unit -> set of units), each a set."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    components = []
    counter = [0]

    def visit(start):
        # Tarjan's algorithm, iterative so a long chain of includes cannot overflow the stack.
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, edges = work[-1]
            advanced = False
            for target in edges:
                if target not in index:
                    index[target] = low[target] = counter[0]
                    counter[0] += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(graph.get(target, ())))))
                    advanced = True
                    break
                if target in on_stack:
                    low[unit] = min(low[unit], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[unit])
            if low[unit] == index[unit]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == unit:
                        break
                components.append(component)

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return components


def cycle_through(graph, start, target, component):
    """The units of a shortest way from `target` back to `start` within `component`, for
    showing the cycle that the include start -> target closes."""
    previous = {target: None}
    queue = [target]
    for unit in queue:
        if unit == start:
            break
        for following in sorted(graph.get(unit, ())):
            if following in component and following not in previous:
                previous[following] = unit
                queue.append(following)
    way = []
    unit = start
    while unit is not None:
        way.append(unit)
        unit = previous.get(unit)
    return [start] + list(reversed(way))


def cycle_problems(includes):
    """The includes between units of one library that stand in a cycle. `includes` holds
    (file, line number, included path), both relative to the source root, for the includes
    of the library's files that name its own headers."""
    graph = {}
    for source, _, included in includes:
        unit = unit_of(source)
        graph.setdefault(unit, set())
        target = unit_of(included)
        if target != unit:
            graph[unit].add(target)
    in_cycle = {}
    for component in strongly_connected(graph):
        if len(component) > 1:
            for unit in component:
                in_cycle[unit] = component
    problems = []
    for source, number, included in includes:
        unit, target = unit_of(source), unit_of(included)
        component = in_cycle.get(unit)
        if target == unit or component is None or target not in component:
            continue
        cycle = " -> ".join(Path(step).name for step in cycle_through(graph, unit, target, component))
        problems.append(f"{source}:{number}: includes \"{included}\", "
                        f"which leads back to it: the include cycle {cycle}")
    return problems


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
        within = []  # (file, line number, included path) for includes of the library's own files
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
                if included == library:
                    within.append((source.relative_to(root).as_posix(), number, match.group(1)))
        if library in LAYERED:
            problems.extend(cycle_problems(within))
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
    print(f"{checked} files checked, {len(problems)} includes outside their library's dependencies "
          "or in an include cycle within their library")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
