#include "langblocks/state_rw/StateReadBlock.hpp"

#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"

namespace {

// The state name every access passes: one static, so that a simulation step allocates nothing.
const std::u16string kNoStateName;

constexpr std::uint64_t bit(int n)
{
    return std::uint64_t{1} << n;
}

// Dimensions are fully known when every record of the chain has at least one dimension, a known
// width and, with two or more dimensions, no unknown size.
bool fullyKnown(const VnDims& dims)
{
    for (const VnDims* d = &dims; d != nullptr; d = d->getNext()) {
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

// ---- state-access interface: output port 1 --------------------------------------------------------

StateReadAccessStateInterface::~StateReadAccessStateInterface() = default;

VnDims StateReadAccessStateInterface::getAccessorDims() const
{
    return getAccessorBlock()->getCompOutputPortDims(0);
}

int StateReadAccessStateInterface::getAccessorDataType() const
{
    return getAccessorBlock()->getCompOutputPortAliasedThruDataType(0);
}

int StateReadAccessStateInterface::getAccessorComplexSignal() const
{
    return getAccessorBlock()->getCompOutputPortRecord(0).getComplexity();
}

int StateReadAccessStateInterface::getAccessorSymbolicDims() const
{
    return getAccessorBlock()->getCompOutputPortRecord(0).symbolicDims;
}

void StateReadAccessStateInterface::setAccessorDims(const VnDims& dims)
{
    getAccessorBlock()->setCompOutputPortDimsFcn(0, dims);
}

void StateReadAccessStateInterface::setAccessorDataType(int dataType)
{
    getAccessorBlock()->setCompOutputPortDataTypeFcn(0, dataType);
}

void StateReadAccessStateInterface::setAccessorComplexSignal(int complexity)
{
    getAccessorBlock()->setCompOutputPortComplexSignalFcn(0, complexity);
}

void StateReadAccessStateInterface::setAccessorSymbolicDims(int id)
{
    getAccessorBlock()->getCompOutputPortRecord(0).storeSymbolicDims(id);
}

// ---- simulation and code ----------------------------------------------------------------------------

StateReadExecBlock::StateReadExecBlock(StateReadBlock* block)
    : StateAccessorExecBlock(block), mAccess(block->getAccessStateInterface(kNoStateName))
{
}

StateReadExecBlock::~StateReadExecBlock() = default;

void StateReadExecBlock::Output(int)
{
    mAccess->getStateAccessExecInfo()->read(this);
}

XCGCGStateRead::XCGCGStateRead(SFun_Block_Impl* impl) : mImpl(impl, this) {}

XCGCGStateRead::~XCGCGStateRead() = default;

void XCGCGStateRead::cgOutput()
{
    VNBlock* accessor = SFun_Block_getBlock(mImpl.get());
    if (accessor == nullptr) {
        XCG::raiseLastError();
    }
    StateAccessCompInfo* access = accessor->getAccessStateInterface(kNoStateName)->getStateAccessCompInfo();
    XCGCG::XCGCGCtx* context = SFun_Block_xcgcgCtx(mImpl.get());
    void* current = context == nullptr ? nullptr : context->getBlock();
    if (current == nullptr) {
        xcgcg_assertion_failed(__FILE__, __LINE__, "current code-generation block");
        return;
    }
    access->cgReadFromState(current, accessor);
}

// ---- parameter list ---------------------------------------------------------------------------------

StateReadBlkPrmDescs* StateReadBlkPrmDescs::mpStateReadBlkPrmDescs = nullptr;

StateReadBlkPrmDescs* StateReadBlkPrmDescs::getInstance()
{
    if (mpStateReadBlkPrmDescs == nullptr) {
        mpStateReadBlkPrmDescs = new StateReadBlkPrmDescs(); // kept for the process
    }
    return mpStateReadBlkPrmDescs;
}

vnsvStringOrID StateReadBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_STATE_READ>());
}

// ---- the block --------------------------------------------------------------------------------------

VNBlock* StateReadBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"State Reader");
    auto block = std::make_unique<StateReadBlock>(context);
    block->setGrName(blockName);
    block->setGrNumInputPorts(0, nullptr, 1);
    block->setGrNumOutputPorts(1, nullptr);
    StateReadBlkPrmDescs::getInstance()->regBlockDialog(block.get());
    std::uint64_t attribs = block->getAttribWord() & ~(bit(1) | bit(16) | bit(17) | bit(32));
    block->setAttribWord(attribs | bit(1) | bit(16) | bit(32));
    block->setBlockTypeFlag(1U << 14, true);
    VNBlockIcon::registerBlockIconFromResource(
        block->getBlockIconKey(),
        fl::filesystem::get_install_path() + u"/toolbox/vantric/vantric/resources/StateAccessDiamond.svg", {});
    return block.release();
}

StateReadBlock::StateReadBlock(VnBlockContext* context)
    : StateAccessorBlock(STATEREADER_BLOCK, context), mInterface(std::make_unique<StateReadAccessStateInterface>(this))
{
}

StateReadBlock::StateReadBlock(const StateReadBlock* other)
    : StateAccessorBlock(*other), mInterface(std::make_unique<StateReadAccessStateInterface>(this))
{
    mInterface->setStateOwnerBlockHandle(other->mInterface->getStateOwnerBlockHandle());
    mInterface->setPreviousStateOwnerBlockHandle(other->mInterface->getPreviousStateOwnerBlockHandle());
}

StateReadBlock::~StateReadBlock() = default;

VNExecBlock* StateReadBlock::CreateExecutionBlock()
{
    return new StateReadExecBlock(this);
}

VNBlock* StateReadBlock::Clone() const
{
    return new StateReadBlock(this);
}

BlockAccess::AccessStateInterface* StateReadBlock::getAccessStateInterface(const std::u16string&)
{
    return mInterface.get();
}

void StateReadBlock::XCGCG(void* context)
{
    checkParentXCGSystemCodeInReusableFcnInterfaceMdl();
    XCG::construct_code_for_builtin_block<XCGCGStateRead>(nullptr, static_cast<XCG::BuilderContext*>(context));
}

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
    setPreCompFlags(getPreCompFlags() | 0x4000U);
}

void StateReadBlock::setDefaultCompPortDimsFcn()
{
    const VnDims owner = BlockAccess::AccessStateUtil::getOwnerStateDims(mInterface->getStateOwnerBlock());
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

StateAccessorBlkPrmDescs* StateReadBlock::getPrmDescs() const
{
    return StateReadBlkPrmDescs::getInstance();
}

VN_FILE_STATICS();
