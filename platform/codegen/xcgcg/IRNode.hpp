#pragma once
// A node of the intermediate representation that code construction appends: its kind and its
// operands in order (a null operand stays null). The node kinds are the representation's
// (3 a variable, 1009 an assignment, 1041 a read of a variable, ...).

#include "buildinfo/vn_export.hpp"
#include <vector>

namespace XCGCG {

class VN_EXPORT IRNode {
public:
    virtual ~IRNode() = default;
    IRNode(const IRNode&) = delete;
    IRNode& operator=(const IRNode&) = delete;
    explicit IRNode(int kind, std::vector<IRNode*> operands = {}) : mKind(kind), mOperands(std::move(operands)) {}

    int getKind() const noexcept { return mKind; }
    const std::vector<IRNode*>& getOperands() const noexcept { return mOperands; }

private:
    int mKind;
    std::vector<IRNode*> mOperands;
};

// An operand object: the left side of an assignment as construction holds it (a variable or any
// other node that can be written).
struct VN_EXPORT Operand {
    IRNode* node = nullptr;
};

} // namespace XCGCG
