/*
 * Builds, copies and draws the latch block, gives the compile engine its port settings, and turns
 * broken rules into thrown diagnostics. createDefaultBlock and Clone both register the block they
 * make, which the copy constructor alone does not do. The engine stores the latched destination
 * through setDst; two reporters read it back from mDstBlock, while the others use only their
 * arguments and the latch's own path. Apart from the multi-destination report, which throws by
 * itself, the reporters end in throwAbout, so none of them returns.
 */
#include "langblocks/fcncall/VnFcnCallLatchBlock.hpp"

#include "langblocks/fcncall/VnFcnCallLatchBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

constexpr const char16_t* kBlockName = u"Function-Call Feedback Latch";
constexpr const char16_t* kIconText = u"$<\\text{Lf}>$";

// Whether the latch's icon comes from math graphics.
bool mathGraphicsIcons()
{
    // Both feature values must be positive. Draw and getBlockIconKey test this same condition, so
    // one of them supplies the icon while the other stands aside.
    return *VNFEAT_MathGraphicsInBlockIcons > 0 && *VNFEAT_VNBlockIconSVG > 0;
}

// The icon is registered once per process (engine thread only).
bool gIconRegistered = false;

std::u16string pathOf(const VNBlock* block)
{
    // A null block yields an empty path, so a reporter can still build its message when there is
    // no block to name.
    return block == nullptr ? std::u16string() : block->getFullPath();
}

} // namespace

VnFcnCallLatchBlock::VnFcnCallLatchBlock(VnBlockContext* context) : VNBlock(FCNCALLLATCH_BLOCK, context) {}

// Copies only the base part. mDstBlock, mDstPort and mEngineLists take their in-class initializers
// (null, -1, zeros), so a copy does not point at the original's destination. A new member that
// should survive copying has to be added here.
VnFcnCallLatchBlock::VnFcnCallLatchBlock(const VnFcnCallLatchBlock& other) : VNBlock(other) {}

VnFcnCallLatchBlock::~VnFcnCallLatchBlock() = default;

VnFcnCallLatchBlock* VnFcnCallLatchBlock::createDefaultBlock(VnBlockContext* context)
{
    // The unique_ptr owns the block until release(), so an exception in a setup step destroys the
    // half-made block. After release() the caller owns it.
    auto block = std::unique_ptr<VnFcnCallLatchBlock>(new VnFcnCallLatchBlock(context));
    block->setGrName(kBlockName);
    block->registerWithGraphicalObject(block.get(), false);
    block->setGrNumInputPorts(1);
    block->setGrNumOutputPorts(1);
    VnFcnCallLatchBlockPrmDescs::getInstance();
    VnFcnCallLatchBlockPrmDescs::setStaticDialogInfo(block.get());
    block->setBlockTypeFlag(TYPE_ATTRIB, true);
    return block.release();
}

// ---- operations of the block base ------------------------------------------------------------------

void VnFcnCallLatchBlock::InitGrSigHierAndBusTypePropInfo()
{
    setPreCompInputPortBusType(0, 0);
    setPreCompOutputPortBusType(0, 0);
}

vnsvDiagnosticImpl* VnFcnCallLatchBlock::InitPreCompData()
{
    // Index 0 is the only port on each side, matching the counts set in createDefaultBlock. Input
    // and output get the same value for each property; keep the pairs equal when changing one.
    setPreCompInputPortFrameData(0, -1);
    setPreCompOutputPortFrameData(0, -1);
    setPreCompInputPortDimensionsMode(0, -1);
    setPreCompOutputPortDimensionsMode(0, -1);
    setPreCompInputPortDims(0, VnDims::DYN_DIMS);
    setPreCompOutputPortDims(0, VnDims::DYN_DIMS);
    setPreCompDisableInputScalarExpansion(true);
    setPreCompNDSignalCompliant(true);
    setPreCompInputPortDataType(0, -1);
    setPreCompOutputPortDataType(0, -1);
    setPreCompInputPortComplexSignal(0, -1);
    setPreCompOutputPortComplexSignal(0, -1);
    setCompInputPortAttribBit(PORT_ATTRIB_BIT_27, 0, false);
    setCompOutputPortAttribBit(PORT_ATTRIB_BIT_27, 0, false);
    return nullptr;
}

VNExecBlock* VnFcnCallLatchBlock::CreateExecutionBlock()
{
    // Goes with isVirtual, which answers true to every query: a virtual block has nothing to
    // execute, so the two must change together.
    return nullptr;
}

VNBlock* VnFcnCallLatchBlock::Clone() const
{
    auto* copy = new VnFcnCallLatchBlock(*this);
    copy->registerWithGraphicalObject(copy, false);
    return copy;
}

void VnFcnCallLatchBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (mathGraphicsIcons()) {
        return;
    }
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, u"<Lf>");
}

bool VnFcnCallLatchBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void VnFcnCallLatchBlock::XCGCG(void*) {}

const VnBlockCapabilities* VnFcnCallLatchBlock::getCapabilities() const
{
    VnBlockCapabilities* caps = const_cast<VnFcnCallLatchBlock*>(this)->AllocCapabilities(CAPABILITY_SET);
    caps->add(CAPABILITY_ENABLED, 1, nullptr);
    return caps;
}

