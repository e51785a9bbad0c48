#pragma once
// Queries of a graph's port interface, dotted element paths, composite port names, the composite-port
// dialogs and the highlight trace through composite outports: free functions that the library and
// the outside engine call. The activity flags are in ScopedCounter.hpp, the bus-element port tree in
// BEPTree.hpp, the operation validators in PortInterfaceOpValidator.hpp.
//
// Port indices given here are 0-based positions in the interface component's port lists; port
// numbers held by blocks are 1-based. The port of a kind at an index comes from the component's
// output ports for kinds 2 and 4, its function-argument inputs for 5 and outputs for 6, its input
// ports for 1 and 3; any other kind has none. A metamodel handle counts as present only when it is
// non-null and its element is not destroyed.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"

#include <boost/uuid/uuid.hpp>

#include <string>
#include <utility>
#include <vector>

class NumberedPortBlock;
class VNBlock;
class vnGraph;

namespace vn::sysarch {
class BlockFinder;
}

namespace vn::interfaceModel::utils {

// ---- element paths --------------------------------------------------------------------------------
// The separator of element path components, ".", as a literal and as a process-wide string.
VN_EXPORT const char16_t* getSepChar() noexcept;
VN_EXPORT const std::u16string& getSepStr();
// The components of the path, split at every separator; empty components are kept ("a..b" gives
// "a", "", "b"; the empty path gives one empty component).
VN_EXPORT std::vector<std::u16string> splitDotStr(const std::u16string& path);
// The components joined with the separator (no components: the empty path).
VN_EXPORT std::u16string joinDotStr(const std::vector<std::u16string>& components);
// A path without white space comes back as it is; otherwise every component loses the white space at
// its ends (" a . b" gives "a.b").
VN_EXPORT std::u16string trimDotStr(const std::u16string& path);

// A name for a composite port that nothing in the graph uses: the name itself when no block of the
// graph carries it, it is not the given block's current name and no composite port has it; else the
// name without its trailing digits followed by 1, 2, 3 ..., the first free one.
VN_EXPORT std::u16string makeCompositePortNameUnique(const std::u16string& name, const vnGraph* graph,
                                                     const VNBlock* block);

// ---- the graph's interface ------------------------------------------------------------------------
// Whether the input (output) port at the index is present and a composite (primitive) definition.
VN_EXPORT bool isCompositeInport(const vnGraph* graph, int index);
VN_EXPORT bool isScalarInport(const vnGraph* graph, int index);
VN_EXPORT bool isCompositeOutport(const vnGraph* graph, int index);
VN_EXPORT bool isScalarOutport(const vnGraph* graph, int index);
// Whether the port of the kind at the index is present.
VN_EXPORT bool doesPortExist(const vnGraph* graph, int kind, int index);
// The port blocks and the name of the port of the kind at the index; the port must exist
// (doesPortExist).
VN_EXPORT mdfcore::interfaceModel::PortBlockMap getPortBlocks(const vnGraph* graph, int kind, int index);
VN_EXPORT const std::u16string& getPortName(const vnGraph* graph, int kind, int index);
// Whether the last port block (greatest index) of the composite inport (outport) at the index stands
// for a block the engine synthesized to treat the port as scalar for the compile (reason 40). The
// port must exist and have a port block.
VN_EXPORT bool treatCompositeInportAsScalarDueToCompile(const vnGraph* graph, int index);
VN_EXPORT bool treatCompositeOutportAsScalarDueToCompile(const vnGraph* graph, int index);
// Whether a live composite inport or outport of the graph has the name. With exact false and a name
// holding white space, names compare without their white space (vnsvStrcmpWS); otherwise exactly.
VN_EXPORT bool hasCompositePortWithName(const vnGraph* graph, const std::u16string& name, bool exact);
// Whether the block is a subsystem whose graph has a composite inport or outport (false while
// composite ports are off); the handle form answers false for a handle that is no block.
VN_EXPORT bool hasCompositePorts(const VNBlock* block);
VN_EXPORT bool hasCompositePorts(double handle);
// Whether the handle is that of a For Each subsystem.
VN_EXPORT bool isForEachSubsystem(double handle);
// Whether the block is a numbered port block that is composite; the handle form answers false for a
// handle that is no block.
VN_EXPORT bool isCompositePortBlock(const VNBlock* block);
VN_EXPORT bool isCompositePortBlock(double handle);
// The signal name that signal-name propagation takes as the old one after the element of the block
// changed: for an Inport the last component of its element (the name on its output port when the
// element is empty), for other blocks the element.
VN_EXPORT std::u16string getOldSigNameForPropAfterElementChange(const NumberedPortBlock* block);
// The block's full path, as the engine's block-path query gives it.
VN_EXPORT std::u16string getBlockPath(const VNBlock* block);
// Always true.
VN_EXPORT bool checkInterfaceModelAndBlockListConsistency(const vnGraph* graph, const VNBlock* first,
                                                          const VNBlock* second);
// The process-wide block finder of the registry component, made on first use and kept; null while
// the component is missing (it is asked again at the next use). Null means that no block is found.
VN_EXPORT const vn::sysarch::BlockFinder* getBlockFinderInstance();
// Whether the graph holds a block of that name, by the block finder (false without one).
VN_EXPORT bool blockFinderFindsBlock(const std::u16string& name, const vnGraph* graph);

// ---- parameter values of composite port blocks ----------------------------------------------------
// Whether a composite port block cannot take the value for the parameter: false for a parameter the
// composite port blocks do not restrict; for the others true exactly when the value differs from
// the one value they support.
VN_EXPORT bool isNonSupportedValueForParam(const std::string& parameter, const std::u16string& value);

// ---- composite-port dialogs (nothing while composite ports are off) ------------------------------
// Refreshes or closes the dialog of the port with the identifier (as a 16-byte UUID or its text,
// lowercase 8-4-4-4-12), and closes every composite-port dialog of the graph with the handle.
// Failures of the interpreter calls are swallowed.
VN_EXPORT void updateCompositePortDialog(const boost::uuids::uuid& port);
VN_EXPORT void updateCompositePortDialog(const std::string& port);
VN_EXPORT void closeCompositePortDialog(const boost::uuids::uuid& port);
VN_EXPORT void closeCompositePortDialog(const std::string& port);
VN_EXPORT void closeCompositePortDialogsOfGraph(double handle);

// ---- highlighting ---------------------------------------------------------------------------------
// The block and port that a highlight traced into a composite outport's element reaches beyond its
// subsystem: while the engine reports a highlight under way, the block's diagram has highlight data
// and the block selects an element, the destination of the first line from the output of the
// Inport block that stands for the input of the subsystem the trace reached from the block's first
// input port. (null, 0) for a null block; the block itself and 0 whenever a step finds nothing.
VN_EXPORT std::pair<VNBlock*, int> getSyntBusCreatorFromGrCompositeOutportDuringHighlight(NumberedPortBlock* block);

// ---- told with the code they serve ------------------------------------------------------------------
// Checks an element for the port block without changing anything: the validator of the block's
// element kind checks the change of the block's element to the trimmed element (raises what it
// raises). PortInterfaceOpValidator.cpp.
VN_EXPORT void isValidElementString(VNBlock* portBlock, const std::u16string& element);
// Raises the first containment error of composite outport blocks that select overlapping elements
// (element i belongs to block i; the lists have the same length): an empty element (the whole port)
// and any other, or two elements one of which lies inside the other. BEPTree.cpp.
VN_EXPORT void throwIfHasOverlaps(const std::vector<std::u16string>& elements,
                                  const std::vector<const NumberedPortBlock*>& blocks);

} // namespace vn::interfaceModel::utils
