"""Loads each deliverable library with ctypes and prints its three build strings.

    pyhost examples/buildstrings.py [--expect N] <lib-dir> [name...]

Without names, the libraries are those listed in libraries.txt beside <lib-dir> (the build writes it).
Fails when a library does not load, a string is missing or empty, a version is not a dotted four-part
number, or the number of libraries differs from N.
"""

import ctypes
import os
import re
import sys

STRINGS = ("version", "build_date", "relative_path")
VERSION = re.compile(r"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+")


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
    lib_dir, names = args[0], args[1:]
    if not names:
        listing = os.path.join(os.path.dirname(os.path.abspath(lib_dir)), "libraries.txt")
        with open(listing, encoding="utf-8") as f:
            names = [line.strip() for line in f if line.strip()]

    ok = True
    for name in names:
        path = os.path.join(lib_dir, "lib%s.so" % name)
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
            print("%s_%s=%s" % (name, what, text))
    if expected is not None and len(names) != expected:
        print("expected %d libraries, got %d" % (expected, len(names)), file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
