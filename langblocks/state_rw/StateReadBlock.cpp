/*
 * Builds the State Reader's parameter list and block, and settles what the block's single output
 * carries. Before compilation the output's dimensions, data type and complexity are left open.
 * When default dimensions are needed, they come from the state owner if it knows them completely,
 * otherwise from the base class. The accessor base supplies the constructors' work, and the access
 * interface links the block to its owner.
 */
#include "langblocks/state_rw/StateReadBlock.hpp"

#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"

namespace {

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

// Dimensions are fully known when every record of the chain has at least one dimension, a known
// width and, with two or more dimensions, no unknown size.
bool fullyKnown(const VnDims& dims)
{
    for (const VnDims* d = &dims; d != nullptr; d = d->getNext()) {
        // A one-dimensional record is judged by its width alone, so width 5 passes. A record sized
        // 3 by -1 gets past this test only if its width is known, and then fails in the size loop.
        if (d->getNumDims() < 1 || d->getWidth() == -1) {
            return false;
        }
        if (d->getNumDims() >= 2) {
            for (const int size : d->getDims()) {
                if (size == -1) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

// ---- parameter list ---------------------------------------------------------------------------------

StateReadBlkPrmDescs* StateReadBlkPrmDescs::mpStateReadBlkPrmDescs = nullptr;

StateReadBlkPrmDescs* StateReadBlkPrmDescs::getInstance()
{
    return keptInstance(mpStateReadBlkPrmDescs);
}

vnsvStringOrID StateReadBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_STATE_READ>());
}

// ---- the block --------------------------------------------------------------------------------------

VNBlock* StateReadBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"State Reader");
    // Zero inputs and one output; the 64-bit mask comes to 0x100010002 and the last argument to
    // 0x4000.
    return createDefault(context, blockName, 0, 1, bit(1) | bit(16) | bit(32), 1U << 14);
}

StateReadBlock::StateReadBlock(VnBlockContext* context) : StateAccessorKind(STATEREADER_BLOCK, context) {}

StateReadBlock::StateReadBlock(const StateReadBlock* other) : StateAccessorKind(*other) {}

StateReadBlock::~StateReadBlock() = default;

void StateReadBlock::InitOrCheckPreCompileData()
{
    setPreCompOutputPortDimensionsMode(0, 0);
    setPreCompOutputPortFrameData(0, 0);
    setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
    setPreCompOutputPortDataType(0, -1);
    setPreCompOutputPortComplexSignal(0, -1);
    setPreCompOutputPortSymbolicDims(0, -1);
    setPrecompDisallowConstTs(1);
    setPreCompNDSignalCompliant(true);
    // Or-ing into the current flags keeps those already set.
    setPreCompFlags(getPreCompFlags() | 0x4000U);
}

void StateReadBlock::setDefaultCompPortDimsFcn()
{
    const VnDims owner = BlockAccess::AccessStateUtil::getOwnerStateDims(mInterface->getStateOwnerBlock());
    // A partly known owner is not copied to the accessor, as one unknown size anywhere in the
    // chain sends the block to the base default.
    if (fullyKnown(owner)) {
        mInterface->setAccessorDims(owner);
        return;
    }
    VNBlock::setDefaultCompPortDimsFcn();
}

void StateReadBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    if (database != nullptr) {
        database->initializeNVBOutputBlock(this);
    }
}

VN_FILE_STATICS();
