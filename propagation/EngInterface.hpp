#pragma once
// The interface through which a block decides itself what a propagated list means for its ports:
// the run hands an implementing block the list instead of storing it on the port. The block
// argument is the block itself seen as VNBlock; the list is the port's new list, merged and owned by
// the run's pool; the queue is the run's queue or null (calls outside the walk). Implementations
// attach lists with TypesProp::SetComp*PortTypeInfoAndEnqueBlock, merge them with vnTypeInfo::Update
// and store fully known one-record values with TypesProp::SetComp*PortTypeValue (direct true).
// Every implementing class defines both operations, with an empty body where it needs nothing.

#include "buildinfo/vn_export.hpp"
#include "propagation/TypesProp.hpp"

class VNBlock;
class vnTypeInfo;

namespace vn_propagation {

class VN_EXPORT PropMgr::EngInterface {
public:
    virtual void SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                              PropMgr::TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue,
                                              PropMgr& run) = 0;
    virtual void SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list,
                                               PropMgr::TypesProp::vnPropSignal mode, PropMgr::BlocksQ* queue,
                                               PropMgr& run) = 0;
    virtual ~EngInterface();
};

} // namespace vn_propagation
