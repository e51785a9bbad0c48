/*
 * Joins file and line with a colon; a default object gives ":0".
 */
#include "platform/codegen/pass/TransformTraceability.hpp"

namespace VNCG::Pass {

std::string TransformTraceability::text() const
{
    return file + ":" + std::to_string(line);
}

} // namespace VNCG::Pass
