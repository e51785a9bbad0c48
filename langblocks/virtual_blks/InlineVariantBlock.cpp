/*
 * Implements what the variant source and the variant sink have in common: one side has a single
 * port, the other one port per choice, and each choice has a condition text. The conditions live
 * in a cell array owned by the block, and a parameter check makes the number of choice ports match
 * it. The index of the active choice, -1 for none, steers the icon and the comment-through
 * queries. Signal attributes flow from input 0 to the outputs, while a request coming back from an
 * output terminates. One shared descriptor list ties the parameters to the static callbacks.
 */
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"

#include "langblocks/common/VNBooleanPrmDesc.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Variants.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/graphics/VNColorCache.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Terminate.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kCapabilitySet = 4;
constexpr std::uint32_t kPreCompFlag = 0x4000;
constexpr std::uint32_t kKindFlag = 0x4000;
constexpr std::uint8_t kConfigureFlagByte = 0x8;
constexpr std::uint64_t kClearedBlockFlags = 0x180000;
constexpr std::uint64_t kSetBlockFlags = 0x1c0000000;
constexpr std::uint64_t kRegisteredBlockFlag = 0x8000000;
constexpr const char* kDefaultChoice = "(default)";

// Does not return. The output setters below end here, because attributes travel only forward
// through this block and a call from the output side breaks that rule.
[[noreturn]] void unexpectedBackwardPropagation()
{
    fl::diag::terminate(InlineVariantBlock::kUnexpectedBackwardPropagation,
                        InlineVariantBlock::kUnexpectedBackwardPropagationFile,
                        InlineVariantBlock::kUnexpectedBackwardPropagationLine,
                        InlineVariantBlock::kUnexpectedBackwardPropagationFunction);
}

// Null for a null block and for a block of another type, so callbacks that receive a plain VNBlock
// test the result.
InlineVariantBlock* asVariant(VNBlock* block)
{
    return dynamic_cast<InlineVariantBlock*>(block);
}

const InlineVariantBlock* asVariant(const VNBlock* block)
{
    return dynamic_cast<const InlineVariantBlock*>(block);
}

// The diagram's simulation status: 2 and above while it is compiled or run.
bool isCompiling(const VNBlock* block)
{
    // A block that belongs to no diagram counts as not compiling, so its parameters can be edited.
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram != nullptr && diagram->getSimulationStatus() >= 2;
}

bool isLoading(const VNBlock* block)
{
    const vnBlockDiagramLoadSave* loadSave =
        vnBlockDiagramLoadSave::get(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    return loadSave != nullptr && (loadSave->flags & vnBlockDiagramLoadSave::FLAG_LOADING) != 0;
}

// Shared by the two refusals in setVariantControls: a value that is no filled cell array, and an
// element that is empty or no text.
vnsvDiagnosticImpl* expectCellArray(const VNBlock* block)
{
    return block->CreateDiagnostic(Vantric::Variants::InlineVariantExpectCellArray(
                                       InlineVariantBlock::getInlineVariantBlockName(block), block->getFullPath()),
                                   "");
}

std::string storedText(const VNBlock* block, int index)
{
    const char* text = block->getGrParamStoredText(index);
    return text == nullptr ? std::string() : std::string(text);
}

bool isOn(const VNBlock* block, int index)
{
    return block->getGrParamIntValue(index) == 1;
}

std::string trimmed(const std::string& text)
{
    // The cast matters: isspace has undefined behaviour for negative values of char.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    // For text of white space only, the forward search stops at end() and the backward one at
    // begin(), so first lies after last and the result is empty. For "  A " the result is "A".
    return first < last ? std::string(first, last) : std::string();
}

// The text of a cell's element i (empty when it is no character array).
std::string cellText(const dxArray_tag* cell, std::size_t i)
{
    const dxArray_tag* element = dxGetCell(cell, i);
    return element != nullptr && dxIsChar(element) ? dxArrayToStdString(element) : std::string();
}

} // namespace

void InlineVariantBlock::DestroyArray::operator()(dxArray_tag* value) const noexcept
{
    dxDestroyArray(value);
}

// ---- construction ----------------------------------------------------------------------------------

InlineVariantBlock::InlineVariantBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

// A clone starts without inserted conversion blocks. An empty cell array is not copied either; the
// clone's null pointer then reads as zero conditions.
InlineVariantBlock::InlineVariantBlock(const InlineVariantBlock* other)
    : VNBlock(*other), mCompiledActiveVariantIndex(other->mCompiledActiveVariantIndex)
{
    if (other->mVariantControls != nullptr && !dxIsEmpty(other->mVariantControls.get())) {
        dxArray_tag* copy = dxCreateSharedDataCopy(other->mVariantControls.get());
        if (copy == nullptr) {
            other->ThrowMemoryAllocationError();
        }
        // The array is kept in a member beyond this call, so it is given persistent scope before
        // the block takes ownership.
        dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
        mVariantControls.reset(copy);
    }
}

InlineVariantBlock::~InlineVariantBlock()
{
    mVariantControls.reset();
    // Only the pointers are dropped: the map does not own the blocks.
    mInsertedSigConvBlocks.clear();
}

// ---- parameter callbacks -------------------------------------------------------------------------------

