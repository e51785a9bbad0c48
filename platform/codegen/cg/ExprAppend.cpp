#include "platform/codegen/cg/ExprAppend.hpp"

#include "platform/codegen/cg/ConstructionFacade.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace CG {

namespace {

Node* make(Cfg* cfg, const char* pattern, std::initializer_list<anyexpr> operands)
{
    if (cfg == nullptr || cfg->blockInterface == nullptr) {
        throw std::logic_error("cg_expr_append: the graph belongs to no block interface");
    }
    std::vector<XCGCG::IRNode*> nodes;
    nodes.reserve(operands.size());
    for (const anyexpr& operand : operands) {
        nodes.push_back(operand.node);
    }
    return cfg->blockInterface->createTemplateExpr(pattern == nullptr ? "" : pattern, std::move(nodes));
}

} // namespace

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a)
{
    return make(cfg, pattern, {a});
}

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b)
{
    return make(cfg, pattern, {a, b});
}

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c)
{
    return make(cfg, pattern, {a, b, c});
}

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d)
{
    return make(cfg, pattern, {a, b, c, d});
}

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d, anyexpr e)
{
    return make(cfg, pattern, {a, b, c, d, e});
}

Node* cg_expr_append::expr(Cfg* cfg, const char* pattern, anyexpr a, anyexpr b, anyexpr c, anyexpr d, anyexpr e,
                           anyexpr f)
{
    return make(cfg, pattern, {a, b, c, d, e, f});
}

} // namespace CG
