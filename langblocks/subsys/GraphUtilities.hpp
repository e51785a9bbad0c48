#pragma once
// Graph utilities shared by the subsystem block, the graph templates and the other block kinds:
// whether and how a graph is conditionally executed, the input ports a subsystem shows for its graph,
// finding a graph or a block by path, unique block names, the compiled parent subsystem of a block
// and the index type of a port. They keep no state.
//
// A graph's control-port slots are read only for the kinds the control-port registry holds: the slot
// of a kind that is not registered reads as empty.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VNBlockPath;
class VNRootBD;
class vnGraph;
class vnsvDiagnosticImpl;
class vnsvString;
struct InputPortCounts;
enum PortType : int;
enum vnIdxPortType : int;

// Whether the graph is conditionally executed: a trigger port; an enable port not in a hardware
// environment; an action port; an iterator block (a For Each block only when it needs its
// active-iteration signal). A reset port alone does not count. Null gives false.
VN_EXPORT bool IsCondExecSystem(const vnGraph* graph);
// The conditional-execution kind (meaningful when IsCondExecSystem holds): with an enable port 5 when
// it is in a hardware environment, else 6 with a trigger port, else 4; without one, 7 for a
// function-call trigger port, 5 for another, 8 for an action port, 9 for an iterator, else 4.
VN_EXPORT int GetCondExecSystemType(const vnGraph* graph);
// The kind of the diagram's root system: its root graph's kind when that is conditionally executed,
// else 1 (root).
VN_EXPORT int GetRootSystemType(const VNRootBD* diagram);
// Whether the graph has an enable, a trigger or a reset port.
VN_EXPORT bool DoCondSubsysSupportDiffStateSemantics(const vnGraph* graph);
// The graph's number of Inport blocks and, per control-port kind, whether it has that port block.
VN_EXPORT InputPortCounts vnGetInputPortCountsUsingGraph(const vnGraph* graph);

// The graph a path names: the root graph of the path's diagram with no block names, else the graph
// of the subsystem the last name names (a Reference block met on the way is resolved first). Null
// when the diagram is not open, a name is missing or names a block that is not a subsystem.
VN_EXPORT vnGraph* path_to_graph(const VNBlockPath& path);
VN_EXPORT vnGraph* full_path_name_to_graph(const vnsvString& fullPathName);
VN_EXPORT vnGraph* full_path_name_to_graph(const char* fullPathName);
// The block a path names in the diagram (without a diagram: the open diagram the path names; with
// one, the path must name it). Every level above the last must be a subsystem (a Reference block is
// resolved first); the last block is answered as it is. Null on any miss, and for a path without
// block names.
VN_EXPORT VNBlock* vnFindBlockInBlockDiagram(const VNBlockPath& path, const VNRootBD* diagram);
VN_EXPORT VNBlock* vnFindBlockInBlockDiagram(const char16_t* fullPathName, const VNRootBD* diagram);

// Whether the name is taken in the graph by a block other than the given one (white space ignored),
// or, with composite ports on, by a composite port of the graph.
VN_EXPORT bool graphHasName(vnGraph* graph, const std::u16string& name, VNBlock* block);
// The name itself when it is free in the graph (the block's own name does not count), else the first
// free numbered form of it.
VN_EXPORT vnsvString GetUniqueName(const vnsvString& name, vnGraph* graph);
VN_EXPORT vnsvString GetUniqueName(const vnsvString& name, vnGraph* graph, VNBlock* block);
// Null when the block's name is free in the graph; otherwise the result of the engine context's rename
// of the block to the unique name.
VN_EXPORT vnsvDiagnosticImpl* MakeBlockNameUnique(VNBlock* block, vnGraph* graph);

// The subsystem block of the compiled system that holds the block (the root subsystem for a block of
// the root system), read from its compiled record; null for a block not compiled.
VN_EXPORT VNBlock* GetBlockCompParentSS(const VNBlock* block);

// Stores the index type (its two low bits) on input port i (kind 1) or output port i of the block, or
// on the only port of that side when the block has fewer than two; the port's other flags stay.
VN_EXPORT void vnuIdxSetPortIndexType(const VNBlock* block, int port, PortType kind, vnIdxPortType type);