std::string VnFcnCallLatchBlock::getBlockIconKey() const
{
    if (!mathGraphicsIcons()) {
        return "";
    }
    // Registration waits for an active resource builder. Until then the key is returned
    // unregistered and the flag stays false, so a later call tries again. The flag is set after
    // registering, so an exception there also leaves the retry open.
    if (!gIconRegistered && VNBlockIcon::MathGraphics::ResourceBuilder::isActive()) {
        VNBlockIcon::registerBlockIconFromResource(ICON_KEY, VNBlockIcon::MathGraphics::defaultIconResource(kIconText));
        gIconRegistered = true;
    }
    return ICON_KEY;
}

void* VnFcnCallLatchBlock::unnamedLatch01() const
{
    return nullptr;
}

// ---- the reporters ---------------------------------------------------------------------------------

void VnFcnCallLatchBlock::throwAbout(const resource_core::BaseMsgID& message, const VNBlock* other) const
{
    if (other == nullptr) {
        // This call has to leave the function, because the lines below dereference other.
        ThrowException(CreateDiagnostic(message, ""));
    }
    // The latch's handle comes first, then the second block's. The 2 passed below is the length of
    // this array.
    const double handles[2] = {getHandle(), other->getHandle()};
    ThrowException(CreateDiagnostic(handles, 2, message, ""));
}

void VnFcnCallLatchBlock::reportErrorInvalidDstBlk(const VNBlock* dst) const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstBlock(getFullPath(), pathOf(dst)), dst);
}

void VnFcnCallLatchBlock::reportErrorInvalidDstPort(const VNBlock* dst, int port) const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstPort(getFullPath(), port + 1, pathOf(dst)), dst);
}

void VnFcnCallLatchBlock::reportErrorInvalidDstPortOfMdlBlk(const VNBlock* dst, int port) const
{
    // A null dst becomes UNKNOWN_BLOCK and so gets the last message, with an empty path.
    // throwAbout does not return, so each branch ends the function and needs no else.
    const InternalBlockTypeEnum type = dst == nullptr ? UNKNOWN_BLOCK : dst->getBlockType();
    if (type == MODELREFERENCE_BLOCK) {
        throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstPortOfMdlBlk(getFullPath(), port + 1, pathOf(dst), pathOf(dst)),
                   dst);
    }
    if (type == SFUNCTION_BLOCK) {
        throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstPortOfExpSFcnBlk(getFullPath(), port + 1, pathOf(dst)), dst);
    }
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstPortOfFcnCallCoreBlk(getFullPath(), port + 1, pathOf(dst)), dst);
}

void VnFcnCallLatchBlock::reportErrorDstCalledByMultiCaller() const
{
    // Relies on an earlier setDst. Without one mDstBlock is null, the path is empty and throwAbout
    // attaches the latch alone.
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDstWithMultiCaller(getFullPath(), pathOf(mDstBlock)), mDstBlock);
}

void VnFcnCallLatchBlock::reportErrorInvalidMultiDsts(const std::vector<Destination>& dsts) const
{
    // The summary is made before the loop, so an empty list still throws a diagnostic. In the
    // details, input port 0 is shown as 1.
    vnsvDiagnosticImpl* diagnostic = CreateDiagnostic(Vantric::FcnCall::FcnCallLatchInvalidMultiDsts(getFullPath()), "");
    for (const Destination& dst : dsts) {
        vnsvDiagnosticImpl* detail = CreateDiagnostic(
            Vantric::FcnCall::FcnCallLatchInvalidMultiDstsDetail(dst.second + 1, pathOf(dst.first), getFullPath()), "");
        // A detail without items adds nothing to the report, so it is released here instead of
        // being joined.
        if (vnsvGetNumItemsInDiagnostic(detail) == 0) {
            vnsvDiscardDiagnostic(detail);
            continue;
        }
        vnsvConcatenateDiagnosticsNoCheck(diagnostic, detail, false);
    }
    ThrowException(diagnostic);
}

void VnFcnCallLatchBlock::reportErrorInvalidMultiDstsInsideMdlBlk(const VNBlock* dst, int port) const
{
    // With null as the second block, dst is named in the text only and its handle is not attached.
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidMultiDstsInsideMdlBlk(getFullPath(), port + 1, pathOf(dst)),
               nullptr);
}

void VnFcnCallLatchBlock::reportErrorVantricFcnInsideMdlBlkAlreadyLatched(const VNBlock* dst, int port,
                                                                          const std::string& functionName) const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchRedundantVantricFcnInMdlRefLatched(getFullPath(), port + 1, pathOf(dst),
                                                                                 functionName),
               nullptr);
}

void VnFcnCallLatchBlock::reportErrorOutputUnconnected() const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidDst(getFullPath()), nullptr);
}

void VnFcnCallLatchBlock::reportErrorInvalidInputDimsMode() const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchDisallowVarSizeInput(getFullPath()), nullptr);
}

void VnFcnCallLatchBlock::reportErrorDstCalledByInitBlkWithWideFcnCallOutput(const VNBlock* initiator) const
{
    throwAbout(Vantric::FcnCall::FcnCallLatchInvalidWideFcnCall(getFullPath(), pathOf(mDstBlock), pathOf(mDstBlock),
                                                                pathOf(initiator)),
               nullptr);
}

VN_FILE_STATICS();
