"""Loads each deliverable library with ctypes and prints its three build strings.

    pyhost examples/buildstrings.py [--expect N] <lib-dir> [entry...]

An entry is a library's name (found as <lib-dir>/lib<name>.so) or its path below the root that holds
<lib-dir> ("bin/.../lib<name>.so"); for a path, the library's relative-path string must be that path.
Without entries, the libraries are the paths listed in libraries.txt beside <lib-dir> (the build
writes it). Fails when a library does not load, a string is missing or empty, a version is not a
dotted four-part number, a relative path differs, or the number of libraries differs from N.
"""

import ctypes
import os
import re
import sys

STRINGS = ("version", "build_date", "relative_path")
VERSION = re.compile(r"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+")
LIBRARY_FILE = re.compile(r"(?:.*/)?lib([^/]+)\.so")


def build_string(library, symbol):
    """The text of an exported `const char symbol[]`, or None."""
    try:
        first = ctypes.c_char.in_dll(library, symbol)
    except ValueError:
        return None
    return ctypes.string_at(ctypes.addressof(first)).decode("utf-8", "replace")


def main(argv):
    args = argv[1:]
    expected = None
    if len(args) >= 2 and args[0] == "--expect":
        expected = int(args[1])
        args = args[2:]
    if not args:
        print("usage: " + __doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    lib_dir, entries = args[0], args[1:]
    root = os.path.dirname(os.path.abspath(lib_dir))
    if not entries:
        with open(os.path.join(root, "libraries.txt"), encoding="utf-8") as f:
            entries = [line.strip() for line in f if line.strip()]

    ok = True
    for entry in entries:
        by_path = "/" in entry
        if by_path:
            match = LIBRARY_FILE.fullmatch(entry)
            if not match:
                print("%s: not a path to lib<name>.so" % entry, file=sys.stderr)
                ok = False
                continue
            name, path = match.group(1), os.path.join(root, entry)
        else:
            name, path = entry, os.path.join(lib_dir, "lib%s.so" % entry)
        try:
            library = ctypes.CDLL(path, mode=os.RTLD_NOW | os.RTLD_LOCAL)
        except OSError as error:
            print("%s: %s" % (path, error), file=sys.stderr)
            ok = False
            continue
        for what in STRINGS:
            text = build_string(library, "%s_%s" % (name, what))
            if not text:
                print("%s: no %s_%s" % (name, name, what), file=sys.stderr)
                ok = False
                text = ""
            elif what == "version" and not VERSION.fullmatch(text):
                print('%s: version "%s" is not a dotted four-part number' % (name, text), file=sys.stderr)
                ok = False
            elif what == "relative_path" and by_path and text != entry:
                print('%s: relative path "%s" is not where it lies: %s' % (name, text, entry), file=sys.stderr)
                ok = False
            print("%s_%s=%s" % (name, what, text))
    if expected is not None and len(entries) != expected:
        print("expected %d libraries, got %d" % (expected, len(entries)), file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
