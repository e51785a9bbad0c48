#include "platform/codegen/cg/ScopeTransform.hpp"

namespace CG {

ScopeTransform::ScopeTransform(std::string name, VNCG::Pass::TransformTraceability record)
    : name_(std::move(name)), record_(std::move(record))
{
}

ScopeTransform::~ScopeTransform() = default;

} // namespace CG
