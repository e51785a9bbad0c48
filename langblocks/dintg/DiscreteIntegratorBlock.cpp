/*
 * Creates, clones and destroys the integrator block, and answers the mode and state queries that
 * other parts of it ask. The factory hands out a block with its dialog, its state-owner interface
 * and its editor methods attached, while Clone starts from the base part alone and rebuilds what
 * it needs from the dialog values. The mode queries work from dialog values and compiled port
 * types, whereas the state-owner check reads compiled members, which must be set first. The
 * fixed-point record has a release routine of its own, shared with the destructor, because one of
 * its pointers may refer into the record itself.
 */
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"

#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

// Bits the factory sets: the first attribute byte (bits 1, 3), the block attribute word and the
// graphical record's attribute word.
constexpr std::uint16_t kFirstAttribBits = 0x0A;
constexpr std::uint64_t kBlockAttribBits = 26804538; // bits 1, 3, 4, 5, 8, 16, 19, 20, 23, 24
constexpr std::uint32_t kGrAttribBits = 0x2 | 0x4000;
constexpr int kCapabilitySet = 0;
constexpr int kBoolean = 8;

// Appends the diagnostic to the result, as the state-owner check gathers its reasons.
void gather(vnsvDiagnosticImpl*& result, vnsvDiagnosticImpl* diagnostic)
{
    if (diagnostic == nullptr) {
        return;
    }
    // The first diagnostic becomes the result itself and later ones are appended to it, so the
    // caller ends with one object that carries every reason, or null when there was none.
    if (result == nullptr) {
        result = diagnostic;
    } else if (diagnostic != result && vnsvGetNumItemsInDiagnostic(diagnostic) > 0) {
        vnsvConcatenateDiagnosticsNoCheck(result, diagnostic, false);
    } else {
        VNBlock::DiscardDiagnostic(diagnostic);
    }
}

} // namespace

// ---- life cycle ----------------------------------------------------------------------------------

DiscreteIntegratorBlock::DiscreteIntegratorBlock(VnBlockContext* context) : VNBlock(DISCRETEINTEGRATOR_BLOCK, context)
{
}

// Only the base part is copied; the members take their in-class defaults. Copying the owned
// pointers (fixed-point record, reset flags, state signal object) would make two blocks release
// the same memory.
DiscreteIntegratorBlock::DiscreteIntegratorBlock(const DiscreteIntegratorBlock* other) : VNBlock(*other) {}

// The three owned resources come from different allocators, so each goes back through its own
// routine.
DiscreteIntegratorBlock::~DiscreteIntegratorBlock()
{
    utFree(mResetFlags);
    mResetFlags = nullptr;
    freeFixptRec();
    if (mStateSigObj != nullptr) {
        dxDestroyArray(mStateSigObj);
        mStateSigObj = nullptr;
    }
}

VNBlock* DiscreteIntegratorBlock::CreateDefaultBlock(VnBlockContext* context)
{
    static const std::u16string blockName(u"Discrete-Time Integrator");
    // The unique pointer holds the block until release at the end, so an exception in one of the
    // registrations below destroys it.
    std::unique_ptr<DiscreteIntegratorBlock> block(new DiscreteIntegratorBlock(context));
    block->setGrName(blockName);
    // The bits are or-ed in here and for the two attribute words below, so whatever the base
    // constructor has set stays set.
    block->setBlockFlags(block->getBlockFlags() | kFirstAttribBits);
    block->setGrNumInputPorts(1, nullptr, 1);
    block->setGrNumOutputPorts(1, nullptr);
    DiscreteIntegratorBlockPrmDescs::getInstance()->regBlockDialog(block.get());
    BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().registerBlkInterface(
        block.get(), DIntStateOwnerPropInterface::getInstance());
    // The methods object keeps a plain pointer back to the block, so it must not be used after the
    // block is gone.
    block->setDAMethods(std::make_shared<DTIBlockMethod_ToBeDeprecated>(block.get()));
    block->setAttribWord(block->getAttribWord() | kBlockAttribBits);
    block->setGrFlagWord(block->getGrFlagWord() | kGrAttribBits);
    return block.release();
}

