#pragma once
// The graph bookkeeping of the blocks that give a graph's owner its behaviour: the iterator block
// slot, the control-port slots and their count, and the observer-port flag. Each change hands the
// block to the owning subsystem's decorator list (for a root graph, to the diagram's root subsystem)
// and asks for the owner to be redrawn.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class vnGraph;

// Stores the block in the iterator slot; the owner's decorators follow.
VN_EXPORT void AddIteratorBlockToGraph(VNBlock* block, vnGraph* graph);
// Only when the slot holds this block: clears it; the owner's decorators follow.
VN_EXPORT void RemoveIteratorBlockFromGraph(VNBlock* block, vnGraph* graph);
// Stores the block in the control-port slot of its registry index and counts it, unless the slot
// holds a block already: a second block of a kind takes the slot without counting again, so that
// the count stays that of the filled slots whichever of the two leaves first.
VN_EXPORT void AddControlPortBlockToGraph(VNBlock* block, vnGraph* graph);
// Only when the slot holds this block: clears it and counts it out.
VN_EXPORT void RemoveControlPortBlockFromGraph(VNBlock* block, vnGraph* graph);
// A subsystem's graph outside an observer subsystem gets the observer-port flag.
VN_EXPORT void ObserverPortBlockAddedToGraphCB(VNBlock* block, vnGraph* graph);
// A subsystem's graph loses the flag once no observer port is left in its hierarchy (the block
// leaving does not count).
VN_EXPORT void ObserverPortBlockRemovedFromGraphCB(VNBlock* block, vnGraph* graph);
// False as soon as the graph or a subsystem nested in it holds an observer port block.
VN_EXPORT bool containsNoObserverPortBlock(vnGraph* graph);

// Whether the block is an observer port (type 156 named "ObserverPortBlock").
VN_EXPORT bool IsObserverPortBlock(const VNBlock* block);
// The registry index (ControlPortType) of a control-port block: its own answer, or, for a block of
// a control-port type that is no ControlPortBlock, the kind whose block type it has; -1 otherwise.
VN_EXPORT int GetControlPortRegistryIndex(const VNBlock* block);
