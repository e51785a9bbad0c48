/*
 * Keeps the option word, the flags and the struct-to-bus names that belong to one diagram, and
 * counts some of the queries even through const access.
 */
#include "platform/codegen/xcgcg/XCGContext.hpp"

#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

namespace XCGCG {

XCGContext::XCGContext() = default;
XCGContext::~XCGContext() = default;

void XCGContext::setOption(unsigned bit, bool on)
{
    // The one is widened to 64 bits before the shift, so bits 32 to 63 work too; bit must stay
    // below 64.
    const std::uint64_t mask = std::uint64_t{1} << bit;
    options_ = on ? (options_ | mask) : (options_ & ~mask);
}

bool XCGContext::getRangeAnalysisMode() const
{
    ++rangeAnalysisReads_;
    return rangeAnalysis_;
}

const OptimizableVarSet* XCGContext::getOptimizableVarSet() const
{
    ++optimizableVarSetQueries_;
    return hasOptimizableVars_ ? &optimizableVars_ : nullptr;
}

XCGContext& XCGContext::of(const VNRootBD& diagram)
{
    return diagram.getOpaqueSlot<XCGContext>(VNRootBD::SLOT_XCG_CONTEXT);
}

void XCGContext::mapStruct2BusType(const std::string& structTypeName, const std::string& busTypeName)
{
    structToBus_[structTypeName] = busTypeName;
}

const std::string* XCGContext::getBusTypeForStruct(const std::string& structTypeName) const
{
    // Uses find rather than the index operator, so asking for an unknown struct type adds no
    // entry.
    const auto it = structToBus_.find(structTypeName);
    return it == structToBus_.end() ? nullptr : &it->second;
}

} // namespace XCGCG
