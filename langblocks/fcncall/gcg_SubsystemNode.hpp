#pragma once
// The code generator's call graph as the subsystem block reads it: one node per compiled system,
// with the system record the code generator keeps for it. The code generator makes the nodes and
// hangs each on its system's compiled information record (bdCompInfo::setCallGraphNode).

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <vector>

class VNBlock;
class VNRootBD;
struct gcg_Node;

struct VN_EXPORT gcg_SystemRecord {
    static constexpr std::uint32_t FLAG_GUARD_AGAINST_STATE_RESET = 1U << 28;

    int index = -1;                 // the system's index in generated code; -1: none of its own
    int count = 0;                  // how many entries of `members` count
    std::vector<gcg_Node*> members; // nodes whose systems share this system's states-reset answer
    gcg_Node* owner = nullptr;      // the node of the system around this one
    std::uint32_t flags = 0;
};

struct VN_EXPORT gcg_Node {
    VNBlock* block = nullptr; // the system's subsystem block
    gcg_SystemRecord system;
    gcg_Node* owner = nullptr;
};

// The call-graph node of the subsystem in the root diagram's compilation; null when the diagram is
// not compiled, the subsystem is not a compiled system of it, or the code generator made no node.
VN_EXPORT gcg_Node* gcg_SubsystemNode(const VNRootBD* root, const VNBlock* subsystem);
