#pragma once
// The template-expression builder: an expression written as a template over operand nodes, made in
// the control-flow graph of a block's function section. In a template "$@" takes the next operand,
// "$c" the next operand that is a constant, and a bare "$" the second operand.

#include "buildinfo/vn_export.hpp"
#include "platform/codegen/xcgcg/IRNode.hpp"

namespace CG {

class Cfg;

using Node = XCGCG::IRNode;

// Any node that can stand as an operand (variables included).
struct VN_EXPORT anyexpr {
    anyexpr(XCGCG::IRNode* n) noexcept : node(n) {} // NOLINT: operands convert implicitly
    XCGCG::IRNode* node;
};

struct VN_EXPORT cg_expr_append {
    // The expression node; a graph that belongs to no block interface is refused
    // (std::logic_error).
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a);
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b);
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c);
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d);
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d, anyexpr e);
    static Node* expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d, anyexpr e,
                      anyexpr f);
};

} // namespace CG
