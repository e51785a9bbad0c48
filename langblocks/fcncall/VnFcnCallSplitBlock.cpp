/*
 * Implements a virtual block that fans one function-call input out to several outputs and hands
 * port positioning, part of the drawing and the signal walks to the engine context.
 * createDefaultBlock builds a ready block with its parameters, editor methods and icons. A new
 * output count arrives as text through numOutputPortsSetter, which changes the stored text and the
 * port count but not mPortDsts and mPortBlocks. Those two follow when
 * CheckPrmsAndCreateDlgPrmCache or UpdateStoredPrmValues runs, so in between their size can differ
 * from the port count.
 */
#include "langblocks/fcncall/VnFcnCallSplitBlock.hpp"

#include "langblocks/fcncall/VnFcnCallSplitBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/graphics/RoundIconHitTest.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <charconv>
#include <cstdint>
#include <memory>

namespace {

constexpr const char16_t* kBlockName = u"Function-Call Split";
constexpr int kCapabilitySet = 1;
constexpr int kCapabilities[] = {1, 8, 9, 12};
// Both icon paths begin with a slash because createDefaultBlock appends them directly to
// installRoot().
constexpr const char16_t* kRoundIconFile = u"/toolbox/vantric/vantric/resources/FunctionCallSplitCircle.svg";
constexpr const char16_t* kDistinctiveIconFile = u"/toolbox/vantric/vantric/resources/FunctionCallSplitDistinctive.svg";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The number of outputs the text asks for, or 0 when it is no acceptable count: a base-10 integer
// with blanks around it and an optional sign, above 1 and within the engine's port limit. A value
// that overflows is refused, so that the stored text and the port count always agree.
int parseNumOutputs(const std::string& text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && isBlank(*p)) {
        ++p;
    }
    // std::from_chars takes a leading minus but neither blanks nor a plus, so those are skipped by
    // hand. For " +3 " the parse starts at the 3; "+-3" yields -3 and falls to the range test; "+
    // 3" fails because a blank follows the sign.
    if (p != end && *p == '+') {
        ++p;
    }
    std::int64_t value = 0;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || next == p) {
        return 0;
    }
    // Only blanks may follow the digits: "3 " passes, while "2.5" stops at the point and is
    // refused rather than read as 2.
    for (const char* q = next; q != end; ++q) {
        if (!isBlank(*q)) {
            return 0;
        }
    }
    // The range is tested on the 64-bit value before the cast, so a large number cannot wrap into
    // an acceptable int.
    return value > 1 && value <= VN_MAX_BLOCK_PORTS ? static_cast<int>(value) : 0;
}

// The installation root, taken once per process.
const std::u16string& installRoot()
{
    static const std::u16string root = fl::filesystem::get_install_path();
    return root;
}

VnGrClasses::VNContext& engine()
{
    return VnGrClasses::GetVNContext();
}

} // namespace

// ---- the editor methods ----------------------------------------------------------------------------

VnFcnCallSplitBlock::FcnCallSplitBlockMethod_ToBeDeprecated::~FcnCallSplitBlockMethod_ToBeDeprecated() = default;

void VnFcnCallSplitBlock::FcnCallSplitBlockMethod_ToBeDeprecated::positionPorts()
{
    if (vnsvDiagnosticImpl* diagnostic = engine().positionFcnCallSplitPorts(mBlock)) {
        mBlock->ThrowException(diagnostic);
    }
}

// ---- the block ---------------------------------------------------------------------------------------

VnFcnCallSplitBlock::VnFcnCallSplitBlock(VnBlockContext* context) : VNBlock(FCNCALLSPLIT_BLOCK, context) {}

// Neither list is copied, so both start empty whatever the port count of the copy; they get their
// size at the next resize.
VnFcnCallSplitBlock::VnFcnCallSplitBlock(const VnFcnCallSplitBlock& other) : VNBlock(other)
{
    // The base copy leaves the editor methods behind, and the original's would position the
    // original's ports: the copy gets its own.
    setDAMethods(std::make_shared<FcnCallSplitBlockMethod_ToBeDeprecated>(this));
}

VnFcnCallSplitBlock::~VnFcnCallSplitBlock() = default;

VnFcnCallSplitBlock* VnFcnCallSplitBlock::createDefaultBlock(VnBlockContext* context)
{
    // The unique_ptr frees the half-built block if a later step throws; release() at the end hands
    // ownership to the caller.
    auto block = std::unique_ptr<VnFcnCallSplitBlock>(new VnFcnCallSplitBlock(context));
    block->setGrName(kBlockName);
    block->setGrNumInputPorts(1);
    // Must agree with the "2" that setDefaultGrPrmValues stores as text, since text and port count
    // are set separately.
    block->setGrNumOutputPorts(2);
    block->setGrFlagWord(block->getGrFlagWord() | GR_ATTRIB);
    VnFcnCallSplitBlockPrmDescs::getInstance();
    VnFcnCallSplitBlockPrmDescs::setStaticDialogInfo(block.get());
    VnFcnCallSplitBlockPrmDescs::setDefaultGrPrmValues(block.get());
    block->setBlockTypeFlag(TYPE_ATTRIB, true);
    block->setDAMethods(std::make_shared<FcnCallSplitBlockMethod_ToBeDeprecated>(block.get()));
    VNBlockIcon::registerBlockIconFromResource(ICON_KEY_ROUND, installRoot() + kRoundIconFile, {});
    VNBlockIcon::registerBlockIconFromResource(ICON_KEY_DISTINCTIVE, installRoot() + kDistinctiveIconFile, {});
    return block.release();
}

VNExecBlock* VnFcnCallSplitBlock::CreateExecutionBlock()
{
    return nullptr;
}

