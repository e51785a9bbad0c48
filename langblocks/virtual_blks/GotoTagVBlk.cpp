/*
 * Holds a scoped tag at a place in the model and answers which such block a graph sees for a given
 * tag. The stored parameter text is what the search compares and the icon shows, while the
 * parameter check puts a stripped and validated copy into a record. That record, which also holds
 * the visibility source, exists only in clones, so its accessors fall back to empty text or null
 * on a default block. Drawing has two exclusive paths: direct window calls, or an icon key plus an
 * equation text.
 */
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"

#include "langblocks/virtual_blks/GotoFromTag.hpp"
#include "langblocks/virtual_blks/GotoTagVBlkPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>
#include <limits>

namespace {

constexpr int kCapabilitySet = 4;
constexpr std::uint32_t kKindFlag = 0x4000;

// The icon comes from the equation resource instead of the classic drawing.
bool equationIconMode()
{
    // Draw stops when this holds, and the icon key and the icon data are given only when it holds,
    // so the two ways of showing the block do not mix.
    return VNFEAT_MathGraphicsInBlockIcons->value() != 0 && VNFEAT_VNBlockIconSVG->value() > 0;
}

bool isWhite(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

} // namespace

GotoTagVBlk::GotoTagVBlk(VnBlockContext* context) : VNBlock(GOTOTAGVISIBILITY_BLOCK, context) {}

// A clone gets a fresh, empty record: the checked tag and the visibility source are not carried
// over and have to be set again by a parameter check and sSetGotoTagVisibilitySrc.
GotoTagVBlk::GotoTagVBlk(const GotoTagVBlk* other) : VNBlock(*other), mRecord(std::make_unique<Record>()) {}

GotoTagVBlk::~GotoTagVBlk() = default;

VNBlock* GotoTagVBlk::CreateCoreDefaultGotoTagVBlock(VnBlockContext* context)
{
    static const std::u16string name(u"GotoTagVisibility");
    std::unique_ptr<GotoTagVBlk> block(new GotoTagVBlk(context));
    block->setGrName(name);
    block->setGrNumInputPorts(0);
    block->setGrNumOutputPorts(0);
    block->setBlockFlag(BLK_FLAG_VIRTUAL, true);
    GotoTagVBlkPrmDescs::regBlockDialog(block.get());
    block->setGrFlagWord(block->getGrFlagWord() | kKindFlag);
    return block.release();
}

VNBlock* GotoTagVBlk::Clone() const
{
    return new GotoTagVBlk(this);
}

// Null both for a block of another type and for a default block without a record; the record
// accessors below rely on that instead of testing the type themselves.
GotoTagVBlk::Record* GotoTagVBlk::recordOf(const VNBlock* block)
{
    const auto* visibility = dynamic_cast<const GotoTagVBlk*>(block);
    return visibility == nullptr ? nullptr : visibility->mRecord.get();
}

VNBlock* GotoTagVBlk::sFindNearestGotoTagBlock(const vnGraph* graph, const char* tag)
{
    const char* wanted = tag == nullptr ? "" : tag;
    // Climbs one graph at a time, so an inner block hides an outer one with the same tag. The
    // comparison uses the raw stored text: " A" does not match "A".
    while (graph != nullptr) {
        for (VNBlock* b : graph->getBlocks()) {
            if (b->getBlockType() == GOTOTAGVISIBILITY_BLOCK &&
                std::strcmp(sGetGotoTagVisibilityBlockTagNameParameter(b), wanted) == 0) {
                return b;
            }
        }
        // Only a subsystem's graph has a level above it.
        const VNBlock* owner = graph->GraphGetType() == 1 ? graph->GraphGetOwner() : nullptr;
        graph = owner == nullptr ? nullptr : owner->getGraph();
    }
    return nullptr;
}

const char* GotoTagVBlk::sGetGotoTagVisibilityBlockTagNameParameter(const VNBlock* block)
{
    const char* stored = block == nullptr ? nullptr : block->getGrParamValue(0, false);
    return stored == nullptr ? "" : stored;
}

const char* GotoTagVBlk::sGetGotoTagVisibilityBlockTagName(const VNBlock* block)
{
    const Record* record = recordOf(block);
    return record == nullptr ? "" : record->tagName;
}

VNBlock* GotoTagVBlk::sGetGotoTagVisibilitySrc(const VNBlock* block)
{
    const Record* record = recordOf(block);
    return record == nullptr ? nullptr : record->visibilitySource;
}

void GotoTagVBlk::sSetGotoTagVisibilitySrc(VNBlock* block, VNBlock* source)
{
    if (Record* record = recordOf(block)) {
        record->visibilitySource = source;
    }
}

bool GotoTagVBlk::sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(const VNBlock* block)
{
    if (sGetGotoTagVisibilitySrc(block) != nullptr) {
        return true;
    }
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    if (graph == nullptr) {
        return false;
    }
    for (const VNBlock* b : graph->getBlocks()) {
        if (b->getBlockType() == GOTO_BLOCK) {
            return true;
        }
    }
    return false;
}

VNExecBlock* GotoTagVBlk::CreateExecutionBlock()
{
    return nullptr;
}

bool GotoTagVBlk::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void GotoTagVBlk::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode)
{
    const std::optional<std::string> tag = gotoFromValidTag(getGrParamValue(0, false));
    if (!tag) {
        ThrowException(gotoFromInvalidTagDiagnostic(this));
    }
    // On a default block the tag is only validated, as there is no record to keep it.
    if (mRecord != nullptr) {
        // Bounded: a valid tag has at most 63 characters and the field keeps its terminator.
        const std::size_t n = std::min(tag->size(), sizeof mRecord->tagName - 1);
        std::memcpy(mRecord->tagName, tag->data(), n);
        mRecord->tagName[n] = '\0';
    }
}

