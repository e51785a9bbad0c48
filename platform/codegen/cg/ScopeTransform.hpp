#pragma once
// A transform over a whole scope that the code generator builds itself (the folding and lowering
// aggregates); a driver lists it as one step.

#include "platform/codegen/pass/TransformTraceability.hpp"

#include <string>

namespace CG {

class ScopeTransform {
public:
    ScopeTransform(std::string name, VNCG::Pass::TransformTraceability record);
    ScopeTransform(const ScopeTransform&) = delete;
    ScopeTransform& operator=(const ScopeTransform&) = delete;
    virtual ~ScopeTransform();

    const std::string& name() const { return name_; }
    const VNCG::Pass::TransformTraceability& record() const { return record_; }

private:
    std::string name_;
    VNCG::Pass::TransformTraceability record_;
};

} // namespace CG
