/*
 * Implements the everyday block behaviour of a library link: creating, copying and drawing it,
 * placing its ports, and reading or setting its library texts. The factory names and marks the
 * block, registers its dialog and installs the port methods before the caller gets it. The library
 * info lives in the block's own field for a Reference block and in the link record for other
 * blocks, and the getter and setter choose between the two by the same cast. One flag, shared by
 * the whole process, tells other code that an I/O block is being copied from a library.
 */
#include "langblocks/virtual_blks/ReferenceBlock.hpp"

#include "langblocks/portutil/PositionControlPorts.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <atomic>

namespace {

// Atomic, so threads may read and set it without a data race. It is a plain switch and not a
// counter: with nested users, the first one to turn it off turns it off for all.
std::atomic<bool> gCopyingIOBlockFromLibrary{false};

} // namespace

// ---- construction ------------------------------------------------------------------------------

ReferenceBlock::ReferenceBlock(InternalBlockTypeEnum type, VnBlockContext* context) : VNBlock(type, context) {}

// The source must not be null, as it is dereferenced at once. Its library info is read through the
// static getter, so a source that is an ordinary linked block supplies the text from its link
// record.
ReferenceBlock::ReferenceBlock(const VNBlock* source)
    : VNBlock(*source), mSourceLibraryInfo(getSourceLibraryInfo(source, -1))
{
    if (source->getBlockType() != REFERENCE_BLOCK) {
        // The copy stands for the source's link: it is a Reference block, whatever it was made from.
        setTypeRecord(VNBlockTypeRecord::get(REFERENCE_BLOCK));
    }
}

ReferenceBlock::~ReferenceBlock() = default;

ReferenceBlock* ReferenceBlock::CreateCoreDefaultReferenceBlock(VnBlockContext* context)
{
    static const vnsvString name(u"Reference");
    auto block = std::make_unique<ReferenceBlock>(REFERENCE_BLOCK, context);
    block->setGrName(name.ustring());
    // The marker is added with OR so that flags set during construction survive.
    block->setGrFlagWord(block->getGrFlagWord() | GR_MARKER);
    block->setBlockTypeFlag(TYPE_MARKER, true);
    ReferenceBlockPrmDescList::getInstance();
    ReferenceBlockPrmDescList::regBlockDialog(block.get());
    block->setDAMethods(std::make_shared<ReferenceBlockMethod_ToBeDeprecated>(block.get()));
    // The caller owns the block from here on. Until this line the unique_ptr does, which is what
    // cleans up when a step above throws.
    return block.release();
}

ReferenceBlock* ReferenceBlock::Clone() const
{
    // Uses the constructor that takes a source pointer, not the implicit copy constructor, so
    // label, tooltip and message are not carried over. The caller owns the result.
    return new ReferenceBlock(this);
}

// ---- block operations --------------------------------------------------------------------------

VNExecBlock* ReferenceBlock::CreateExecutionBlock()
{
    return nullptr;
}

void ReferenceBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    // The label is empty on a new or cloned block until setLabel or a failed resolution fills it,
    // so the icon has no text before that.
    blk_label_icon(window, rect, mLabel.ustring());
}

bool ReferenceBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return false;
}

void ReferenceBlock::EvalDlgPrms(int) {}

void ReferenceBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode) {}

void ReferenceBlock::InitOrCheckPreCompileData() {}

const char* ReferenceBlock::getDialogController() const
{
    return "Vantric.UIFSource";
}

void ReferenceBlock::checkCanAddToGraph(bool, const vnGraph*) {}

ReferenceBlock::ReferenceBlockMethod_ToBeDeprecated::~ReferenceBlockMethod_ToBeDeprecated() = default;

void ReferenceBlock::ReferenceBlockMethod_ToBeDeprecated::positionPorts()
{
    positionPorts(mBlock);
}

int ReferenceBlock::ReferenceBlockMethod_ToBeDeprecated::positionPorts(VNBlock* block) const
{
    if (block == nullptr) {
        return 0;
    }
    // Taken before any port is placed, so that setGrLocation at the end undoes whatever the
    // placement steps did to the block's location.
    const krrect geometry = block->getGrLocation();
    PositionControlPorts(block);
    // The default methods of the block library place the ports.
    VNBlockDAMethods_ToBeDeprecated defaults;
    defaults.positionPorts();
    blk_Invalidate(block);
    block->setGrLocation(geometry);
    return 0;
}

// ---- link state --------------------------------------------------------------------------------

const std::u16string& ReferenceBlock::getSourceLibraryInfo(const VNBlock* block, int)
{
    static const std::u16string none;
    // The class of the object decides, not its block type. The returned reference points into the
    // block or its link record, so it follows later changes and must not be kept longer than they
    // live.
    if (const auto* ref = dynamic_cast<const ReferenceBlock*>(block)) {
        return ref->mSourceLibraryInfo;
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? none : info->libraryInfo;
}

int ReferenceBlock::setSourceLibraryInfo(VNBlock* block, const std::u16string& text, int)
{
    if (auto* ref = dynamic_cast<ReferenceBlock*>(block)) {
        ref->mSourceLibraryInfo = text;
    } else if (LinkInfo* info = getBlockLinkInfo(block, false)) {
        info->libraryInfo = text;
    }
    return 0;
}

bool ReferenceBlock::SetRefBlockLibName(VNBlock* block, const char16_t* name)
{
    // A null name counts as an empty one: it clears a SourceBlock that has a value and returns
    // true, but returns false when the parameter is already empty.
    const std::u16string text = name == nullptr ? std::u16string() : std::u16string(name);
    // An equal name must not be written again, because setting SourceBlock has side effects: its
    // descriptor clears what the block knew of the old library and may update the link at once.
    if (block == nullptr || block->getGrParamUValue(PRM_SOURCE_BLOCK, false) == text) {
        return false;
    }
    block->setGrParamValue(PRM_SOURCE_BLOCK, text);
    return true;
}

bool ReferenceBlock::IsCopyingIOBlockFromLibrary() noexcept
{
    return gCopyingIOBlockFromLibrary.load();
}

void ReferenceBlock::setCopyingIOBlockFromLibrary(bool on) noexcept
{
    gCopyingIOBlockFromLibrary.store(on);
}

VN_FILE_STATICS();
