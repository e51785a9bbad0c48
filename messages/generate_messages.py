#!/usr/bin/env python3
"""Generates the message-identifier classes and the stand-in catalogue files from the message tables.

A table is messages/<Product>.<component>.def, one per catalogue:

    # comment
    catalogue Vantric:DataType
    OutputPortCannotAcceptMixedDataType(int, u16) = Output port {1} of '{2}' cannot accept ...
    Classic_CB = Classic
    SomeKeyWithoutText(str)

The first line that is not blank or a comment names the catalogue; it must match the file name (the
first '.' of the file name stands for the ':' of the catalogue id). Every further line is one key,
its argument kinds in parentheses (int: 64-bit integer, str: byte string, u16: UTF-16 string; none
when the parentheses are left out) and optionally, after '=', the text the stand-in catalogue gives.
In a text, {n} is hole n (counted from 1); \\n, \\t and \\\\ are a line end, a tab and a backslash.

For every table the generator writes <headers>/<Product>/<component>.hpp with one class per key,
Product::component::Key, and <catalogues>/<Product>.<component>.msgs for the stand-in catalogue.
Words that are not C++ identifiers are made into identifiers (other characters become '_', a leading
digit gets a '_' in front, a keyword gets a '_' behind); the catalogue id and the key text stay as
written. Files are rewritten only when their content changes.
"""

import argparse
import os
import re
import sys

KINDS = {
    "int": ("Integer", "toInteger"),
    "str": ("ByteString", "toByteString"),
    "u16": ("UString", "toUString"),
}

