/*
 * Builds the State Writer's parameter list and block, and sets the rules for its single input
 * before compilation. The input's dimensions, data type and complexity start open, and the block
 * declares that it depends directly on that input. It has no default-dimension step of its own,
 * unlike the reader.
 */
#include "langblocks/state_rw/StateWriteBlock.hpp"

#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"

namespace {

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

} // namespace

// ---- parameter list ---------------------------------------------------------------------------------

StateWriteBlkPrmDescs* StateWriteBlkPrmDescs::mpStateWriteBlkPrmDescs = nullptr;

StateWriteBlkPrmDescs* StateWriteBlkPrmDescs::getInstance()
{
    return keptInstance(mpStateWriteBlkPrmDescs);
}

vnsvStringOrID StateWriteBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_STATE_WRITE>());
}

// ---- the block --------------------------------------------------------------------------------------

VNBlock* StateWriteBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"State Writer");
    // One input and no outputs; the masks come to 0x10002 and 0x4002. bit() shifts a 64-bit one,
    // so positions above 31 would also work.
    return createDefault(context, blockName, 1, 0, bit(1) | bit(16), (1U << 14) | (1U << 1));
}

StateWriteBlock::StateWriteBlock(VnBlockContext* context) : StateAccessorKind(STATEWRITER_BLOCK, context) {}

StateWriteBlock::StateWriteBlock(const StateWriteBlock* other) : StateAccessorKind(*other) {}

StateWriteBlock::~StateWriteBlock() = default;

void StateWriteBlock::InitOrCheckPreCompileData()
{
    setPreCompDirectFeedthrough(true);
    // A scalar input is not widened to fit a larger size.
    setPreCompDisableInputScalarExpansion(true);
    setPreCompInputPortDimensionsMode(0, 0);
    setPreCompInputPortFrameData(0, 0);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    setPreCompInputPortDataType(0, -1);
    setPreCompInputPortComplexSignal(0, -1);
    setPreCompInputPortSymbolicDims(0, -1);
    setPrecompDisallowConstTs(1);
    setPreCompNDSignalCompliant(true);
    // Adds one flag and leaves the others as they were.
    setPreCompFlags(getPreCompFlags() | 0x4000U);
}

VN_FILE_STATICS();
