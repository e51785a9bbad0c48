#include "langblocks/subsys/InportBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <memory>

// ---- highlight -----------------------------------------------------------------------------------

void VnInportBlockHighlight::findSrcBusCreatorBlkAndPort(int, VNBlock** block, int* port, bool) const
{
    VNBlock* foundBlock = nullptr;
    int foundPort = 0;
    VnBlockContext* context = mInport.getBlockContext();
    if (VNbus_tag* bus = loadVNbusAtInput(); bus != nullptr) {
        if (const VNbus_tag* node = context->findBusElement(bus, mInport.getElement())) {
            foundBlock = node->block;
            foundPort = node->port;
        }
        freeVNbusAtInput(bus);
    }
    if (block != nullptr) {
        *block = foundBlock;
    }
    if (port != nullptr) {
        *port = foundPort;
    }
}

bool VnInportBlockHighlight::getBusTokenInfo(int) const
{
    return mBusToken;
}

std::u16string VnInportBlockHighlight::getSelectionAtPort(int) const
{
    return mInport.getElement();
}

VNbus_tag* VnInportBlockHighlight::loadVNbusAtInput() const
{
    VnBlockContext* context = mInport.getBlockContext();
    const VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(&mInport);
    if (context == nullptr || parent == nullptr) {
        return nullptr;
    }
    VNbus_tag* bus = nullptr;
    if (vnsvDiagnosticImpl* diagnostic = context->loadBusAtPort(parent, mInport.getPortNumber() - 1, &bus)) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
    return bus;
}

void VnInportBlockHighlight::freeVNbusAtInput(VNbus_tag* bus) const
{
    if (bus != nullptr && mInport.getBlockContext() != nullptr) {
        mInport.getBlockContext()->freeBus(bus);
    }
}

// ---- the block -------------------------------------------------------------------------------------

InportBlock::InportBlock(VnBlockContext* context, InternalBlockTypeEnum type)
    : NumberedPortBlock(type, context), VnInportBlockHighlight(static_cast<const InportBlock&>(*this))
{}

InportBlock::InportBlock(const InportBlock* other)
    : NumberedPortBlock(other), VnInportBlockHighlight(static_cast<const InportBlock&>(*this))
{}

InportBlock::~InportBlock()
{
    utDestroySet(mShadows);
}

void InportBlock::SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal mode,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // A mixed value is the subsystem's to judge at its input port, not the Inport's.
    if (vnTypeInfo::GetValue(list, run) != -2) {
        TypesProp::SetCompDefaultOutputPortTypeInfoAndEnqueBlock(block, port, list, mode, queue, run);
    }
    // On outwards (backwards): the list joins that of the subsystem's input port of the Inport's
    // number, which the subsystem is handed as the run hands any port its list (a subsystem outside
    // the run has none).
    const auto* self = dynamic_cast<const InportBlock*>(block);
    VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
    const int outer = self == nullptr ? -1 : self->getPortNumber() - 1;
    if (parent == nullptr || parent->getBlockType() != SUBSYSTEM_BLOCK || outer < 0 ||
        outer >= parent->getGrNumDataInputPorts()) {
        return;
    }
    vnTypeInfo* outerList = parent->getCompInputPortTypeInfo(outer);
    if (outerList == nullptr) {
        return;
    }
    bool changed = false;
    vnTypeInfo::Update(list, outerList, run, &changed);
    if (changed) {
        TypesProp::SetCompInputPortTypePropInfo(parent, outer, outerList, mode, queue, run);
    }
}

void InportBlock::addShadowInport(VNBlock* shadow)
{
    if (shadow == nullptr) {
        return;
    }
    if (mShadows == nullptr) {
        mShadows = utCreateSet();
    }
    if (mShadows == nullptr || !utAddElementToSet(mShadows, shadow)) {
        ThrowMemoryAllocationError();
    }
}

void InportBlock::removeShadowInport(const VNBlock* shadow) noexcept
{
    utRemoveElementFromSet(mShadows, shadow);
    if (mShadows != nullptr && utGetSetSize(mShadows) == 0) {
        utDestroySet(mShadows);
        mShadows = nullptr;
    }
}

const utSet* GetShadowedInports(const VNBlock* inport)
{
    const auto* block = dynamic_cast<const InportBlock*>(inport);
    return block == nullptr ? nullptr : block->getShadowInports();
}

VN_FILE_STATICS();
