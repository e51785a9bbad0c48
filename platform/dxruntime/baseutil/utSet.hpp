#pragma once
// The services' sets: unordered collections of distinct element pointers, walked in the order the
// elements went in. A set grows through the services allocator (utMalloc), so an insertion can fail
// when memory runs out; the set is then left as it was.
//
//     utSet* s = utCreateSet();
//     if (!utAddElementToSet(s, block)) { ... out of memory ... }
//     for (void* e = utGetNextSetElement(s, nullptr); e != nullptr; e = utGetNextSetElement(s, e)) { ... }
//     utDestroySet(s);

#include "buildinfo/vn_export.hpp"

#include <cstddef>

struct utSet;

// A new empty set (null when memory runs out); destroying releases the set, not its elements.
VN_EXPORT utSet* utCreateSet();
VN_EXPORT void utDestroySet(utSet* set);

// Adds the element unless it is there already; false (and no change) when memory runs out. A null
// set or element adds nothing and answers false.
VN_EXPORT bool utAddElementToSet(utSet* set, void* element);
// Removes the element when it is there (the others keep their order).
VN_EXPORT void utRemoveElementFromSet(utSet* set, const void* element);
VN_EXPORT bool utIsElementInSet(const utSet* set, const void* element);
VN_EXPORT std::size_t utGetSetSize(const utSet* set);
// The element after `previous` (the first one for null); null after the last, or when `previous` is
// not in the set.
VN_EXPORT void* utGetNextSetElement(const utSet* set, const void* previous);
