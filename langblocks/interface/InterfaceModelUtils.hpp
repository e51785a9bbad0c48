#pragma once
// Queries of a graph's port interface model.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <utility>

class VNBlock;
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

// True for a numbered port block (the numbered-port bit of its block-type flags) that is composite.
VN_EXPORT bool isCompositePortBlock(const VNBlock* block);
// The signal name propagated before the block's element changes: for an Inport the last part of its
// dotted element (its output's signal name when the element is empty), for other blocks the element.
VN_EXPORT std::u16string getOldSigNameForPropAfterElementChange(const VNBlock* block);
// The block and output port that drive an Outport's bus element, while a highlight is traced (the
// block context's highlight query) and the Outport selects an element: the source of the Outport's
// input in the compiled connections, which the synthesized bus creator of its composite port reads.
// Otherwise, and when there is no such source, the Outport itself and port 0.
VN_EXPORT std::pair<VNBlock*, int> getSyntBusCreatorFromGrCompositeOutportDuringHighlight(VNBlock* outport);

} // namespace vn::interfaceModel::utils