void GotoTagVBlk::InitOrCheckPreCompileData()
{
    const double inf = std::numeric_limits<double>::infinity();
    setPreCompBlockRateSpec(inf, inf, 6);
}

const VnBlockCapabilities* GotoTagVBlk::getCapabilities() const
{
    return const_cast<GotoTagVBlk*>(this)->AllocCapabilities(kCapabilitySet);
}

std::u16string GotoTagVBlk::classicIconText(const std::u16string& storedTag)
{
    std::size_t from = 0;
    while (from < storedTag.size() && isWhite(storedTag[from])) {
        ++from;
    }
    // The cut to 63 characters comes before the trailing trim, so a blank just before the cut goes
    // too. For " A " the leading blank is skipped, "A " is taken and the result is "{A}".
    std::u16string text = storedTag.substr(from, static_cast<std::size_t>(GOTO_FROM_TAG_MAX_LENGTH));
    while (!text.empty() && isWhite(text.back())) {
        text.pop_back();
    }
    return u"{" + text + u"}";
}

void GotoTagVBlk::Draw(WinRec_tag* window, const krrect* rect)
{
    if (equationIconMode() || window == nullptr || rect == nullptr) {
        return;
    }
    const std::u16string text = classicIconText(getGrParamUValue(0, false));
    blk_frame_and_fill_icon(window, rect);
    blk_wm_SetTextAlignment(window, 1, 2);
    blk_wm_MoveTo(window, h_center(rect), v_center(rect));
    blk_wm_DrawString(window, text);
    // Alignment is window state that outlasts this call, so it is set to 0, 3 for whatever is
    // drawn next.
    blk_wm_SetTextAlignment(window, 0, 3);
}

std::string GotoTagVBlk::getBlockIconKey() const
{
    static const std::string key("BlockIcon.GotoTagVisibility");
    static bool registered = false;
    if (!equationIconMode()) {
        return {};
    }
    // Registration waits until the builder is active; the key is returned even before that.
    if (!registered && VNBlockIcon::MathGraphics::ResourceBuilder::isActive()) {
        registered = true; // once per process, even when the registration fails
        VNBlockIcon::registerBlockIconFromResource(key, VNBlockIcon::MathGraphics::defaultIconResource(u""));
    }
    return key;
}

void GotoTagVBlk::PrepareIconData(VNBlockIcon::IconData* data)
{
    if (data == nullptr || !equationIconMode()) {
        return;
    }
    // The tag goes in as stored, within braces, without the stripping and cutting that
    // classicIconText does.
    data->parameters.setMember(VNBlockIcon::MathGraphics::defaultEquationParamName(),
                               u"<mtext>{" + getGrParamUValue(0, false) + u"}</mtext>");
}

VN_FILE_STATICS();
