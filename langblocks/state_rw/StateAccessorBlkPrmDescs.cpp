/*
 * Builds the two parameter descriptors of an accessor block and installs them, with description
 * and help key, in a block's dialog. regBlockDialog runs the whole sequence for a new block:
 * static dialog information, then the block's own dynamic information, then the default owner
 * text. The computed parameter stores nothing through its setter; its getter asks the diagram's
 * accessor manager on each read.
 */
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"

#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

namespace {

template <int... Bits>
constexpr VNPrmAttribs attribSet()
{
    // The one is 64 bits wide because bits 32 and 33 are used, and shifting a 32-bit int that far
    // is undefined. For example, attribSet<1, 4>() passes 2, 16 and the closing 0.
    return VNPrmAttribs::create((std::uint64_t{1} << Bits)..., 0);
}

constexpr VNPrmAttribs kComputedInfoAttribs = attribSet<1, 4, 12, 6, 26, 32>();
constexpr VNPrmAttribs kStateOwnerAttribs = attribSet<32, 33, 0, 4, 26, 2>();

// The owner/accessor information of the accessor's graph, as the dialog shows it (null for an
// accessor in no diagram).
const dxArray_tag* computedStateAccessorInfo(VNBlock* accessor, int)
{
    BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(accessor);
    if (manager == nullptr) {
        return nullptr;
    }
    // Rebuilds the information for the whole parent graph on each read, before this accessor's
    // part is fetched, so the dialog does not show the result of an earlier read.
    manager->constructStateOwnerAndAccessorInfo(VNBlockServices::of(accessor).getParentGraph(accessor));
    return manager->getComputedStateAccessorInfo(accessor);
}

} // namespace

StateAccessorBlkPrmDescs::StateAccessorBlkPrmDescs()
    : mComputedInfo(std::make_shared<VNDxArrayPrmDesc<VNBlock>>(
          "ComputedStateAccessorInfo", nullptr, 0, nullptr, vnsvStringOrID(), kComputedInfoAttribs, nullptr, nullptr,
          PARAM_CATEGORY_BLOCK_DIALOG, VNDxArrayPrmDesc<VNBlock>::Setter(),
          VNDxArrayPrmDesc<VNBlock>::Getter(&computedStateAccessorInfo))),
      mStateOwner(std::make_shared<VNStateOwnerNameStringPrmDesc>(
          "StateOwnerBlock", nullptr, 0, nullptr,
          vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::StateOwnerBlock>()), kStateOwnerAttribs, nullptr,
          nullptr, PARAM_CATEGORY_BLOCK_DIALOG))
{
    // Keep this order in step with the enum in the header (0 computed information, 1 owner), whose
    // values are passed as parameter ids. The list receives raw pointers; the shared pointers in
    // the members hold the ownership.
    addPrmDesc(mComputedInfo.get());
    addPrmDesc(mStateOwner.get());
}

StateAccessorBlkPrmDescs::~StateAccessorBlkPrmDescs()
{
    mStateOwner.reset();
    mComputedInfo.reset();
}

void StateAccessorBlkPrmDescs::setDefaultGrPrmValues(StateAccessorBlock* block)
{
    block->setGrParamValue(PRM_STATE_OWNER_BLOCK, StateAccessorBlock::mDefaultStateOwnerBlkStr);
}

const char* StateAccessorBlkPrmDescs::getHelpKey() const
{
    return "";
}

void StateAccessorBlkPrmDescs::regBlockDialog(StateAccessorBlock* block)
{
    setStaticDialogInfo(block);
    setDynamicDialogInfo(block);
    setDefaultGrPrmValues(block);
}

void StateAccessorBlkPrmDescs::setStaticDialogInfo(StateAccessorBlock* block)
{
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, getHelpKey());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
}

void StateAccessorBlkPrmDescs::setDynamicDialogInfo(StateAccessorBlock* block)
{
    vnDynamicInfo* info = VNRootBlock::CreateAndInitDynamicInfo(getNumPrmDescs());
    // A failed allocation is reported as a warning on the block, and its dynamic information is
    // left as it was.
    if (info == nullptr) {
        block->ReportWarning(vnsvCreateOutOfMemoryDiagnostic());
        return;
    }
    block->setGrDynamicInfo(info);
}

VN_FILE_STATICS();
