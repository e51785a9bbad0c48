#pragma once
// Counts every heap allocation of the process: operator new in all its forms and the C allocation
// functions (malloc, calloc, realloc and the aligned ones), whoever calls them, the block platform
// and the runtime libraries included. A program that links this file counts from its start.
//
// Under AddressSanitizer the count comes from the sanitizer's allocation hook; otherwise the C
// allocation functions are replaced by counting forwarders to the C library's own.

namespace proptest {

// The number of heap allocations so far.
long heapAllocations() noexcept;

} // namespace proptest