VNBlock* DiscreteIntegratorBlock::Clone() const
{
    std::unique_ptr<DiscreteIntegratorBlock> copy(new DiscreteIntegratorBlock(this));
    copy->mFixptRec = nullptr;
    copy->mResetFlags = nullptr;
    copy->mStateSigObjIsNull = true;
    // The base copy does not bring the embedded state signal object along, so the parameter
    // description copies it. The cast is needed because that call takes a non-const source.
    DiscreteIntegratorBlockPrmDescs::getInstance()->getStateSignalObjectPrmDesc()->copyEmbeddedSigObj(
        const_cast<DiscreteIntegratorBlock*>(this), copy.get());
    // The port indices follow from the dialog, since their default of 0 would name the signal
    // input. With a reset and an external initial condition they become 1 and 2; with only the
    // external condition, -1 and 1; with neither, -1 and -1.
    const bool reset = copy->dialogEnum(Prm::EXTERNAL_RESET) != 0;
    copy->mResetPortIdx = static_cast<std::int8_t>(reset ? 1 : -1);
    copy->mICPortIdx =
        static_cast<std::int8_t>(copy->dialogEnum(Prm::INITIAL_CONDITION_SOURCE) == 0 ? -1 : (reset ? 2 : 1));
    return copy.release();
}

void DiscreteIntegratorBlock::freeFixptRec()
{
    DintgFixptRec* rec = mFixptRec;
    if (rec == nullptr) {
        return;
    }
    // Ownership of the state port's properties is decided before anything is released, because the
    // test compares against an address inside the record.
    const bool ownStateY = rec->mpStateY != nullptr && rec->mpStateY != &rec->mY;
    for (fxpArrayProp_tag* prop : {&rec->mU, rec->mpReset, &rec->mIC, rec->mpUpperSat, rec->mpLowerSat, &rec->mGain,
                                   &rec->mY, rec->mpSatPortY}) {
        fxpArrayProp_FreeValues(prop);
    }
    // The state port's properties are the output's when the block has no state port: freed once.
    if (ownStateY) {
        fxpArrayProp_FreeValues(rec->mpStateY);
        delete rec->mpStateY;
    }
    rec->mpStateY = nullptr;
    delete rec->mpSatPortY;
    delete rec->mpReset;
    delete rec->mpUpperSat;
    delete rec->mpLowerSat;
    if (rec->mpSatPortValues != nullptr) {
        // The three value buffers go before the table that points to them.
        for (int i = 0; i < 3; ++i) {
            utFree(rec->mpSatPortValues[i]);
        }
        utFree(rec->mpSatPortValues);
    }
    delete rec;
    // Clearing the pointer makes a second call do nothing, and it tells code generation, which
    // tests for null, to build the record again.
    mFixptRec = nullptr;
}

// ---- the block base's operations ---------------------------------------------------------------

bool DiscreteIntegratorBlock::unnamed09() const
{
    return true;
}

bool DiscreteIntegratorBlock::getGrIsStateOwnerBlock() const
{
    // The answer comes from a process-wide feature value and not from this block, so it is the
    // same for each integrator, although the factory registers the state-owner interface in either
    // case.
    return VNFEAT_AllowExternalAccessToBlockState->value() > 0;
}

void DiscreteIntegratorBlock::DialogCallback(int paramIndex)
{
    DiscreteIntegratorBlockPrmDescs::getInstance()->DialogCallback(this, paramIndex);
}