CPP_KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
    false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
    operator or or_eq private protected public register reinterpret_cast requires return short signed
    sizeof static static_assert static_cast struct switch template this thread_local throw true try
    typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
    final override import module""".split()
)

LINE_RE = re.compile(r"^(?P<key>[^\s(=]+)\s*(?:\((?P<args>[^)]*)\))?\s*(?:=\s?(?P<text>.*))?$")
HOLE_RE = re.compile(r"\{(\d+)\}")


class TableError(Exception):
    pass


def identifier(word):
    name = re.sub(r"[^A-Za-z0-9_]", "_", word)
    if not name or name[0].isdigit():
        name = "_" + name
    if name in CPP_KEYWORDS:
        name += "_"
    return name


def split_stem(path):
    stem = os.path.basename(path)
    if stem.endswith(".def"):
        stem = stem[: -len(".def")]
    product, dot, component = stem.partition(".")
    if not dot or not product or not component:
        raise TableError(f"{path}: a table is named <Product>.<component>.def")
    return stem, product, component


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "n":
                out.append("\n")
            elif n == "t":
                out.append("\t")
            elif n == "\\":
                out.append("\\")
            else:
                raise TableError(f"{where}: unknown escape \\{n}")
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def parse_table(path):
    stem, product, component = split_stem(path)
    catalogue = None
    keys = []
    seen = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = raw.rstrip("\r\n").strip()
            if not line or line.startswith("#"):
                continue
            if catalogue is None:
                m = re.match(r"^catalogue\s+(\S+)$", line)
                if not m:
                    raise TableError(f"{where}: the first line names the catalogue: 'catalogue <Product>:<component>'")
                catalogue = m.group(1)
                if catalogue != f"{product}:{component}":
                    raise TableError(f"{where}: catalogue {catalogue} does not match the file name {stem}.def")
                continue
            m = LINE_RE.match(line)
            if not m:
                raise TableError(f"{where}: expected 'Key', 'Key(kinds)' or either followed by '= text'")
            key = m.group("key")
            kinds = []
            if m.group("args") is not None and m.group("args").strip():
                kinds = [k.strip() for k in m.group("args").split(",")]
                for k in kinds:
                    if k not in KINDS:
                        raise TableError(f"{where}: unknown argument kind '{k}' (int, str or u16)")
            text = None
            if m.group("text") is not None:
                text = unescape(m.group("text").strip(), where)
                for hole in HOLE_RE.findall(text):
                    if not 1 <= int(hole) <= len(kinds):
                        raise TableError(f"{where}: hole {{{hole}}} but {key} has {len(kinds)} argument(s)")
            cls = identifier(key)
            if cls in seen:
                raise TableError(f"{where}: key {key} gives the class name {cls}, as {seen[cls]} does")
            seen[cls] = key
            keys.append((key, cls, kinds, text))
    if catalogue is None:
        raise TableError(f"{path}: no catalogue line")
    return {
        "path": path,
        "stem": stem,
        "product": product,
        "component": component,
        "catalogue": catalogue,
        "keys": keys,
    }


def cpp_string(text):
    out = ['"']
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif ord(c) < 0x20:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def header_text(table, source_name):
    ns = f"{identifier(table['product'])}::{identifier(table['component'])}"
    lines = [
        f"// Generated from messages/{source_name} by messages/generate_messages.py: edit the table, not this file.",
        "#pragma once",
        "",
        '#include "messages/BaseMsgID.hpp"',
        "",
        f"namespace {ns} {{",
        "",
    ]
    for key, cls, kinds, _text in table["keys"]:
        catalogue = cpp_string(table["catalogue"])
        key_lit = cpp_string(key)
        lines.append(f"class VN_EXPORT {cls} : public ::resource_core::BaseMsgID {{")
        lines.append("public:")
        lines.append(f"    static constexpr const char* catalog_id = {catalogue};")
        lines.append(f"    static constexpr const char* key_id = {key_lit};")
        lines.append(f"    static constexpr unsigned num_holes = {len(kinds)};")
        if not kinds:
            lines.append(f"    {cls}() : ::resource_core::BaseMsgID(catalog_id, key_id, 0u) {{}}")
        else:
            params = ", ".join(f"::resource_core::msgarg::{KINDS[k][0]} A{i + 1}" for i, k in enumerate(kinds))
            args = ", ".join(f"const A{i + 1}& a{i + 1}" for i in range(len(kinds)))
            lines.append(f"    template <{params}>")
            explicit = "explicit " if len(kinds) == 1 else ""
            lines.append(f"    {explicit}{cls}({args})")
            lines.append(f"        : ::resource_core::BaseMsgID(catalog_id, key_id, {len(kinds)}u)")
            lines.append("    {")
            for i, k in enumerate(kinds):
                lines.append(f"        storeArgument({i}, ::resource_core::msgarg::{KINDS[k][1]}(a{i + 1}));")
            lines.append("    }")
        lines.append("};")
        lines.append("")
    lines.append(f"}} // namespace {ns}")
    lines.append("")
    return "\n".join(lines)


def catalogue_escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")


def catalogue_text(table, source_name):
    lines = [
        f"# Generated from messages/{source_name}: one key per line, a tab, then its text (none: no text).",
        f"catalogue {table['catalogue']}",
    ]
    for key, _cls, _kinds, text in table["keys"]:
        lines.append(key if text is None else f"{key}\t{catalogue_escape(text)}")
    lines.append("")
    return "\n".join(lines)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(content)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--headers", required=True, help="directory of the generated headers (<dir>/<Product>/<component>.hpp)")
    parser.add_argument("--catalogues", required=True, help="directory of the stand-in catalogue files")
    parser.add_argument("tables", nargs="*")
    opts = parser.parse_args(argv)

    try:
        tables = [parse_table(p) for p in sorted(opts.tables)]
        catalogues = {}
        classes = {}
        for t in tables:
            if t["catalogue"] in catalogues:
                raise TableError(f"{t['path']}: catalogue {t['catalogue']} also has the table {catalogues[t['catalogue']]}")
            catalogues[t["catalogue"]] = t["path"]
            ns = (identifier(t["product"]), identifier(t["component"]))
            for key, cls, _kinds, _text in t["keys"]:
                other = classes.get(ns + (cls,))
                if other is not None:
                    raise TableError(f"{t['path']}: {key} and {other} both give {'::'.join(ns + (cls,))}")
                classes[ns + (cls,)] = f"{key} of {t['path']}"
    except (TableError, OSError, UnicodeDecodeError) as e:
        print(f"generate_messages: {e}", file=sys.stderr)
        return 1

    written = set()
    for t in tables:
        source_name = os.path.basename(t["path"])
        write_if_changed(os.path.join(opts.headers, t["product"], t["component"] + ".hpp"), header_text(t, source_name))
        cat_path = os.path.join(opts.catalogues, t["stem"] + ".msgs")
        write_if_changed(cat_path, catalogue_text(t, source_name))
        written.add(os.path.abspath(cat_path))

    # A table that was removed takes its catalogue file with it.
    if os.path.isdir(opts.catalogues):
        for name in os.listdir(opts.catalogues):
            path = os.path.abspath(os.path.join(opts.catalogues, name))
            if name.endswith(".msgs") and path not in written:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
