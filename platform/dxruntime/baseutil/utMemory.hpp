#pragma once
// The services allocator. Blocks from utMalloc, utCalloc and utStrdup are released with utFree. Each
// answers null when the memory cannot be had; a request for zero bytes still gives a block.

#include <cstddef>

void* utMalloc(std::size_t size);
void* utCalloc(std::size_t count, std::size_t size);
char* utStrdup(const char* text); // null text: null
void utFree(void* block);         // null: nothing