vnsvDiagnosticImpl* InlineVariantBlock::setVariantControls(VNBlock* block, const dxArray_tag* value, int)
{
    InlineVariantBlock* variant = asVariant(block);
    if (variant == nullptr) {
        return nullptr;
    }
    // A refused edit during compilation keeps the choice the engine recorded.
    if (isCompiling(block)) {
        return block->CreateDiagnostic(
            Vantric::Variants::VariantCannotBeChangedDuringCompilation(block->getFullPath()), "");
    }
    // The index refers to positions in the old conditions, so it is reset before the new ones are
    // examined; a value refused below also leaves it at -1.
    variant->mCompiledActiveVariantIndex = -1;
    if (dxIsEmpty(value) || !dxIsCell(value)) {
        return expectCellArray(block);
    }
    const std::size_t n = dxGetNumberOfElements(value);
    // The new conditions gather in a temporary column, so a refusal at any element leaves the
    // block's present array untouched, and the temporary is freed on return.
    std::unique_ptr<dxArray_tag, DestroyArray> temporary(dxCreateCellMatrix(n, 1));
    if (temporary == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    for (std::size_t i = 0; i < n; ++i) {
        const dxArray_tag* element = dxGetCell(value, i);
        const std::string text = element != nullptr && dxIsChar(element) ? dxArrayToStdString(element) : std::string();
        if (text.empty()) {
            return expectCellArray(block);
        }
        if (vnsvDiagnosticImpl* refused = engine.checkVariantControl(block, text)) {
            return refused;
        }
        // The cell takes over the duplicate when dxSetCell succeeds; when it fails, the duplicate
        // still belongs to this function and is destroyed here.
        dxArray_tag* duplicate = dxDuplicateArray(element);
        if (duplicate == nullptr || !dxSetCell(temporary.get(), i, duplicate)) {
            dxDestroyArray(duplicate);
            return vnsvCreateOutOfMemoryDiagnostic();
        }
    }
    // With a single condition, a model file of version 8.8 or earlier also gets
    // AllowZeroVariantControls switched on. A negative major version, or two or more conditions,
    // leaves that parameter as it is.
    if (n == 1) {
        const vnu::VantricVersion version =
            vnConfigManager::getVantricVersionSpecifiedInFile(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
        if (version.major >= 0 && version <= vnu::VantricVersion{8, 8}) {
            block->setGrBooleanParamValue(PRM_ALLOW_ZERO_VARIANT_CONTROLS, true);
        }
    }
    variant->mVariantControls.reset();
    dxArray_tag* copy = dxCreateSharedDataCopy(temporary.get());
    if (copy == nullptr) {
        return vnsvCreateOutOfMemoryDiagnostic();
    }
    dxSetArrayScope(copy, DX_SCOPE_PERSISTENT);
    variant->mVariantControls.reset(copy);
    // The engine is told last, when the block already holds the new conditions; its diagnostic, if
    // there is one, becomes the result.
    return engine.variantControlsChanged(block);
}

const dxArray_tag* InlineVariantBlock::getVariantControls(const VNBlock* block, int)
{
    const InlineVariantBlock* variant = asVariant(block);
    return variant == nullptr ? nullptr : variant->mVariantControls.get();
}

vnsvDiagnosticImpl* InlineVariantBlock::setOverrideUsingVariantUnicode(VNBlock* block, const std::u16string& text, int)
{
    const std::string current = storedText(block, PRM_OVERRIDE_USING_VARIANT);
    std::string wanted = fl::i18n::to_string(text);
    // Setting the text that is already stored succeeds before the compilation test, so applying
    // the same value again during a run is no error. The comparison uses the untrimmed input.
    if (!current.empty() && current == wanted) {
        return nullptr;
    }
    if (isCompiling(block)) {
        return block->CreateDiagnostic(
            Vantric::Variants::VariantCannotBeChangedDuringCompilation(block->getFullPath()), "");
    }
    // From here on the trimmed name counts: it is compared with the conditions and stored.
    wanted = trimmed(wanted);
    bool named = false;
    if (const dxArray_tag* controls = getVariantControls(block, 0)) {
        const std::size_t n = dxIsCell(controls) ? dxGetNumberOfElements(controls) : 0;
        for (std::size_t i = 0; i < n && !named; ++i) {
            named = cellText(controls, i) == wanted;
        }
    }
    // A name must equal one of the conditions exactly. Two cases pass without a match: a model
    // being loaded, and empty text, which removes the override.
    if (!named && !isLoading(block) && !wanted.empty()) {
        return block->CreateDiagnostic(Vantric::Variants::CannotOverrideVariant(block->getFullPath(), wanted), "");
    }
    block->setGrParamValue(PRM_OVERRIDE_USING_VARIANT, wanted.c_str());
    return nullptr;
}

std::u16string InlineVariantBlock::getOverrideUsingVariantUnicode(const VNBlock* block, int)
{
    return fl::i18n::to_ustring(storedText(block, PRM_OVERRIDE_USING_VARIANT));
}

std::u16string InlineVariantBlock::getCompiledActiveVariantControlUnicode(const VNBlock* block, int)
{
    return fl::i18n::to_ustring(InlineVariantBlockPrmDecs::getCompiledActiveVariantControl(block));
}

std::u16string InlineVariantBlock::getCompiledActiveVariantPortUnicode(const VNBlock* block, int)
{
    return fl::i18n::to_ustring(InlineVariantBlockPrmDecs::getCompiledActiveVariantPort(block));
}

// ---- queries ---------------------------------------------------------------------------------------------

bool InlineVariantBlock::IsBlockInlineVariantBlock(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    const InternalBlockTypeEnum type = block->getBlockType();
    return type == VARIANTSOURCE_BLOCK || type == VARIANTSINK_BLOCK;
}

// Gives a localised name for use in messages, and empty text for null and other block types. To
// test the type, use IsBlockInlineVariantBlock instead, as this text changes with the locale.
std::u16string InlineVariantBlock::getInlineVariantBlockName(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    if (block->getBlockType() == VARIANTSINK_BLOCK) {
        return fl::i18n::MessageCatalog::get_message(Vantric::Variants::VarSink(), fl::i18n::KrLocale::global());
    }
    if (block->getBlockType() == VARIANTSOURCE_BLOCK) {
        return fl::i18n::MessageCatalog::get_message(Vantric::Variants::VarSrc(), fl::i18n::KrLocale::global());
    }
    return {};
}

bool InlineVariantBlock::isPreprocessorConditionOn() const
{
    return isPreprocessorConditionOn(this);
}

bool InlineVariantBlock::isPreprocessorConditionOn(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    // An override fixes the choice, so the preprocessor setting has no effect while one is stored.
    return !InlineVariantBlockPrmDecs::isOverridenVariant(block) && isOn(block, PRM_GENERATE_PREPROCESSOR_CONDITIONALS);
}

int InlineVariantBlock::numVariantControls() const
{
    const dxArray_tag* controls = mVariantControls.get();
    // A missing or non-cell array counts as zero, so loops over the conditions need no test of
    // their own.
    return controls == nullptr || !dxIsCell(controls) ? 0 : static_cast<int>(dxGetNumberOfElements(controls));
}

std::string InlineVariantBlock::controlText(int i) const
{
    // Out-of-range indices, including -1 for no active choice, give empty text.
    if (i < 0 || i >= numVariantControls()) {
        return {};
    }
    return cellText(mVariantControls.get(), static_cast<std::size_t>(i));
}

int InlineVariantBlock::numCheckedChoices() const
{
    // Port count and condition count can differ until the parameter check aligns them, so only
    // positions present in both are looked at: 3 ports and 2 conditions give 2.
    return std::max(0, std::min(getNumVariantChoicePorts(), numVariantControls()));
}

bool InlineVariantBlock::defaultVariantExists() const
{
    const int n = numCheckedChoices();
    for (int i = 0; i < n; ++i) {
        // Only the exact text (default) marks the default choice; it is compared as written,
        // without trimming.
        if (controlText(i) == kDefaultChoice) {
            return true;
        }
    }
    return false;
}

bool InlineVariantBlock::getInferredAllowZeroVariantControl() const
{
    // Running without a choice is possible only when nothing is sure to match. A default choice
    // catches the remaining cases and an override names its choice, so either one makes the stored
    // setting irrelevant.
    if (defaultVariantExists() || InlineVariantBlockPrmDecs::isOverridenVariant(this)) {
        return false;
    }
    return InlineVariantBlockPrmDecs::isAZVCOn(this);
}

// Builds the condition that holds when none of the other choices does. For the conditions V==1,
// V==2 and (default) with count 3 and skipped 2, out grows from (V==1) to (V==1) || (V==2) and
// ends as ~((V==1) || (V==2)).
void InlineVariantBlock::createElseCondition(int count, const dxArray_tag* controls, int skipped, std::string& out)
{
    const int n = controls == nullptr || !dxIsCell(controls) ? 0 : static_cast<int>(dxGetNumberOfElements(controls));
    const int last = std::min(count, n);
    for (int i = 0; i < last; ++i) {
        if (i == skipped) {
            continue;
        }
        const std::string x = cellText(controls, static_cast<std::size_t>(i));
        out += out.empty() ? "(" + x + ")" : " || (" + x + ")";
    }
    // With nothing collected the text stays empty instead of becoming a negated pair of empty
    // brackets. Text that out held on entry takes part in the negation.
    if (!out.empty()) {
        out = "~(" + out + ")";
    }
}

std::string InlineVariantBlock::getVariantConditionOnPort(int choice) const
{
    return controlText(choice);
}

bool InlineVariantBlock::IsVariantSrcValidForCommentThrough() const
{
    if (getInsertedSigConvBlock(0) != nullptr) {
        return false;
    }
    // With preprocessor conditions more than one input can stay in play, so the block must have a
    // single input; otherwise a known active choice is enough.
    return isPreprocessorConditionOn() ? getGrNumInputPorts() == 1 : mCompiledActiveVariantIndex != -1;
}

bool InlineVariantBlock::IsVariantSinkValidForCommentThrough(int port) const
{
    if (getInsertedSigConvBlock(port) != nullptr) {
        return false;
    }
    // Asked per output: with preprocessor conditions an output qualifies whether or not it is
    // active, otherwise only the active one does.
    return isPreprocessorConditionOn() || port == mCompiledActiveVariantIndex;
}

void InlineVariantBlock::setInsertedSigConvBlock(int outputPort, VNBlock* block)
{
    // A null block removes the entry, so the map holds no null pointers. A port has at most one
    // block; a second call for the same port replaces the first.
    if (block == nullptr) {
        mInsertedSigConvBlocks.erase(outputPort);
    } else {
        mInsertedSigConvBlocks[outputPort] = block;
    }
}

VNBlock* InlineVariantBlock::getInsertedSigConvBlock(int outputPort) const
{
    const auto it = mInsertedSigConvBlocks.find(outputPort);
    return it == mInsertedSigConvBlocks.end() ? nullptr : it->second;
}

VNBlock* getInsertedSigConvAtInlineVariantOutport(const VNBlock* block, int outputPort)
{
    const InlineVariantBlock* variant = asVariant(block);
    return variant == nullptr ? nullptr : variant->getInsertedSigConvBlock(outputPort);
}

int InlineVariantBlock::getNumVariantChoicePorts() const
{
    return isSink() ? getGrNumOutputPorts() : getGrNumInputPorts();
}

vnsvStringOrID InlineVariantBlock::getBlockDescription() const
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_VARIANTSRC>());
}

