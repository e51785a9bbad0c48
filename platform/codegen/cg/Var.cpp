#include "platform/codegen/cg/Var.hpp"

namespace CG {

Var* Var::getDimSizeVar()
{
    if (mDimSizeVar == nullptr) {
        mDimSizeVar = std::make_unique<Var>(mName + "_dims");
    }
    return mDimSizeVar.get();
}

} // namespace CG

namespace XCGCG {

CG::Var* getCGVarDimSizeVar(CG::Var* var)
{
    return var == nullptr ? nullptr : var->getDimSizeVar();
}

} // namespace XCGCG
