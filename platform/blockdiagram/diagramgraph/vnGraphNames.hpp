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