const char* InlineVariantBlock::getHelpKey() const
{
    return "";
}

std::string InlineVariantBlock::getOverrideUsingVariant() const
{
    return storedText(this, PRM_OVERRIDE_USING_VARIANT);
}

std::string InlineVariantBlock::getCompiledActiveVariantControl() const
{
    return mCompiledActiveVariantIndex == -1 ? std::string() : controlText(mCompiledActiveVariantIndex);
}

void InlineVariantBlock::ConfigureDefaultBlock(InlineVariantBlock* block, const char* name,
                                               InlineVariantBlockPrmDecs* list)
{
    block->setGrName(fl::i18n::to_ustring(name == nullptr ? "" : name));
    block->setSecondFlagByte(static_cast<std::uint8_t>(block->getSecondFlagByte() | kConfigureFlagByte));
    // The list asks the block itself for its description, help key and default values, so the
    // caller must pass a fully constructed block; a block of another class would be left
    // unchanged.
    list->regBlockDialog(block);
    block->setAttribWord((block->getAttribWord() & ~kClearedBlockFlags) | kSetBlockFlags);
    block->setEngineWord(0);
    block->setBlockFlag(BLK_FLAG_VIRTUAL, true);
    block->setGrFlagWord(block->getGrFlagWord() | kKindFlag);
    VnGrClasses::GetVNContext().registerConfiguredDefaultBlock(block);
    block->setAttribWord(block->getAttribWord() | kRegisteredBlockFlag);
}

// ---- icon utilities --------------------------------------------------------------------------------------

void InlineVariantBlock::ConvertToPlotCoordinates(krpoint& point, const krrect& rect)
{
    // A point outside the rectangle is moved 5 units back toward it. With left 100 and right 140,
    // h 98 becomes 98 - 100 + 5 = 3 and h 143 becomes 143 - 100 - 5 = 38; inside, only the corner
    // is subtracted.
    const int x = point.h;
    const int y = point.v;
    point.h = static_cast<std::int16_t>(x - rect.left + (x < rect.left ? 5 : 0) - (x > rect.right ? 5 : 0));
    point.v = static_cast<std::int16_t>(y - rect.top + (y < rect.top ? 5 : 0) - (y > rect.bottom ? 5 : 0));
}

const Color_tag* InlineVariantBlock::getInactiveColor(const Color_tag* fg, const Color_tag* bg, const Color_tag*& out)
{
    // A missing colour is read as a default Color_tag. The mix is one fifth foreground and four
    // fifths background: components 0 and 1 give 0.8, so inactive parts fade toward the
    // background.
    static const Color_tag black{};
    const Color_tag& f = fg == nullptr ? black : *fg;
    const Color_tag& b = bg == nullptr ? black : *bg;
    Color_tag mixed;
    mixed.red = 0.2 * f.red + 0.8 * b.red;
    mixed.green = 0.2 * f.green + 0.8 * b.green;
    mixed.blue = 0.2 * f.blue + 0.8 * b.blue;
    out = VNColorCache::getInstance().getColor(&mixed);
    return out;
}

