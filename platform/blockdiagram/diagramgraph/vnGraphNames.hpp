#pragma once
// Finding a block of a graph by its name.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class vnGraph;

// The first block of the graph with exactly that name, or null (also for a null graph).
VN_EXPORT VNBlock* name2blockFcn(const vnGraph* graph, const std::u16string& name) noexcept;
// The same, with white space (blanks, tabs, line breaks) left out of both names before comparing.
VN_EXPORT VNBlock* name_to_block_ignore_white_space(const vnGraph* graph, const std::u16string& name);

// --- library-link update
// The block of an open diagram at the full path name ("model/S/C", a doubled '/' inside a name), or
// null: no such diagram is open, the path names no block, or a level above the last is no block
// with a graph of its own. Links met on the way are taken as they stand (nothing is resolved). The
// flag is the engine's and not used.
VN_EXPORT VNBlock* fullpath_to_block(const std::u16string& fullPathName, int flag);