const VnBlockCapabilities* DiscreteIntegratorBlock::getCapabilities() const
{
    VnBlockCapabilities* caps = const_cast<DiscreteIntegratorBlock*>(this)->AllocCapabilities(kCapabilitySet);
    // Entry id - 1 answers capability id: 1, 2, 4, 5, 8, 9 and 12 are supported, the other six are
    // not. Only id 8 carries a text.
    static constexpr int kSupport[13] = {1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    for (int id = 1; id <= 13; ++id) {
        caps->add(id, kSupport[id - 1], id == 8 ? "FnAbsTimeInTrig" : nullptr);
    }
    return caps;
}

vnsvDiagnosticImpl* DiscreteIntegratorBlock::checkStateOwnerBlkAfterBusTypeProp()
{
    vnsvDiagnosticImpl* result = nullptr;
    const std::u16string path = getFullPath();
    // The tests are independent, so a block with a reset port and limited output reports both
    // reasons. The port indices must be set by now, because "no port" is -1 while the member
    // default is 0.
    if (mResetPortIdx != -1) {
        gather(result, CreateDiagnostic(Vantric::Engine::StateOwnerResetPort(path), ""));
    }
    if (mICPortIdx != -1) {
        gather(result, CreateDiagnostic(Vantric::Engine::StateOwnerInitCondPort(path), ""));
    }
    // This uses the resolved mode, so a Compatibility setting that resolves to Output is reported
    // as well.
    if (getICModeValue() == 1) {
        gather(result, CreateDiagnostic(Vantric::Engine::StateOwnerDiscIntegratorICMode(path), ""));
    }
    if (mLimitOutput) {
        gather(result, CreateDiagnostic(Vantric::Engine::StateOwnerDiscIntegratorLimitOutput(path), ""));
    }
    return result;
}

// ---- mode queries --------------------------------------------------------------------------------

bool DiscreteIntegratorBlock::isInFixptMode() const
{
    if (fxpBlockFixptLoggingDesired(this)) {
        return true;
    }
    const int u = getCompInputPortAliasedThruDataType(0);
    const int y = getCompOutputPortAliasedThruDataType(0);
    // Types 0 and 1 are double and single. Double in and double out goes on to the port checks,
    // while single in with double out, or an integer on both, means fixed point at once.
    if (u != y || (y != 0 && y != 1)) {
        return true;
    }
    for (int port = 1; port < getGrNumInputPorts(); ++port) {
        const int t = getCompInputPortAliasedThruDataType(port);
        // A boolean reset input does not force fixed point, as it is only tested and never enters
        // the arithmetic. A boolean initial condition beside a double output does.
        if (t != y && !(port == mResetPortIdx && t == kBoolean)) {
            return true;
        }
    }
    return false;
}

bool DiscreteIntegratorBlock::isInAccumulatorMode() const
{
    const int method = dialogEnum(Prm::INTEGRATOR_METHOD);
    return method >= 3 && method <= 5;
}

int DiscreteIntegratorBlock::getICModeValue() const
{
    const int setting = dialogEnum(Prm::INITIAL_CONDITION_SETTING);
    if (setting != 2) {
        return setting;
    }
    return getConsistentOutportInitializationWithDIntStateOnlyICMode() ? 1 : 0;
}

bool DiscreteIntegratorBlock::hasExternalICPort() const
{
    return dialogEnum(Prm::INITIAL_CONDITION_SOURCE) == 1;
}

bool DiscreteIntegratorBlock::getConsistentOutportInitializationWithDIntStateOnlyICMode() const
{
    VnBlockContext* context = getBlockContext();
    return context != nullptr && context->getConsistentOutportInitialization(this);
}

void DiscreteIntegratorBlock::cachePortDims(VNBlock* block, const VnDims& outputDims, const VnDims& inputDims,
                                            vnVectorMode_tag mode)
{
    // The callback receives the base type, so a block of another class is left untouched.
    auto* self = dynamic_cast<DiscreteIntegratorBlock*>(block);
    if (self == nullptr) {
        return;
    }
    self->mOutputDims = VnDims();
    self->mInputDims = VnDims();
    self->mOutputDims = outputDims;
    self->mInputDims = inputDims;
    self->mVectorMode = mode;
}

// ---- the legacy editor methods -------------------------------------------------------------------

DiscreteIntegratorBlock::DTIBlockMethod_ToBeDeprecated::~DTIBlockMethod_ToBeDeprecated() = default;

void DiscreteIntegratorBlock::DTIBlockMethod_ToBeDeprecated::positionPorts()
{
    positionPorts(mBlock);
}

void DiscreteIntegratorBlock::DTIBlockMethod_ToBeDeprecated::positionPorts(VNBlock* block) const
{
    if (block != nullptr && block->getBlockContext() != nullptr) {
        block->getBlockContext()->positionPorts(block);
    }
}

// ---- the state-owner interface -------------------------------------------------------------------

DIntStateOwnerPropInterface* DIntStateOwnerPropInterface::mpDIntStateOwnerPropInterface = nullptr;

// The factory registers this one object for each block, so it must hold no data of a particular
// block; each query gets its block as an argument.
DIntStateOwnerPropInterface* DIntStateOwnerPropInterface::getInstance()
{
    if (mpDIntStateOwnerPropInterface == nullptr) {
        mpDIntStateOwnerPropInterface = new DIntStateOwnerPropInterface(); // kept for the process
    }
    return mpDIntStateOwnerPropInterface;
}

DIntStateOwnerPropInterface::~DIntStateOwnerPropInterface() = default;

std::u16string DIntStateOwnerPropInterface::getStateName(const VNBlock* block) const
{
    VNStringPrmDesc* desc = DiscreteIntegratorBlockPrmDescs::getInstance()->getStateIdentifierPrmDesc();
    // The parameter description is shared by the integrators, so the block is passed along to
    // select whose identifier is read.
    return desc->getValueAsString(const_cast<VNBlock*>(block), desc->getID());
}

VnDims DIntStateOwnerPropInterface::getStateDims(const VNBlock* block) const
{
    // The state has the shape and type of output 0, which lets the generated code copy one to the
    // other element by element.
    return block->getCompOutputPortDims(0);
}

int DIntStateOwnerPropInterface::getStateDataType(const VNBlock* block) const
{
    return block->getCompOutputPortAliasedThruDataType(0);
}

bool DIntStateOwnerPropInterface::getStateComplexSignal(const VNBlock*) const
{
    return false;
}

int DIntStateOwnerPropInterface::getStateSymbolicDims(const VNBlock*) const
{
    return 0;
}

VN_FILE_STATICS();
