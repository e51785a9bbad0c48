#pragma once
// The graph a subsystem block owns, as the graphical side of the diagram has it.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnGraph;

// The block's own graph; null for a null block and for a block that owns none.
VN_EXPORT vnGraph* get_subsystem_graph_graphical_time(const VNBlock* block) noexcept;
