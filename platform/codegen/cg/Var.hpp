#pragma once
// A variable of the code-generation intermediate representation. It is an operand node of its own
// (kind 3, a variable) and may own the variable that holds its current dimension sizes.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

#include <memory>
#include <string>

namespace CG {

class VN_EXPORT Var : public XCGCG::IRNode {
public:
    explicit Var(std::string name) : XCGCG::IRNode(3), mName(std::move(name)) {}

    const std::string& getName() const noexcept { return mName; }
    // The variable of the current dimension sizes (made on first use, named "<name>_dims").
    Var* getDimSizeVar();

private:
    std::string mName;
    std::unique_ptr<Var> mDimSizeVar;
};

} // namespace CG

namespace XCGCG {
// The dimension-size variable of a variable (null for null).
VN_EXPORT CG::Var* getCGVarDimSizeVar(CG::Var* var);
} // namespace XCGCG
