#pragma once
// Release of a plain-text choice table built at run time (the services allocator's): each row's
// text, the rows, then the table. Null is ignored.

#include "buildinfo/vn_export.hpp"

struct EnumStrs;

VN_EXPORT void vnuFreeEnumStrings(const EnumStrs* table);
