#pragma once
// Where a transform step was added: a file and a line. The code generator prints it when a step
// fails and in its pass listings.

#include <cstdint>
#include <string>

namespace VNCG::Pass {

struct TransformTraceability {
    std::string file;
    std::int32_t line = 0;

    bool operator==(const TransformTraceability&) const = default;
    // "file:line"
    std::string text() const;
};

} // namespace VNCG::Pass
