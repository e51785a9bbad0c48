#pragma once
// The services allocator. Blocks from utMalloc, utCalloc and utStrdup are released with utFree. Each
// answers null when the memory cannot be had; a request for zero bytes still gives a block.

#include <cstddef>

void* utMalloc(std::size_t size);
void* utCalloc(std::size_t count, std::size_t size);
char* utStrdup(const char* text); // null text: null
void utFree(void* block);         // null: nothing

namespace uttesting {

// For tests: the next n allocations of utMalloc, utCalloc and utStrdup succeed, every later one
// answers null; a negative n lets all succeed again.
void failAllocationsAfter(long n);
// For tests: how many blocks utFree has released so far (null is not counted).
long numReleased();

} // namespace uttesting
