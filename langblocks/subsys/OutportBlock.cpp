#include "langblocks/subsys/OutportBlock.hpp"

#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "propagation/vnTypeInfo.hpp"

OutportBlock::OutportBlock(VnBlockContext* context, InternalBlockTypeEnum type) : NumberedPortBlock(type, context) {}

OutportBlock::OutportBlock(const OutportBlock* other) : NumberedPortBlock(other) {}

OutportBlock::~OutportBlock() = default;

void OutportBlock::SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // A mixed value is the subsystem's to judge at its output port, not the Outport's.
    if (vnTypeInfo::GetValue(list, run) != -2) {
        TypesProp::SetCompDefaultInputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue, run);
    }
    // On outwards: the list joins that of the subsystem's output port of the Outport's number, which
    // the subsystem is handed as the run hands any port its list (a subsystem outside the run has
    // none).
    const auto* self = dynamic_cast<const OutportBlock*>(block);
    VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
    const int outer = self == nullptr ? -1 : self->getPortNumber() - 1;
    if (parent == nullptr || parent->getBlockType() != SUBSYSTEM_BLOCK || outer < 0 ||
        outer >= parent->getGrNumOutputPorts()) {
        return;
    }
    vnTypeInfo* outerList = parent->getCompOutputPortTypeInfo(outer);
    if (outerList == nullptr) {
        return;
    }
    bool changed = false;
    vnTypeInfo::Update(list, outerList, run, &changed);
    if (changed) {
        TypesProp::SetCompOutputPortTypePropInfo(parent, outer, outerList, mode, queue, run);
    }
}

bool OutportBlock::getCompEnsureOutportIsVirtual() const
{
    return mEnsureVirtual || vnRateUtil::isInitResetTermEvent(BlockSamplingInfo::getBlockRate(this, 0));
}

bool OutportICParamCanBeSetBySigObj(const VNBlock* outport)
{
    const auto* o = dynamic_cast<const OutportBlock*>(outport);
    return o != nullptr && o->getICSettableBySigObj();
}

VN_FILE_STATICS();
