#pragma once
// Data files of the numeric product: named array values stored in one file.
//
// Reading builds plain values only. An object value comes back as an object array that carries its
// stored class name and property values (dxCreateObjectArray); no code of the class runs, so a file
// can name any class without anything of it being loaded or called. Every count and size in a file
// is checked against what the file still holds before anything is made, nesting is bounded, and a
// truncated or damaged file reads as having no such variable, never as a part of one.
//
// The layout (little-endian): the eight bytes "VNDVF\x01\r\n", then one record per variable: the
// name (u32 length, UTF-8 bytes) and its value. A value is a kind byte (0 none, 1 double, 2 logical,
// 3 char, 4 cell, 5 struct, 6 object), a flags byte (1: complex), the dimension count (u32, 2 to 32)
// and the dimensions (u64 each), then the data: doubles (and their imaginary parts), one byte per
// logical, UTF-16 units, the elements of a cell, or for structures and objects the field count (u32)
// and names, followed by every element's field values; an object's class name (u32 length, UTF-8)
// comes before its fields.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>

struct DVFFile_tag;
using DVFFile = DVFFile_tag;

// Opens a data file: mode "r" reads an existing one, "w" makes a new one, written at dvfClose. Null
// when the file cannot be opened, is no data file, or is larger than dvfMaxFileSize.
VN_EXPORT DVFFile* dvfOpen(const char* fileName, const char* mode);
// A new (temporary) array holding the variable's value; null when the file has no such variable, is
// open for writing, or is damaged at or before that variable.
VN_EXPORT dxArray* dvfGetVariable(DVFFile* file, const char* name);
// Adds the variable to a file open for writing (a later one of the same name replaces it). 0 on
// success; 1 for a file open for reading, an empty name or a value that cannot be stored.
VN_EXPORT int dvfPutVariable(DVFFile* file, const char* name, const dxArray* value);
// Closes the file (a file open for writing is written first); 0 on success, 1 when writing failed.
// Null is ignored.
VN_EXPORT int dvfClose(DVFFile* file);

// The largest file dvfOpen reads (256 MiB).
inline constexpr std::size_t dvfMaxFileSize = std::size_t{256} << 20;
