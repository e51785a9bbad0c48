/*
 * Implements a one-signal pass-through block in two forms. The virtual form has no execution block
 * and emits no code; graph walks simply continue at its port 0. The non-virtual form creates an
 * execution block for simulation and a short-lived code constructor for generated code, and
 * configures its Jacobian once propagation is over. Both share the base's bus refusal, which
 * throws, while the pre-compile steps hand a diagnostic back as their return value. The predicates
 * at the end narrow from the family bit to virtual to attribute-changing.
 */
#include "langblocks/fcncall/SignalTypeConversionBlock.hpp"

#include "langblocks/fcncall/SignalTypeConversionExecBlock.hpp"
#include "langblocks/fcncall/SignalTypeConversionXCGCGCtx.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <utility>

namespace {

// Runs a pre-compile step; a diagnostic it throws becomes the answer.
template <class F>
vnsvDiagnosticImpl* diagnosticOf(F&& step)
{
    // Only exceptions of the IException family become a diagnostic; anything else passes through
    // to the caller.
    try {
        std::forward<F>(step)();
        return nullptr;
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, false);
    }
}

void walkToPortZero(const VNBlock* block, VNConnectionInfoToken* token)
{
    // The token is sized before entry 0 is filled. The walk methods return nothing, so a failure
    // reported here by value has to leave as an exception.
    if (vnsvDiagnosticImpl* diagnostic = token->SetNumberOfBlocks(1)) {
        block->ThrowException(diagnostic);
    }
    token->SetBlockAndPort(0, const_cast<VNBlock*>(block), 0);
}

} // namespace

// ---- SignalTypeConversionBlock ---------------------------------------------------------------------

SignalTypeConversionBlock::SignalTypeConversionBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : VNBlock(type, context)
{
}

SignalTypeConversionBlock::~SignalTypeConversionBlock() = default;

vnsvDiagnosticImpl* SignalTypeConversionBlock::InitPreCompData()
{
    return diagnosticOf([this] { setPreCompDisableInputScalarExpansion(true); });
}

void SignalTypeConversionBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    // The test runs before the base setter, so a refused bus type is not recorded on the port.
    if (DtGetDataTypeIsBus(getGrDataTypeTable(), dataType)) {
        ThrowException(CreateDiagnostic(Vantric::blocks::BlockCannotAcceptBusInput(getFullPath()), ""));
    }
    VNBlock::setCompInputPortDataTypeFcn(port, dataType);
}

void SignalTypeConversionBlock::setCompOutputPortDataTypeFcn(int port, int dataType)
{
    if (DtGetDataTypeIsBus(getGrDataTypeTable(), dataType)) {
        ThrowException(CreateDiagnostic(Vantric::blocks::BlockCannotProduceBusOutput(getFullPath()), ""));
    }
    VNBlock::setCompOutputPortDataTypeFcn(port, dataType);
}

const VnBlockCapabilities* SignalTypeConversionBlock::getCapabilities() const
{
    return AllBuiltinFxEnCgVsIiCapabilities(this);
}

vnsvDiagnosticImpl* SignalTypeConversionBlock::configDefaultBlock()
{
    return nullptr;
}

// ---- VirtualSignalTypeConversionBlock --------------------------------------------------------------

VirtualSignalTypeConversionBlock::VirtualSignalTypeConversionBlock(InternalBlockTypeEnum type, VnBlockContext* context)
    : SignalTypeConversionBlock(type, context)
{
}

VirtualSignalTypeConversionBlock::~VirtualSignalTypeConversionBlock() = default;

VNExecBlock* VirtualSignalTypeConversionBlock::CreateExecutionBlock()
{
    return nullptr;
}

bool VirtualSignalTypeConversionBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void VirtualSignalTypeConversionBlock::XCGCG(void*) {}

void VirtualSignalTypeConversionBlock::walkThroughToInputFcn(int, VNConnectionInfoToken* token, bool) const
{
    // The incoming port number plays no part: a walk that enters at any port goes on at port 0.
    walkToPortZero(this, token);
}

void VirtualSignalTypeConversionBlock::walkThroughToOutputFcn(int, VNConnectionInfoToken* token, bool) const
{
    walkToPortZero(this, token);
}