void InlineVariantBlock::DrawPortCondition(WinRec_tag* window, const krrect&, const krrect& box, int choice,
                                           bool active, bool flip) const
{
    if (window == nullptr) {
        return;
    }
    const Color_tag* fg = getGrForegroundColorPtr();
    const Color_tag* inactive = nullptr;
    blk_SetFGColorPtr(window, active ? fg : getInactiveColor(fg, getGrBackgroundColorPtr(), inactive));
    int orientation = getGrOrientation();
    // A sink's choice ports lie on the opposite side, so its text is placed as if the block were
    // turned by half a turn: orientation 1 becomes 3.
    if (flip) {
        orientation = (orientation + 2) % 4;
    }
    const auto hc = static_cast<std::int16_t>((box.left + box.right) / 2);
    const auto vc = static_cast<std::int16_t>((box.top + box.bottom) / 2);
    // In orientations 0 to 2 the text starts 2 units past the box, toward the middle of the block;
    // the default case measures from the box centre instead. When the ports lie along the top or
    // bottom edge, the text is rotated by 90 so that neighbours do not run into each other.
    switch (orientation) {
    case 0:
        blk_wm_MoveTo(window, static_cast<std::int16_t>(box.right + 2), vc);
        blk_wm_SetTextAlignment(window, 0, 2);
        break;
    case 1:
        blk_wm_MoveTo(window, hc, static_cast<std::int16_t>(box.bottom + 2));
        blk_wm_SetTextAlignment(window, 2, 2);
        blk_wm_SetTextRotation(window, 90);
        break;
    case 2:
        blk_wm_MoveTo(window, static_cast<std::int16_t>(box.left - 2), vc);
        blk_wm_SetTextAlignment(window, 2, 3);
        break;
    default:
        blk_wm_MoveTo(window, hc, static_cast<std::int16_t>(vc - 2));
        blk_wm_SetTextAlignment(window, 0, 3);
        blk_wm_SetTextRotation(window, 90);
        break;
    }
    blk_wm_DrawString(window, fl::i18n::to_ustring(controlText(choice)));
    // Rotation is window state, so it is put back to 0 after the two orientations that changed it.
    if (orientation == 1 || orientation == 3) {
        blk_wm_SetTextRotation(window, 0);
    }
    blk_SetFGColorPtr(window, fg);
}

// ---- walk-throughs and the icon of both kinds ----------------------------------------------------------

void InlineVariantBlock::runWalkThroughHook() const
{
    vnsvDiagnosticImpl* d = VnGrClasses::GetVNContext().variantWalkThrough(const_cast<InlineVariantBlock*>(this));
    vnsvDiscardDiagnostic(d);
}

void InlineVariantBlock::answerWalk(VNConnectionInfoToken* token, const std::vector<int>& ports) const
{
    if (token == nullptr) {
        return;
    }
    // The token is sized before it is filled, since the loop writes entries 0 to ports.size() - 1.
    // A sizing failure is thrown; an empty port list still sets the size to 0.
    if (vnsvDiagnosticImpl* sized = token->SetNumberOfBlocks(static_cast<int>(ports.size()))) {
        vnsvThrowIExceptionFromDiagnostic(sized);
    }
    for (std::size_t j = 0; j < ports.size(); ++j) {
        token->SetBlockAndPort(static_cast<int>(j), const_cast<InlineVariantBlock*>(this), ports[j]);
    }
}

void InlineVariantBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    // The number of conditions decides the number of choice ports. Ports are touched only when the
    // counts differ, so a repeated check changes nothing.
    const int n = numVariantControls();
    if (isSink()) {
        if (getGrNumOutputPorts() != n) {
            setGrNumOutputPorts(n, nullptr);
        }
    } else if (getGrNumInputPorts() != n) {
        setGrNumInputPorts(n, nullptr, 1);
    }
}

int InlineVariantBlock::getBusExpansionPolicy() const
{
    return 1;
}

void InlineVariantBlock::getBusInportsFcn(int** ports, int* count) const
{
    // Both results are optional: a caller may ask for the count alone.
    const int n = getGrNumInputPorts();
    if (count != nullptr) {
        *count = n;
    }
    if (ports == nullptr) {
        return;
    }
    *ports = static_cast<int*>(utCalloc(static_cast<std::size_t>(n > 0 ? n : 1), sizeof(int)));
    // At least one element is requested, so null means failure even for a block without inputs.
    // The array passes to the caller.
    if (*ports == nullptr) {
        ThrowMemoryAllocationError();
    }
    for (int i = 0; i < n; ++i) {
        (*ports)[i] = i;
    }
}

// One port of the icon: where it meets the block edge and the unit step into the block.
struct InlineVariantBlock::IconPort {
    int h = 0;
    int v = 0;
    // iconPort sets one of dh and dv to 1 or -1 and leaves the other 0; the box helpers tell the
    // direction of a port by which one is 0.
    int dh = 0;
    int dv = 0;
};

namespace {

using IconPort = InlineVariantBlock::IconPort;

// The editor spaces a side's ports evenly along it. Inputs lie on the side the block faces away
// from; outputs on the side it faces.
IconPort iconPort(const krrect& r, int orientation, bool input, int i, int n)
{
    // Outputs take the side opposite the inputs. Orientation 0 puts inputs on side 0, the left
    // edge, and outputs on side (0 + 2) % 4 = 2, the right edge.
    const int side = input ? orientation : (orientation + 2) % 4;
    // Each port sits in the middle of its share: for 2 ports on a side of 40 units, f is 0.25 and
    // 0.75, which gives offsets 10 and 30. An n of 0 is replaced by 1 to avoid dividing by zero.
    const double f = (i + 0.5) / (n > 0 ? n : 1);
    IconPort p;
    switch (side) {
    case 0: // the left edge, stepping right
        p = {r.left, r.top + static_cast<int>(f * (r.bottom - r.top)), 1, 0};
        break;
    case 1: // the top edge, stepping down
        p = {r.left + static_cast<int>(f * (r.right - r.left)), r.top, 0, 1};
        break;
    case 2: // the right edge, stepping left
        p = {r.right, r.top + static_cast<int>(f * (r.bottom - r.top)), -1, 0};
        break;
    default: // the bottom edge, stepping up
        p = {r.left + static_cast<int>(f * (r.right - r.left)), r.bottom, 0, -1};
        break;
    }
    return p;
}

void iconLine(WinRec_tag* window, int h0, int v0, int h1, int v1)
{
    blk_wm_MoveTo(window, static_cast<std::int16_t>(h0), static_cast<std::int16_t>(v0));
    blk_wm_LineTo(window, static_cast<std::int16_t>(h1), static_cast<std::int16_t>(v1));
}

// The box of a port: from s to s + u inside, g to each side of the port's line.
krrect iconBox(const IconPort& p, int s, int u, int g)
{
    // A port at h 100, v 20 stepping right, with s 4, u 6 and g 3, gives a box from h 104 to 110
    // and from v 17 to 23. The min and max below keep left before right and top before bottom when
    // the step is negative.
    const int h0 = p.h + p.dh * s;
    const int v0 = p.v + p.dv * s;
    const int h1 = p.h + p.dh * (s + u);
    const int v1 = p.v + p.dv * (s + u);
    krrect box;
    box.left = std::min(h0, h1) - (p.dh == 0 ? g : 0);
    box.right = std::max(h0, h1) + (p.dh == 0 ? g : 0);
    box.top = std::min(v0, v1) - (p.dv == 0 ? g : 0);
    box.bottom = std::max(v0, v1) + (p.dv == 0 ? g : 0);
    return box;
}

Polygon2 boxPolygon(const krrect& b)
{
    // krpoint takes v before h. The first corner is repeated as the fifth point so that the
    // outline closes.
    const auto pt = [](int v, int h) { return krpoint{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)}; };
    return Polygon2{{pt(b.top, b.left), pt(b.top, b.right), pt(b.bottom, b.right), pt(b.bottom, b.left),
                     pt(b.top, b.left)}};
}

