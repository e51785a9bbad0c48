#pragma once
// The editor's selection inside one graph.

#include "buildinfo/vn_export.hpp"

class vnGraph;

// Deselects every block of the graph (not of the graphs below it); a null graph is ignored.
VN_EXPORT void vnuClearAllSelectionsInGraph(vnGraph* graph);