// ---- NonVirtualSignalTypeConversionBlock -----------------------------------------------------------

NonVirtualSignalTypeConversionBlock::NonVirtualSignalTypeConversionBlock(InternalBlockTypeEnum type,
                                                                         VnBlockContext* context)
    : SignalTypeConversionBlock(type, context)
{
}

NonVirtualSignalTypeConversionBlock::~NonVirtualSignalTypeConversionBlock() = default;

vnsvDiagnosticImpl* NonVirtualSignalTypeConversionBlock::InitPreCompData()
{
    // The family's step goes first, and its diagnostic ends the setup before feedthrough is
    // touched.
    if (vnsvDiagnosticImpl* diagnostic = SignalTypeConversionBlock::InitPreCompData()) {
        return diagnostic;
    }
    // The execution block computes the output from the input of the same step, so the engine has
    // to order this block after its source.
    return diagnosticOf([this] { setPreCompDirectFeedthrough(true); });
}

VNExecBlock* NonVirtualSignalTypeConversionBlock::CreateExecutionBlock()
{
    // The execution block gets this block as its owner and reads the compiled input 0 record in
    // its constructor, so that record has to exist by now.
    return new SignalTypeConversionExecBlock(this);
}

void NonVirtualSignalTypeConversionBlock::DoPostPropagationTasks()
{
    // The begun flag goes up first and the done flag last. If a step in between throws, begun
    // stays set without done.
    setCompFlag(COMP_FLAG_POST_PROP_BEGUN, true);
    setCompInputPortAttribBit(PORT_ATTRIB_BIT_35, 0, true);
    setCompInputPortAttribBit(PORT_ATTRIB_BIT_36, 0, false);
    setCompOutputPortAttribBit(PORT_ATTRIB_BIT_36, 0, false);
    // With a variable-size output the diagonal depends on the current width: a compiled width of 4
    // with 2 current elements gives two ones and two zeros. The values then change during the run
    // and cannot be configured as constant.
    if (getCompOutputPortIsVarSize(0)) {
        jacobian_NonConstantScalarJacobianConfigFcn(this);
    } else {
        jacobianu_ConstantScalarJacobianConfigFcn(this);
        setJacobianFlag(1, "");
    }
    setCompForceEmitLevel(FORCE_EMIT_ALWAYS);
    setCompFlag(COMP_FLAG_POST_PROP_DONE, true);
}

void NonVirtualSignalTypeConversionBlock::XCGCG(void* codeGenerationBlock)
{
    // The context lives for this call only; the assignment itself is in its overridden hook.
    SignalTypeConversionXCGCGCtx context(codeGenerationBlock);
    context.constructCode();
}

vnsvDiagnosticImpl* NonVirtualSignalTypeConversionBlock::configDefaultBlock()
{
    // Bits are set and cleared in one write, and the rest of the word is kept: 0x20004 becomes
    // 0x190006.
    setAttribWord((getAttribWord() | CONFIG_ATTRIB_SET) & ~CONFIG_ATTRIB_CLEAR);
    setBlockTypeFlag(CONFIG_TYPE_ATTRIB, true);
    return nullptr;
}

// ---- family predicates -------------------------------------------------------------------------------

bool IsSignalTypeConversionBlock(const VNBlock* block)
{
    // Membership is read from the block-type flags and not from the C++ class, so it holds only
    // for kinds whose flags carry the bit.
    return block != nullptr && (block->getBlockTypeFlags() & SignalTypeConversionBlock::SIGNAL_TYPE_CONVERSION_ATTRIB) != 0;
}

bool IsVirtualSignalTypeConversionBlock(const VNBlock* block)
{
    return IsSignalTypeConversionBlock(block) && block->isVirtual();
}

bool IsVirtualSignalTypeConversionBlockActivelyModifyingAttributes(const VNBlock* block)
{
    if (!IsVirtualSignalTypeConversionBlock(block)) {
        return false;
    }
    // The family bit does not prove the C++ class, so the cast is checked; a virtual member of
    // another class answers false.
    const auto* conversion = dynamic_cast<const VirtualSignalTypeConversionBlock*>(block);
    return conversion != nullptr && conversion->isActivelyModifyingAttributes();
}

VN_FILE_STATICS();