void frameBox(WinRec_tag* window, const krrect& box, bool fill)
{
    const Polygon2 polygon = boxPolygon(box);
    // The fill comes first so that the outline stays visible on top of it.
    if (fill) {
        blk_PaintPoly(window, &polygon);
    }
    blk_DrawPoly(window, &polygon);
}

// The point of a box that faces the inside of the block.
std::pair<int, int> innerEnd(const IconPort& p, int s, int u)
{
    return {p.h + p.dh * (s + u), p.v + p.dv * (s + u)};
}

// Where the zero-choice mark goes: past the last choice port along the choice side, by half (Sink,
// or a Source facing up or down) or a third (a Source facing right or left) of the way to the
// block's bottom (right- and left-facing) or right edge (up- and down-facing).
IconPort zeroChoicePort(const krrect& r, int orientation, const IconPort& last, bool sink)
{
    const bool vertical = orientation == 0 || orientation == 2; // ports along a vertical edge
    const double fraction = sink || !vertical ? 0.5 : 1.0 / 3.0;
    IconPort p = last;
    if (vertical) {
        // With the last port at v 30 and the bottom at 40, a source gives 30 + 3 = 33 and a sink
        // 30 + 5 = 35; the added part is cut toward zero.
        p.v = last.v + static_cast<int>((r.bottom - last.v) * fraction);
    } else {
        p.h = last.h + static_cast<int>((r.right - last.h) * fraction);
    }
    return p;
}

} // namespace

void InlineVariantBlock::drawZeroChoiceMark(WinRec_tag* window, const krrect& rect, const IconPort& last, int s, int u,
                                            int g, const Color_tag* pen, bool sink)
{
    const IconPort p = zeroChoicePort(rect, getGrOrientation(), last, sink);
    const krrect square = iconBox(p, s, u, g);
    // This pen stays set on return, so the caller must restore its own colour.
    blk_SetFGColorPtr(window, pen);
    if (!sink) {
        frameBox(window, square, false);
        // DrawGround belongs to the source class, so the cast is needed here; a block of another
        // class gets the bare square.
        if (auto* source = dynamic_cast<VariantSrcBlock*>(this)) {
            source->DrawGround(window, square);
        }
        return;
    }
    // A terminator: a bar along the outer side over its middle third, arms to one unit inside the
    // inner side, and a line across through the centre.
    const int third = (p.dh == 0 ? square.right - square.left : square.bottom - square.top) / 3;
    // The outer side is the one next to the port, the inner side the opposite one pulled in by one
    // unit; which edge that is follows from the sign of the step.
    const int outer = p.dh != 0 ? (p.dh > 0 ? square.left : square.right) : (p.dv > 0 ? square.top : square.bottom);
    const int inner = p.dh != 0 ? (p.dh > 0 ? square.right - 1 : square.left + 1)
                                : (p.dv > 0 ? square.bottom - 1 : square.top + 1);
    if (p.dh != 0) {
        // For a square 30 units high, third is 10 and the bar runs from 10 below the top to 10
        // above the bottom; a remainder of the division falls to the bar.
        const int a = square.top + third;
        const int b = square.bottom - third;
        iconLine(window, outer, a, outer, b);
        iconLine(window, outer, a, inner, square.top);
        iconLine(window, outer, b, inner, square.bottom);
        iconLine(window, square.left, (square.top + square.bottom) / 2, square.right, (square.top + square.bottom) / 2);
    } else {
        const int a = square.left + third;
        const int b = square.right - third;
        iconLine(window, a, outer, b, outer);
        iconLine(window, a, outer, square.left, inner);
        iconLine(window, b, outer, square.right, inner);
        iconLine(window, (square.left + square.right) / 2, square.top, (square.left + square.right) / 2, square.bottom);
    }
}

void InlineVariantBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // The choice ports are the Source's inputs, the Sink's outputs.
    const bool sink = isSink();
    if (window == nullptr || rect == nullptr) {
        return;
    }
    const Color_tag* fg = getGrForegroundColorPtr();
    const Color_tag* ic = nullptr;
    blk_SetFGColorPtr(window, fg);
    getInactiveColor(fg, getGrBackgroundColorPtr(), ic);
    const int width = guiRectWidth(*rect);
    if (width == 0) {
        return;
    }
    // A rectangle 70 wide and 42 high gives u = 6, the box size, s = 4, the stub between edge and
    // box, and g = 3, half a box. The stub is 2 * u for u up to 2 and 4 above that, so it shrinks
    // with very small icons.
    const int u = static_cast<int>(std::min(width, guiRectHeight(*rect)) / 7.0);
    const int s = (2 * u == 4 || 2 * u < 3) ? 2 * u : 4;
    const int g = u / 2;
    const int orientation = getGrOrientation();
    const int a = mCompiledActiveVariantIndex;
    const int n = sink ? getGrNumOutputPorts() : getGrNumInputPorts();

    // The common port is the sink's input or the source's output, hence the input argument is sink
    // here and !sink for the choices.
    const IconPort common = iconPort(*rect, orientation, sink, 0, 1);
    iconLine(window, common.h, common.v, common.h + common.dh * s, common.v + common.dv * s);
    const krrect commonBox = iconBox(common, s, u, g);
    frameBox(window, commonBox, false);

    std::vector<IconPort> choices;
    std::vector<krrect> boxes;
    for (int i = 0; i < n; ++i) {
        const IconPort p = iconPort(*rect, orientation, !sink, i, n);
        // Without an active choice the ports keep the foreground colour; fading starts only when
        // one is active.
        if (a != -1) {
            blk_SetFGColorPtr(window, i == a ? fg : ic);
        }
        iconLine(window, p.h, p.v, p.h + p.dh * s, p.v + p.dv * s);
        boxes.push_back(iconBox(p, s, u, g));
        frameBox(window, boxes.back(), false);
        choices.push_back(p);
    }
    blk_SetFGColorPtr(window, fg);

    const bool showConditions = isOn(this, PRM_SHOW_CONDITION_ON_BLOCK);
    const bool overridden = InlineVariantBlockPrmDecs::isOverridenVariant(this);
    const auto [ch, cv] = innerEnd(common, s, u);
    // The line from the common port to the active choice appears only when conditions are not
    // written on the block. The range test protects the access to choices, as the index need not
    // fit the present port count.
    if (!showConditions && a >= 0 && a < n) {
        const auto [h, v] = innerEnd(choices[static_cast<std::size_t>(a)], s, u);
        iconLine(window, ch, cv, h, v);
        // Under preprocessor conditions the other choices remain possible, so they are joined too,
        // in the faded colour.
        if (n >= 2 && isOn(this, PRM_GENERATE_PREPROCESSOR_CONDITIONALS) && !overridden) {
            blk_SetFGColorPtr(window, ic);
            for (int i = 0; i < n; ++i) {
                if (i != a) {
                    const auto [ih, iv] = innerEnd(choices[static_cast<std::size_t>(i)], s, u);
                    iconLine(window, ch, cv, ih, iv);
                }
            }
            blk_SetFGColorPtr(window, fg);
        }
    }
    if (showConditions) {
        // With no active choice i == a is false for each port, so the conditions are then written
        // in the faded colour.
        for (int i = 0; i < n; ++i) {
            DrawPortCondition(window, *rect, boxes[static_cast<std::size_t>(i)], i, i == a, sink);
        }
    }
    // n > 0 is needed because the mark is placed relative to the last choice port. The mark gets
    // the full colour exactly when no choice is active.
    if (isOn(this, PRM_ALLOW_ZERO_VARIANT_CONTROLS) && !overridden && n > 0) {
        drawZeroChoiceMark(window, *rect, choices.back(), s, u, g, a == -1 ? fg : ic, sink);
        if (!showConditions && a == -1 && getActiveVariantHighlight()) {
            const IconPort& last = choices.back();
            const IconPort mark = zeroChoicePort(*rect, orientation, last, sink);
            const auto [mh, mv] = innerEnd(mark, s, u);
            iconLine(window, ch, cv, mh, mv);
        }
        blk_SetFGColorPtr(window, fg);
    }
    if (getActiveVariantHighlight()) {
        blk_SetFGColorPtr(window, ic);
        for (int i = 0; i < n; ++i) {
            if (i != a) {
                frameBox(window, boxes[static_cast<std::size_t>(i)], false);
            }
        }
        blk_SetFGColorPtr(window, fg);
        if (a >= 0 && a < n) {
            frameBox(window, boxes[static_cast<std::size_t>(a)], true);
        }
        frameBox(window, commonBox, true);
    }
    blk_SetFGColorPtr(window, fg);
}

// ---- the block's operations --------------------------------------------------------------------------------

std::vector<vnPort*> InlineVariantBlock::busSourcePropWalkThru(const vnPort* port, const vngc::VnBusSourceInfo* info,
                                                               int flag) const
{
    // Turns the port pointer into its index on its own side, searching the inputs first; null or a
    // port of another block gives -1.
    const int portIndex = port == nullptr ? -1 : [&] {
        for (int i = 0; i < getGrNumInputPorts(); ++i) {
            if (getGrInputPort(i) == port) {
                return i;
            }
        }
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            if (getGrOutputPort(o) == port) {
                return o;
            }
        }
        return -1;
    }();
    return VnGrClasses::GetVNContext().busSourceWalkThrough(const_cast<InlineVariantBlock*>(this), portIndex, info,
                                                           flag);
}

void InlineVariantBlock::InitGrSigHierAndBusTypePropInfo()
{
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        setPreCompInputPortBusType(i, 0);
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        setPreCompOutputPortBusType(o, 0);
    }
}

VNExecBlock* InlineVariantBlock::CreateExecutionBlock()
{
    return nullptr;
}

bool InlineVariantBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void InlineVariantBlock::InitOrCheckPreCompileData()
{
    setPreCompDirectFeedthrough(true);
    setPreCompNDSignalCompliant(true);
    setPreCompVectorMode(0);
    setPreCompFlags(getPreCompFlags() | kPreCompFlag);
    // -1 and DYN_DIMS leave an attribute open on each port, so that the forward setters below can
    // fill it in from the signal at the inputs.
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        setPreCompInputPortComplexSignal(i, -1);
        setPreCompInputPortDataType(i, -1);
        setPreCompInputPortDims(i, VnDims::DYN_DIMS);
        setPreCompInputPortFrameData(i, -1);
        setPreCompInputPortDimensionsMode(i, -1);
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        setPreCompOutputPortComplexSignal(o, -1);
        setPreCompOutputPortDataType(o, -1);
        setPreCompOutputPortDims(o, VnDims::DYN_DIMS);
        setPreCompOutputPortFrameData(o, -1);
        setPreCompOutputPortDimensionsMode(o, -1);
    }
}

// Shows the pattern of the forward setters that follow: the value is stored at the port it arrived
// on, and input 0 also passes it to the outputs. Values at the other inputs of a source stay where
// they are.
void InlineVariantBlock::setCompInputPortDataTypeFcn(int port, int dataType)
{
    setCompInputPortDataType(port, dataType);
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            setCompOutputPortDataType(o, dataType);
        }
    }
}

void InlineVariantBlock::setCompInputPortSymbolicDimsFcn(int port, int id)
{
    setCompInputPortSymbolicDims(port, id);
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            setCompOutputPortSymbolicDims(o, id);
        }
    }
}

void InlineVariantBlock::setCompInputPortUnitFcn(int port, int unit)
{
    setCompInputPortUnit(port, unit);
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            setCompOutputPortUnit(o, unit);
        }
    }
}

void InlineVariantBlock::setCompInputPortComplexSignalFcn(int port, int complexity)
{
    setCompInputPortComplexSignal(port, complexity);
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            setCompOutputPortComplexSignal(o, complexity);
        }
    }
}

void InlineVariantBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    setCompInputPortDims(port, dims);
    // Dimensions are passed on only when they are known: a set without dimensions or with an
    // unknown width stops at the input. The scan below catches a single unknown extent among two
    // or more.
    if (port != 0 || dims.getNumDims() < 1 || dims.getWidth() == VnDims::DYN_DIMS_VAL) {
        return;
    }
    if (dims.getNumDims() >= 2 &&
        std::find(dims.getDims().begin(), dims.getDims().end(), VnDims::DYN_DIMS_VAL) != dims.getDims().end()) {
        return; // not fully known: it does not reach the outputs
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        setCompOutputPortDims(o, dims);
    }
}

void InlineVariantBlock::setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode)
{
    setCompInputPortDimensionsMode(port, mode);
    // A null mode is handed to the input's setter only, as it has no value to copy to the outputs.
    if (port == 0 && mode != nullptr) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            getCompOutputPortRecordUnchecked(o).dimensionsMode = mode->value.mode;
        }
    }
}

// This and the four setters after it terminate: a value set on an output would mean that the
// connected block pushes back, which the forward-only scheme excludes.
void InlineVariantBlock::setCompOutputPortDataTypeFcn(int, int)
{
    unexpectedBackwardPropagation();
}

void InlineVariantBlock::setCompOutputPortSymbolicDimsFcn(int, int)
{
    unexpectedBackwardPropagation();
}

void InlineVariantBlock::setCompOutputPortUnitFcn(int, int)
{
    unexpectedBackwardPropagation();
}

void InlineVariantBlock::setCompOutputPortComplexSignalFcn(int, int)
{
    unexpectedBackwardPropagation();
}

void InlineVariantBlock::setCompOutputPortDimsFcn(int, const VnDims&)
{
    unexpectedBackwardPropagation();
}

void InlineVariantBlock::setInputPortSigHierInfoFcn(int port, const VnSigHierInfo* info)
{
    VnSigHierPropAPI::CacheCompiledSigHierInfo(getGrInputPort(port), info);
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            VnSigHierPropAPI::CacheCompiledSigHierInfo(getGrOutputPortUnchecked(o), info);
        }
    }
}

void InlineVariantBlock::setInputPortBusTypeFcn(int port, BusType_T busType)
{
    // The record access below does not check its index, so a bad port is turned away first.
    if (port < 0 || port >= getGrNumInputPorts()) {
        return;
    }
    // Keeps the low two bits as the kind, so a bus type value of 6 is stored as 2. The mark is
    // written into the record together with it.
    const int kind = static_cast<int>(busType) & 0x3;
    const auto store = [kind](VNCompPortRecord& record) {
        record.busType = kind;
        record.busTypeMark = 1;
    };
    store(getCompInputPortRecordUnchecked(port));
    if (port == 0) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            store(getCompOutputPortRecordUnchecked(o));
        }
    }
}

void InlineVariantBlock::initBlockBusTypeFcn(BusTypeRelationDataBase* database)
{
    const vnPort* in = getGrInputPort(0);
    if (database == nullptr || in == nullptr) {
        return;
    }
    // Input 0 stands for the whole block. For a bus, each output is entered and then declared
    // equivalent to that input; otherwise the inputs and outputs are registered as non-bus
    // signals.
    const VnSigHierInfo* hierarchy = VnSigHierPropAPI::GetCompiledSigHierInfo(in);
    if (hierarchy != nullptr && hierarchy->isBusSignal()) {
        for (int o = 0; o < getGrNumOutputPorts(); ++o) {
            const vnPort* out = getGrOutputPortUnchecked(o);
            database->initializePortTransition(out, false);
            database->addEquivalentRelationship(in, out);
        }
        return;
    }
    for (int i = 0; i < getGrNumInputPorts(); ++i) {
        database->initializePortAsNonBusSignal(getGrInputPortUnchecked(i));
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        database->initializePortAsNonBusSignal(getGrOutputPortUnchecked(o));
    }
}

const VnBlockCapabilities* InlineVariantBlock::getCapabilities() const
{
    VnBlockCapabilities* caps = const_cast<InlineVariantBlock*>(this)->AllocCapabilities(kCapabilitySet);
    caps->add(13, 1, nullptr);
    return caps;
}

// ---- propagation -------------------------------------------------------------------------------------------

void InlineVariantBlock::SetCompInputPortTypePropInfo(VNBlock*, int port, vnTypeInfo* list,
                                                      vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                      vn_propagation::PropMgr::BlocksQ* queue,
                                                      vn_propagation::PropMgr& run)
{
    using TypesProp = vn_propagation::PropMgr::TypesProp;
    // A single known entry is final and becomes the compiled type of the port. The forwarding
    // below happens whether or not the list is that short.
    if (vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr) {
        TypesProp::SetCompInputPortTypeValue(this, port, list->value, queue, run, false);
    }
    if (port != 0 || getGrNumInputPorts() == 0) {
        return;
    }
    // Without a list in the call, the one recorded at input 0 is used; if that is missing too,
    // there is nothing to forward.
    const vnTypeInfo* source = list != nullptr ? list : getCompInputPortRecordUnchecked(0).typeInfo;
    if (source == nullptr) {
        return;
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        // Each output's own list is updated from the source and then handed on with the queue, so
        // the change travels further. An output without a list is passed over.
        vnTypeInfo* target = getCompOutputPortRecordUnchecked(o).typeInfo;
        if (target == nullptr) {
            continue;
        }
        vnTypeInfo::Update(source, target, run, nullptr);
        TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(this, o, target, queue);
    }
}

void InlineVariantBlock::SetCompOutputPortTypePropInfo(VNBlock*, int, vnTypeInfo*,
                                                       vn_propagation::PropMgr::TypesProp::vnPropSignal,
                                                       vn_propagation::PropMgr::BlocksQ*, vn_propagation::PropMgr&)
{
    unexpectedBackwardPropagation();
}

// ---- the shared parameter list -------------------------------------------------------------------------------

namespace {

using OnOffDesc = VNBooleanPrmDesc<VNBlock, VNBlock>;
using ArrayDesc = VNDxArrayPrmDesc<VNBlock>;

// AllowZeroVariantControls: a set that changes nothing writes nothing.
class AllowZeroVariantControlPrm : public OnOffDesc {
public:
    using OnOffDesc::OnOffDesc;
    ~AllowZeroVariantControlPrm() override = default;

    bool getBooleanValue(VNSVKRObjectBase* object, int index, bool) const override
    {
        const auto* block = dynamic_cast<const VNBlock*>(object);
        return block != nullptr && block->getGrParamIntValue(index) == 1;
    }

