#pragma once
// The vertices of the engine's execution graph: each block contributes vertices of these types,
// numbered per type.

#include "buildinfo/vn_export.hpp"

namespace VnExecGraph {

enum VertexType : int {
    VERTEX_INPUT_PORT = 0,  // an input port of the block
    VERTEX_OUTPUT_PORT = 1, // an output port of the block
    VERTEX_SOURCE = 2,      // where the block's execution starts
    VERTEX_SINK = 3,        // where it ends
};

struct VN_EXPORT VertexTypeUtils {
    static bool isSource(int type) noexcept { return type == VERTEX_SOURCE; }
    static bool isSink(int type) noexcept { return type == VERTEX_SINK; }
};

} // namespace VnExecGraph
