#pragma once
// Storage of a signal, work vector or root input/output while a model runs: doubles (every element
// type stays aligned) starting on a 256-byte boundary. Blocks copy whole signals between such
// buffers every step; a copy whose destination starts a few bytes past a whole number of 4 KiB pages
// after its source runs many times slower than any other (each store looks like it aliases the load
// that follows it), and two vectors made one after the other land exactly there. With every start
// on the same 256-byte grid, two buffers are either a whole number of pages apart or at least
// 256 bytes off one, wherever the heap puts them.

#include <boost/align/aligned_allocator.hpp>

#include <vector>

using vnSignalBuffer = std::vector<double, boost::alignment::aligned_allocator<double, 256>>;
