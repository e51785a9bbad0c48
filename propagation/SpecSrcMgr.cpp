/*
 * Interns spec sources in a hash set, so equal ones share one address.
 */
#include "propagation/SpecSrcMgr.hpp"

#include "messages/FileStatics.hpp"

namespace vn_propagation {

SpecSrcMgr::SpecSrcMgr()
{
    mSpecSrcs.max_load_factor(1.0f);
}

SpecSrcMgr::~SpecSrcMgr() = default;

SpecSrcMgr::SpecSrc* SpecSrcMgr::createTmpSpecSrc(const VNBlock* block, int port, vnTypeInfo::PortType kind)
{
    return new SpecSrc{block, port, kind};
}

const SpecSrcMgr::SpecSrc* SpecSrcMgr::addToManagedSpecSrc(const SpecSrc& specSrc)
{
    // For a duplicate, insert adds nothing and yields the element already stored, so the
    // argument's own address is not what callers get.
    return &*mSpecSrcs.insert(specSrc).first;
}

const SpecSrcMgr::SpecSrc* SpecSrcMgr::createManagedSpecSrc(const VNBlock* block, int port, vnTypeInfo::PortType kind)
{
    return addToManagedSpecSrc(SpecSrc{block, port, kind});
}

} // namespace vn_propagation

VN_FILE_STATICS();
