#include "langblocks/state_rw/StateWriteBlock.hpp"

#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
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

} // namespace

// ---- state-access interface: input port 1 --------------------------------------------------------

StateWriteAccessStateInterface::~StateWriteAccessStateInterface() = default;

VnDims StateWriteAccessStateInterface::getAccessorDims() const
{
    const VnDims& dims = getAccessorBlock()->getCompInputPortDims(0);
    return dims.getWidth() > 1 ? dims : VnDims::DYN_DIMS;
}

int StateWriteAccessStateInterface::getAccessorDataType() const
{
    return getAccessorBlock()->getCompInputPortAliasedThruDataType(0);
}

int StateWriteAccessStateInterface::getAccessorComplexSignal() const
{
    return getAccessorBlock()->getCompInputPortRecord(0).getComplexity();
}

int StateWriteAccessStateInterface::getAccessorSymbolicDims() const
{
    return getAccessorBlock()->getCompInputPortRecord(0).symbolicDims;
}

void StateWriteAccessStateInterface::setAccessorDims(const VnDims&)
{
    // A writer's dimensions come from its input line, never from the owner.
}

void StateWriteAccessStateInterface::setAccessorDataType(int dataType)
{
    getAccessorBlock()->setCompInputPortDataTypeFcn(0, dataType);
}

void StateWriteAccessStateInterface::setAccessorComplexSignal(int complexity)
{
    getAccessorBlock()->setCompInputPortComplexSignalFcn(0, complexity);
}

void StateWriteAccessStateInterface::setAccessorSymbolicDims(int id)
{
    getAccessorBlock()->getCompInputPortRecord(0).storeSymbolicDims(id);
}

// ---- simulation and code ----------------------------------------------------------------------------

StateWriteExecBlock::StateWriteExecBlock(StateWriteBlock* block)
    : StateAccessorExecBlock(block), mAccess(block->getAccessStateInterface(kNoStateName))
{
}

StateWriteExecBlock::~StateWriteExecBlock() = default;

void StateWriteExecBlock::Output(int)
{
    mAccess->getStateAccessExecInfo()->write(this);
}

XCGCGStateWrite::XCGCGStateWrite(SFun_Block_Impl* impl) : mImpl(impl, this) {}

XCGCGStateWrite::~XCGCGStateWrite() = default;

void XCGCGStateWrite::cgOutput()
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
    access->cgWriteToState(current, accessor);
}

// ---- parameter list ---------------------------------------------------------------------------------

StateWriteBlkPrmDescs* StateWriteBlkPrmDescs::mpStateWriteBlkPrmDescs = nullptr;

StateWriteBlkPrmDescs* StateWriteBlkPrmDescs::getInstance()
{
    if (mpStateWriteBlkPrmDescs == nullptr) {
        mpStateWriteBlkPrmDescs = new StateWriteBlkPrmDescs(); // kept for the process
    }
    return mpStateWriteBlkPrmDescs;
}

vnsvStringOrID StateWriteBlkPrmDescs::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_STATE_WRITE>());
}

// ---- the block --------------------------------------------------------------------------------------

VNBlock* StateWriteBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"State Writer");
    auto block = std::make_unique<StateWriteBlock>(context);
    block->setGrName(blockName);
    block->setGrNumInputPorts(1, nullptr, 1);
    block->setGrNumOutputPorts(0, nullptr);
    StateWriteBlkPrmDescs::getInstance()->regBlockDialog(block.get());
    std::uint64_t attribs = block->getAttribWord() & ~(bit(1) | bit(16) | bit(17));
    block->setAttribWord(attribs | bit(1) | bit(16));
    block->setBlockTypeFlag((1U << 14) | (1U << 1), true);
    VNBlockIcon::registerBlockIconFromResource(
        block->getBlockIconKey(),
        fl::filesystem::get_install_path() + u"/toolbox/vantric/vantric/resources/StateAccessDiamond.svg", {});
    return block.release();
}

StateWriteBlock::StateWriteBlock(VnBlockContext* context)
    : StateAccessorBlock(STATEWRITER_BLOCK, context), mInterface(std::make_unique<StateWriteAccessStateInterface>(this))
{
}

StateWriteBlock::StateWriteBlock(const StateWriteBlock* other)
    : StateAccessorBlock(*other), mInterface(std::make_unique<StateWriteAccessStateInterface>(this))
{
    mInterface->setStateOwnerBlockHandle(other->mInterface->getStateOwnerBlockHandle());
    mInterface->setPreviousStateOwnerBlockHandle(other->mInterface->getPreviousStateOwnerBlockHandle());
}

StateWriteBlock::~StateWriteBlock() = default;

VNExecBlock* StateWriteBlock::CreateExecutionBlock()
{
    return new StateWriteExecBlock(this);
}

VNBlock* StateWriteBlock::Clone() const
{
    return new StateWriteBlock(this);
}

BlockAccess::AccessStateInterface* StateWriteBlock::getAccessStateInterface(const std::u16string&)
{
    return mInterface.get();
}

void StateWriteBlock::XCGCG(void* context)
{
    checkParentXCGSystemCodeInReusableFcnInterfaceMdl();
    XCG::construct_code_for_builtin_block<XCGCGStateWrite>(nullptr, static_cast<XCG::BuilderContext*>(context));
}

void StateWriteBlock::InitOrCheckPreCompileData()
{
    setPreCompDirectFeedthrough(true);
    setPreCompDisableInputScalarExpansion(true);
    setPreCompInputPortDimensionsMode(0, 0);
    setPreCompInputPortFrameData(0, 0);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    setPreCompInputPortDataType(0, -1);
    setPreCompInputPortComplexSignal(0, -1);
    setPreCompInputPortSymbolicDims(0, -1);
    setPrecompDisallowConstTs(1);
    setPreCompNDSignalCompliant(true);
    setPreCompFlags(getPreCompFlags() | 0x4000U);
}

StateAccessorBlkPrmDescs* StateWriteBlock::getPrmDescs() const
{
    return StateWriteBlkPrmDescs::getInstance();
}

VN_FILE_STATICS();
