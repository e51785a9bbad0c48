#pragma once
// Thrown inside the unit pre-pass when a port would take its spec source from a port that has none;
// the pre-pass then drops every spec source it recorded.

#include "buildinfo/vn_export.hpp"

namespace vn_propagation {

class VN_EXPORT OutwardsPropagationIssue {};

} // namespace vn_propagation