VNBlock* VnFcnCallSplitBlock::Clone() const
{
    return new VnFcnCallSplitBlock(*this);
}

void VnFcnCallSplitBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    const dxFont saved = window->font;
    blk_frame_and_fill_oval_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    // The changed font is a copy, and the saved one goes back before the engine draws, so the
    // slant applies to the "f" alone.
    dxFont slanted = saved;
    slanted.angle = 1.0;
    slanted.name = u"times";
    blk_SetWindowFont(window, &slanted);
    blk_wm_DrawString(window, u"f");
    blk_SetWindowFont(window, &saved);
    engine().drawFcnCallSplit(this, window, rect);
}

bool VnFcnCallSplitBlock::IsPointOnBlock(const krpoint& point) const
{
    if (!getIconShapeIsDistinctive()) {
        return BlockUtilities::RoundIconIsPointOnBlockFcn(this, point);
    }
    // All four edges count as inside: with left 10 and right 40, both h = 10 and h = 40 hit.
    const krrect& r = getGrLocation();
    return point.h >= r.left && point.h <= r.right && point.v >= r.top && point.v <= r.bottom;
}

bool VnFcnCallSplitBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void VnFcnCallSplitBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    resizeDataMembersBasedOnNumOfOutputPorts(getGrNumOutputPorts());
}

void VnFcnCallSplitBlock::UpdateStoredPrmValues(const VNExecBlock*)
{
    // Resizing comes first so that the loops below empty exactly one entry per output. They clear
    // the entries, not the outer vectors, whose size must keep matching the port count.
    resizeDataMembersBasedOnNumOfOutputPorts(getGrNumOutputPorts());
    for (DestinationList& list : mPortDsts) {
        list.clear();
    }
    for (const VNBlock*& block : mPortBlocks) {
        block = nullptr;
    }
    if (vnsvDiagnosticImpl* diagnostic = engine().positionFcnCallSplitPorts(this)) {
        ThrowException(diagnostic);
    }
}

void VnFcnCallSplitBlock::InitOrCheckPreCompileData()
{
    const VnDims one(1);
    setPreCompInputPortDataType(0, FCN_CALL_DATA_TYPE);
    setPreCompInputPortDims(0, one);
    setPreCompNDSignalCompliant(false);
    setPreCompDisableInputScalarExpansion(true);
    for (int i = 0; i < getGrNumOutputPorts(); ++i) {
        setPreCompOutputPortDataType(i, FCN_CALL_DATA_TYPE);
        setPreCompOutputPortDims(i, one);
    }
}

void VnFcnCallSplitBlock::walkThroughToInputFcn(int port, VNConnectionInfoToken* token, bool flag) const
{
    engine().walkThroughFcnCallSplitToInput(this, port, token, flag);
}

void VnFcnCallSplitBlock::walkThroughToOutputFcn(int port, VNConnectionInfoToken* token, bool flag) const
{
    engine().walkThroughFcnCallSplitToOutput(this, port, token, flag);
}

const VnBlockCapabilities* VnFcnCallSplitBlock::getCapabilities() const
{
    // The const_cast is needed because this const query calls AllocCapabilities, a non-const
    // member of the block.
    VnBlockCapabilities* caps = const_cast<VnFcnCallSplitBlock*>(this)->AllocCapabilities(kCapabilitySet);
    for (int capability : kCapabilities) {
        caps->add(capability, 1, nullptr);
    }
    return caps;
}

std::string VnFcnCallSplitBlock::getBlockIconKey() const
{
    // The keys are those under which createDefaultBlock registers the icons. A shape value other
    // than ICON_SHAPE_DISTINCTIVE counts as round, as it does in the hit test.
    return getIconShapeIsDistinctive() ? ICON_KEY_DISTINCTIVE : ICON_KEY_ROUND;
}

void VnFcnCallSplitBlock::getFcnCallBlkConnectedToPortsInExecOrder(std::vector<DestinationList*>& out)
{
    // Bounded by both sizes because the port count can run ahead of the lists: after a change from
    // 2 to 4 outputs, two lists are returned until the next resize. The pointers lead into
    // mPortDsts, so a later resize can leave them dangling.
    for (int i = 0; i < getGrNumOutputPorts() && i < static_cast<int>(mPortDsts.size()); ++i) {
        out.push_back(&mPortDsts[static_cast<std::size_t>(i)]);
    }
}

bool VnFcnCallSplitBlock::getIconShapeIsDistinctive() const
{
    return getGrEnumPrmValue(PRM_ICON_SHAPE) == ICON_SHAPE_DISTINCTIVE;
}

bool VnFcnCallSplitBlock::getOutputPortLayoutIsDefault() const
{
    return getGrEnumPrmValue(PRM_OUTPUT_PORT_LAYOUT) == LAYOUT_DEFAULT;
}

void VnFcnCallSplitBlock::resizeDataMembersBasedOnNumOfOutputPorts(int n)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const auto size = static_cast<std::size_t>(n < 0 ? 0 : n);
    mPortDsts.resize(size);
    mPortBlocks.resize(size, nullptr);
}

vnsvDiagnosticImpl* VnFcnCallSplitBlock::numOutputPortsSetter(VNBlock* block, const std::u16string& value, int)
{
    const std::string text = fl::i18n::to_string(value);
    const int n = parseNumOutputs(text);
    if (n == 0) {
        return block->CreateDiagnostic(Vantric::blocks::FcnCallSplitInvalidNumOutputs(value), "");
    }
    // Reached only with a valid count, so a refused entry leaves both values as they were. The
    // text is stored as entered: " 3 " keeps its blanks while the port count becomes 3.
    block->setGrParamValue(PRM_NUM_OUTPUT_PORTS, text.c_str());
    block->setGrNumOutputPorts(n);
    return nullptr;
}

VN_FILE_STATICS();
