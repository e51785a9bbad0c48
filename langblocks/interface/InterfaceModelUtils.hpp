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

// Whether the graph's interface has an input (respectively output) port of that zero-based index and
// it is composite: the port block at that place of the graph's port map is a composite port block.
// False when there is no such port.
VN_EXPORT bool isCompositeInport(const vnGraph* graph, int index);
VN_EXPORT bool isCompositeOutport(const vnGraph* graph, int index);

} // namespace vn::interfaceModel::utils
