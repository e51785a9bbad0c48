#!/usr/bin/env python3
"""Checks that every library includes only what it may: itself, what it links (directly or through
what those link) and the ground everyone may use (buildinfo/, the generated message identifiers).

Which folder belongs to which library, and what each links, is read from the build files themselves
(the vn_deliverable / vn_standin calls and the header-only interface libraries), so the check follows
the build as it changes. It also refuses merge-conflict markers in any tracked file.

    python3 cmake/check_layers.py [repository root]

Prints one line per finding (file:line: what) and exits 1 when there is any.
"""

import os
import re
import subprocess
import sys

# Folders whose files belong to no library: they may include anything the build gives them.
UNCHECKED = ("tests/", "bench/", "fuzz/", "examples/", "build/", "cmake/")

# Headers everyone may include: the build strings and the export mark.
GROUND = ("buildinfo/",)

# The climbs allowed. The connector framework's own operations are typed with the futures, the
# message templates and the request/response types of the message-API families, as the host's
# framework is. Those families are built on the framework, so the framework reaches up to their
# headers (never to their compiled code: what it includes of them is header-only or inline).
ALLOWED_CLIMBS = {
    ("connframework", "connapi_common"),
    ("connframework", "connapi_cfs"),
    ("connframework", "connapi_configuration"),
    ("connframework", "connapi_container"),
    ("connframework", "connapi_desktop"),
    ("connframework", "connapi_editor"),
    ("connframework", "connapi_file"),
    ("connframework", "connapi_filesharing"),
    ("connframework", "connapi_fileversioning"),
    ("connframework", "connapi_hitchhiker"),
    ("connframework", "connapi_information"),
    ("connframework", "connapi_json"),
    ("connframework", "connapi_session"),
    ("connframework", "connapi_shadowfiles"),
    # The program loads its launcher at run time rather than linking it; they share the one header
    # that names the launcher's entry and its type.
    ("pyhost", "pyhost_launcher"),
}

# Folders inside a library that come before its other folders: what they include of their own library
# stays inside them, so that they can be read first. The language blocks' common folder holds the
# framework pieces and the declarations every block family uses; definitions that need a family live
# above the families (langblocks/blockutil/).
FIRST_FOLDERS = {"langblocks/common/": "langblocks/"}

SOURCE_ENDINGS = (".hpp", ".cpp", ".h", ".c", ".ipp", ".inc", ".cc")
CALL = re.compile(r"\b(vn_deliverable|vn_standin|add_library)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MARKER = re.compile(r"^(<<<<<<< |>>>>>>> |=======$)")


def tracked_files(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    return [f for f in out.stdout.decode().split("\0") if f]


def parse_targets(root, files):
    """Returns {library: [folders]}, {library: set of linked names}, {library: [excluded folders]}."""
    folders, links, excluded = {}, {}, {}
    for f in files:
        if os.path.basename(f) != "CMakeLists.txt" or f.startswith(UNCHECKED):
            continue
        folder = os.path.dirname(f)
        text = open(os.path.join(root, f), encoding="utf-8").read()
        text = re.sub(r"#[^\n]*", "", text)
        for kind, args in CALL.findall(text):
            words = args.split()
            if not words:
                continue
            name = words[0]
            if kind == "add_library" and "INTERFACE" not in words:
                continue
            linked, key, sources = set(), None, []
            for w in words[1:]:
                if w in ("LINK", "DELIVERABLES", "EXCLUDE_DIRS", "KIND", "RELATIVE_PATH", "PART_OF",
                         "SOURCE_DIRS"):
                    key = w
                elif key in ("LINK", "DELIVERABLES"):
                    linked.add(w)
                elif key == "EXCLUDE_DIRS":
                    excluded.setdefault(name, []).append(os.path.normpath(os.path.join(folder, w)))
                elif key == "SOURCE_DIRS":
                    w = w.strip('"').replace("${CMAKE_CURRENT_SOURCE_DIR}", os.path.join(root, folder))
                    sources.append(os.path.relpath(w, root))
            folders[name] = sources or [folder]
            links[name] = linked
        # An interface library's usage requirements: target_link_libraries(x INTERFACE y ...).
        for m in re.finditer(r"target_link_libraries\s*\(\s*(\S+)\s+INTERFACE([^)]*)\)", text):
            links.setdefault(m.group(1), set()).update(m.group(2).split())
    return folders, links, excluded


def owner_of(path, folders, excluded):
    best, best_len = None, -1
    for name, dirs in folders.items():
        for folder in dirs:
            prefix = folder + "/" if folder else ""
            if path.startswith(prefix) and len(prefix) > best_len:
                if any(path.startswith(ex + "/") for ex in excluded.get(name, [])):
                    continue
                best, best_len = name, len(prefix)
    return best


def closure(name, links):
    seen, todo = set(), [name]
    while todo:
        n = todo.pop()
        for m in links.get(n, ()):
            if m not in seen:
                seen.add(m)
                todo.append(m)
    return seen


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = tracked_files(root)
    findings = []

    for f in files:
        full = os.path.join(root, f)
        if not os.path.isfile(full) or os.path.islink(full):
            continue
        try:
            with open(full, encoding="utf-8") as fh:
                for no, line in enumerate(fh, 1):
                    if MARKER.match(line.rstrip("\n")) and not line.startswith("======="):
                        findings.append(f"{f}:{no}: merge-conflict marker")
        except (UnicodeDecodeError, OSError):
            continue

    folders, links, excluded = parse_targets(root, files)
    folders.setdefault("vnmessages", ["messages"])
    reach = {name: closure(name, links) | {name} for name in folders}
    present = set(files)

    for f in files:
        if f.startswith(UNCHECKED) or not f.endswith(SOURCE_ENDINGS):
            continue
        me = owner_of(f, folders, excluded)
        if me is None:
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            for no, line in enumerate(fh, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                inc = m.group(1)
                if inc.startswith(GROUND):
                    continue
                if inc not in present:
                    # Relative to the including file, or generated (the message identifiers).
                    rel = os.path.normpath(os.path.join(os.path.dirname(f), inc))
                    if rel in present:
                        inc = rel
                    elif inc.startswith("messages/"):
                        inc = "messages/generated.hpp"
                    else:
                        continue
                other = owner_of(inc, folders, excluded)
                for first, library in FIRST_FOLDERS.items():
                    if f.startswith(first) and inc.startswith(library) and not inc.startswith(first):
                        findings.append(f"{f}:{no}: {first} includes {inc} of a folder above it")
                if other is None or other in reach[me]:
                    continue
                if (me, other) in ALLOWED_CLIMBS:
                    continue
                findings.append(f"{f}:{no}: {me} includes {inc} of {other}, which it does not link")

    for line in findings:
        print(line)
    if findings:
        print(f"check_layers: {len(findings)} finding(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
