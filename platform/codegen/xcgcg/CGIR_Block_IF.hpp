#pragma once
// The code-generation interface of one block: the variables of its inputs and outputs. Code
// construction contexts hold it untyped and use it while they emit the block's code.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <vector>

namespace CG {
class Var;
}

namespace XCGCG {

class VN_EXPORT CGIR_Block_IF {
public:
    CGIR_Block_IF() = default;
    CGIR_Block_IF(std::vector<CG::Var*> inputs, std::vector<CG::Var*> outputs)
        : mInputs(std::move(inputs)), mOutputs(std::move(outputs))
    {}

    // The variable of an input or output (null for a port it has none for).
    CG::Var* getInputVar(int i) const noexcept { return at(mInputs, i); }
    CG::Var* getOutputVar(int i) const noexcept { return at(mOutputs, i); }

private:
    static CG::Var* at(const std::vector<CG::Var*>& v, int i) noexcept
    {
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : nullptr;
    }
    std::vector<CG::Var*> mInputs;
    std::vector<CG::Var*> mOutputs;
};

} // namespace XCGCG
