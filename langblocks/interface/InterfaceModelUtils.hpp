#pragma once
// Queries of a graph's port interface model.

#include "buildinfo/vn_export.hpp"

#include <string>

class vnGraph;

namespace vn::interfaceModel::utils {

// Whether the graph's interface has a composite inport or outport of that name (with the flag false
// and a name holding white space, names compare without their white space). A graph has no composite
// ports until its interface model holds some; none is kept yet, so the answer is false.
VN_EXPORT bool hasCompositePortWithName(const vnGraph* graph, const std::u16string& name, bool exact);

} // namespace vn::interfaceModel::utils
