#pragma once
// A value of the S-function code interface: what a code constructor hands that interface as an
// operand. The stand-in's value is the expression it stands for.

#include "buildinfo/vn_export.hpp"

namespace CG {
class Expr;
}

namespace XCG {

class VN_EXPORT Value {
public:
    Value() = default;
    explicit Value(CG::Expr* e) noexcept : mExpr(e) {}
    CG::Expr* expr() const noexcept { return mExpr; }

private:
    CG::Expr* mExpr = nullptr;
};

} // namespace XCG