    vnsvDiagnosticImpl* setBooleanValue(VNSVKRObjectBase* object, int index, bool value, bool flag) const override
    {
        if (getBooleanValue(object, index, flag) == value) {
            return nullptr;
        }
        return OnOffDesc::setBooleanValue(object, index, value, flag);
    }
};

template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

template <class Desc>
std::shared_ptr<VNPrmDesc> onOff(const char* name, const char* alias, const vnsvStringOrID& p, VNPrmAttribs attribs)
{
    auto desc = std::make_shared<Desc>(name, alias, 0, nullptr, p, attribs, nullptr, nullptr,
                                       PARAM_CATEGORY_BLOCK_DIALOG);
    desc->setPrmDescBridge(getBlockPrmDescBridge(), false);
    // The bridge gets a plain pointer, so the returned shared pointer must be kept; the list
    // stores it in mDescs for its lifetime.
    getBlockPrmDescBridge()->attachPrmDesc(desc.get());
    return desc;
}

} // namespace

InlineVariantBlockPrmDecs* InlineVariantBlockPrmDecs::InlineVariant_PrmDescs = nullptr;

InlineVariantBlockPrmDecs::InlineVariantBlockPrmDecs()
{
    using B = InlineVariantBlock;
    constexpr ParamCategory category = PARAM_CATEGORY_BLOCK_DIALOG;
    // The block's static callbacks are bound here, so reading or writing VariantControls goes
    // through getVariantControls and setVariantControls, with the checks made there.
    mDescs[0] = std::make_shared<ArrayDesc>(
        "VariantControls", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::VariantSourceCondition>(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x80000000, 0x100000000, 0x200000000, 0), nullptr, nullptr,
        category, ArrayDesc::Setter(&B::setVariantControls), ArrayDesc::Getter(&B::getVariantControls));
    mDescs[1] = std::make_shared<VNStringPrmDesc>(
        "OverrideUsingVariant", nullptr, 0, nullptr, prompt<Vantric::dialog::ModelRefOverrideVariantCombo>(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x100000000, 0x200000000, 0x1000000000, 0), nullptr, nullptr, category,
        VNStringPrmDesc::Setter(&B::setOverrideUsingVariantUnicode),
        VNStringPrmDesc::Getter(&B::getOverrideUsingVariantUnicode));
    mDescs[2] = onOff<OnOffDesc>(
        "GeneratePreprocessorConditionals", nullptr, prompt<Vantric::dialog::GenPreprocessorConditionals>(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x200000, 0x4000000, 0x100000000, 0x200000000, 0));
    mDescs[3] = onOff<OnOffDesc>("ShowConditionOnBlock", nullptr, prompt<Vantric::dialog::InlineVariantBlockIconOption>(),
                                 VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0));
    mDescs[4] = onOff<AllowZeroVariantControlPrm>(
        "AllowZeroVariantControls", "AllowZeroVariantControl", prompt<Vantric::dialog::InlineVariantAllowZeroCondition>(),
        VNPrmAttribs::create(0x1, 0x4, 0x10, 0x4000000, 0x100000000, 0x200000000, 0));
    // The two compiled parameters report what the active index says; they take an UndefinedSetter
    // because their value is derived and not stored.
    const VNPrmAttribs compiled = VNPrmAttribs::create(0x2, 0x10, 0x40, 0x80000000, 0x100000000, 0);
    mDescs[5] = std::make_shared<VNStringPrmDesc>(
        "CompiledActiveVariantControl", nullptr, 0, nullptr, vnsvStringOrID(), compiled, nullptr, nullptr, category,
        prmdesc::UndefinedSetter<VNBlock, const std::u16string&>(),
        VNStringPrmDesc::Getter(&B::getCompiledActiveVariantControlUnicode));
    mDescs[6] = std::make_shared<VNStringPrmDesc>(
        "CompiledActiveVariantPort", nullptr, 0, nullptr, vnsvStringOrID(), compiled, nullptr, nullptr, category,
        prmdesc::UndefinedSetter<VNBlock, const std::u16string&>(),
        VNStringPrmDesc::Getter(&B::getCompiledActiveVariantPortUnicode));
    // Descriptors are added in array order, which fixes their order in the list. The list gets
    // plain pointers while mDescs owns them.
    for (const std::shared_ptr<VNPrmDesc>& desc : mDescs) {
        addPrmDesc(desc.get());
    }
}

InlineVariantBlockPrmDecs::InlineVariantBlockPrmDecs(int) : InlineVariantBlockPrmDecs() {}

InlineVariantBlockPrmDecs::~InlineVariantBlockPrmDecs() = default;

InlineVariantBlockPrmDecs* InlineVariantBlockPrmDecs::getInstance()
{
    if (InlineVariant_PrmDescs == nullptr) {
        InlineVariant_PrmDescs = new InlineVariantBlockPrmDecs(); // kept for the process
    }
    return InlineVariant_PrmDescs;
}

bool InlineVariantBlockPrmDecs::isOverridenVariant(const VNBlock* block)
{
    // An override exists as soon as the stored text is not empty. It is not compared with the
    // conditions here, and a model being loaded may have stored a name that matches none of them.
    return block != nullptr && !storedText(block, InlineVariantBlock::PRM_OVERRIDE_USING_VARIANT).empty();
}

bool InlineVariantBlockPrmDecs::isAZVCOn(const VNBlock* block)
{
    return block != nullptr && isOn(block, InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS);
}

std::string InlineVariantBlockPrmDecs::getCompiledActiveVariantControl(const VNBlock* block)
{
    const InlineVariantBlock* variant = asVariant(block);
    return variant == nullptr ? std::string() : variant->getCompiledActiveVariantControl();
}

std::string InlineVariantBlockPrmDecs::getCompiledActiveVariantPort(const VNBlock* block)
{
    const InlineVariantBlock* variant = asVariant(block);
    const int k = variant == nullptr ? -1 : variant->getCompiledActiveVariantIndex();
    // Port numbers in the text start at 1, so index 0 gives "1"; no active choice and a block of
    // another type both give "-1".
    return k == -1 ? std::string("-1") : std::to_string(k + 1);
}

void InlineVariantBlockPrmDecs::setDefaultGrPrmValues(VNBlock* block)
{
    if (InlineVariantBlock* variant = asVariant(block)) {
        variant->setDefaultBlockParameters();
    }
}

void InlineVariantBlockPrmDecs::setStaticDialogInfo(VNBlock* block)
{
    const InlineVariantBlock* variant = asVariant(block);
    if (variant == nullptr) {
        return;
    }
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setPrmDescList(dialog, this);
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, variant->getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, variant->getHelpKey());
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, getPrmDescs(), getNumPrmDescs());
}

void InlineVariantBlockPrmDecs::regBlockDialog(VNBlock* block)
{
    setStaticDialogInfo(block);
    setDefaultGrPrmValues(block);
}

VN_FILE_STATICS();
