// The Reference block's parameter list, its SourceBlock setter, the link-data queries of any linked
// block, the product look-up and the model-file writer of link parameters.

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnConfigManager.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

// One attribute set shared by the four parameter descriptors below. The first three arguments are
// single-bit masks (bits 32, 33 and 0). The 64-bit type matters: shifting a 32-bit int by 32 or 33
// places would be undefined.
constexpr VNPrmAttribs kAttribs =
    VNPrmAttribs::create(std::uint64_t{1} << 32, std::uint64_t{1} << 33, std::uint64_t{1} << 0, 0);

// Builds a text holder from a message class picked at compile time, so a descriptor gets a message
// object and not a fixed string.
template <class Prompt>
vnsvStringOrID prompt()
{
    return vnsvStringOrID(std::make_shared<Prompt>());
}

// "?": looked up, no product known. Never written to the model file.
const vnsvString& unknownCode()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised. Callers compare by value and must treat this code as "no product", not as a
    // real base code.
    static const vnsvString code(u"?");
    return code;
}

bool isReference(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == REFERENCE_BLOCK;
}

// A diagram without load/save data counts as not loading, so the setter below then behaves as for
// an interactive change.
bool diagramIsLoading(const VNBlock* block)
{
    const vnBlockDiagramLoadSave* loadSave =
        vnBlockDiagramLoadSave::get(VNRootBlockPlatformInfo::getGrBlockDiagram(block));
    return loadSave != nullptr && loadSave->isLoading();
}

// The interpreter's answers by library: (product name, product base code), empty answers included.
using ProductCache = std::unordered_map<vnsvString, std::pair<vnsvString, vnsvString>>;

ProductCache& productCache()
{
    // Created once, on the first call, and shared by every block of the process. No code here
    // removes an entry, so a library's answer stays in use once it is stored.
    static ProductCache cache = [] {
        ProductCache c;
        c.max_load_factor(1.0F);
        return c;
    }();
    return cache;
}

// Calls "vnprivate" with the command and its argument; the outputs as texts. A diagnostic of the
// call is thrown, and nothing is answered then.
std::vector<std::u16string> callVnPrivate(const char* command, const std::u16string& argument, int outputs)
{
    // The input arrays belong to this function and are destroyed right after the call, before its
    // outcome is looked at.
    dxArray* inputs[2] = {dxCreateString(command), dxCreateString_UTF16(argument)};
    std::vector<dxArray*> results(static_cast<std::size_t>(outputs), nullptr);
    vnsvDiagnosticImpl* d = vnsvFEVAL_NoThrow(outputs, results.data(), 2, inputs, "vnprivate");
    dxDestroyArray(inputs[0]);
    dxDestroyArray(inputs[1]);
    std::vector<std::u16string> texts;
    for (dxArray* r : results) {
        // One text is added per requested output, and a missing output becomes an empty text. The
        // result thus has exactly as many entries as asked for, which lets callers index [0] or
        // [1] without a size check.
        texts.push_back(r == nullptr ? std::u16string() : dxArrayToUString(r));
        if (r != nullptr) {
            dxDestroyArray(r);
        }
    }
    // Thrown only after all inputs and outputs have been destroyed; throwing earlier would leak
    // the result arrays.
    if (d != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(d);
    }
    return texts;
}

// Writes to the place getSourceProductName reads from: the parameter for a Reference block, the
// link record for other blocks. If no link record is handed back, nothing is stored. Keep the two
// functions in step.
void storeProductName(VNBlock* block, const vnsvString& name)
{
    if (isReference(block)) {
        block->setGrParamValue(ReferenceBlock::PRM_SOURCE_PRODUCT_NAME, name.ustring());
    } else if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->productName = name.ustring();
    }
}

// Counterpart of getSourceProductBaseCode, with the same split between parameter and link record.
// The code may be the "?" mark, which is kept on the block but filtered out when writing.
void storeProductBaseCode(VNBlock* block, const vnsvString& code)
{
    if (isReference(block)) {
        block->setGrParamValue(ReferenceBlock::PRM_SOURCE_PRODUCT_BASE_CODE, code.ustring());
    } else if (LinkInfo* info = getBlockLinkInfo(block, true)) {
        info->productBaseCode = code.ustring();
    }
}

} // namespace

// ---- the parameter list ------------------------------------------------------------------------

ReferenceBlock::ReferenceBlockPrmDescList* ReferenceBlock::ReferenceBlockPrmDescList::mpReferenceBlockPrmDescList =
    nullptr;

ReferenceBlock::ReferenceBlockPrmDescList::SourceBlockPrmDesc::~SourceBlockPrmDesc() = default;

ReferenceBlock::ReferenceBlockPrmDescList::ReferenceBlockPrmDescList()
{
    // SourceBlock alone gets its own descriptor class, because setting it must also drop cached
    // library data and refresh the link. The other three are plain string parameters.
    mSourceBlock = std::make_shared<SourceBlockPrmDesc>("SourceBlock", nullptr, 0, nullptr,
                                                        prompt<Vantric::blkprm_prompts::ReferenceSourceBlock>(),
                                                        kAttribs, "", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    mSourceType = std::make_shared<VNStringPrmDesc>("SourceType", nullptr, 0, nullptr,
                                                    prompt<Vantric::blkprm_prompts::ReferenceSourceType>(), kAttribs,
                                                    "", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    mSourceProductBaseCode = std::make_shared<VNStringPrmDesc>(
        "SourceProductBaseCode", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::ReferenceSourceProductCode>(),
        kAttribs, "", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    mSourceProductName = std::make_shared<VNStringPrmDesc>(
        "SourceProductName", nullptr, 0, nullptr, prompt<Vantric::blkprm_prompts::ReferenceSourceProductName>(),
        kAttribs, "", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
    // The list receives raw pointers, while the shared pointers in the members keep the
    // descriptors alive. A descriptor must therefore stay in its member for as long as the list is
    // in use.
    for (const auto* desc : {&mSourceBlock, &mSourceType, &mSourceProductBaseCode, &mSourceProductName}) {
        addPrmDesc(desc->get());
    }
}

ReferenceBlock::ReferenceBlockPrmDescList::~ReferenceBlockPrmDescList()
{
    // Released in the reverse order of their creation.
    mSourceProductName.reset();
    mSourceProductBaseCode.reset();
    mSourceType.reset();
    mSourceBlock.reset();
}

ReferenceBlock::ReferenceBlockPrmDescList* ReferenceBlock::ReferenceBlockPrmDescList::getInstance()
{
    if (mpReferenceBlockPrmDescList == nullptr) {
        mpReferenceBlockPrmDescList = new ReferenceBlockPrmDescList(); // kept for the process
    }
    return mpReferenceBlockPrmDescList;
}

vnsvStringOrID ReferenceBlock::ReferenceBlockPrmDescList::getBlockDescription()
{
    return vnsvStringOrID(std::make_shared<Vantric::dialog::VN_DSCPT_REFBLOCK>());
}

// The dialog data of every Reference block points to the descriptors of the one shared list, so a
// change to a descriptor shows in all of them.
void ReferenceBlock::ReferenceBlockPrmDescList::setStaticDialogInfo(ReferenceBlock* block)
{
    ReferenceBlockPrmDescList* list = getInstance();
    vnDialogInfo* dialog = block->getDialogInfo();
    BlockUtilities::DialogInfoUtilities::setBlockDescription(dialog, getBlockDescription());
    BlockUtilities::DialogInfoUtilities::setHelpKey(dialog, "Source");
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(dialog, list->getPrmDescs(), list->getNumPrmDescs());
}

void ReferenceBlock::ReferenceBlockPrmDescList::setDefaultGrPrmValues(ReferenceBlock* block)
{
    for (const int index : {PRM_SOURCE_BLOCK, PRM_SOURCE_TYPE, PRM_SOURCE_PRODUCT_NAME, PRM_SOURCE_PRODUCT_BASE_CODE}) {
        block->setGrParamValue(index, std::u16string());
    }
}

// The descriptors are attached first, because the default values are then set by parameter index.
void ReferenceBlock::ReferenceBlockPrmDescList::regBlockDialog(ReferenceBlock* block)
{
    setStaticDialogInfo(block);
    setDefaultGrPrmValues(block);
}

vnsvDiagnosticImpl* ReferenceBlock::ReferenceBlockPrmDescList::SourceBlockPrmDesc::setUStringValue(
    VNSVKRObjectBase* object, int index, const std::u16string& value, bool flag) const
{
    // The value is stored first; the steps below depend on whether that succeeded and on the block
    // already carrying the new reference.
    vnsvDiagnosticImpl* result = VNStringPrmDesc::setUStringValue(object, index, value, flag);
    auto* block = dynamic_cast<VNBlock*>(object);
    if (block == nullptr) {
        return result;
    }
    const bool loading = diagramIsLoading(block);
    // Library info, message and tooltip describe the old source, so a successful change makes them
    // stale. They are kept when the set failed, and during loading.
    if (result == nullptr && !loading) {
        if (auto* ref = dynamic_cast<ReferenceBlock*>(block)) {
            ref->mSourceLibraryInfo.clear();
            ref->mMessage = vnsvString();
            ref->mTooltip = vnsvString();
        } else if (LinkInfo* info = getBlockLinkInfo(block, false)) {
            info->libraryInfo.clear();
        }
    }
    // Without an open dialog the link is refreshed at once. While a diagram loads, no refresh is
    // started from here.
    if (!loading && !block->getGrHasDialog()) {
        // The update may replace the block: from here on only the block it hands back is valid,
        // and nothing below reads the old one.
        VNBlock* current = block;
        vnsvDiagnosticImpl* d = UpdateReferenceStrict(current, false, true);
        // The update's items are joined to those of the set, so the caller gets one diagnostic.
        // The comparison with result keeps a diagnostic from being joined to itself or discarded
        // while it is still to be returned.
        if (d != nullptr && d != result && vnsvGetNumItemsInDiagnostic(d) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(result, d, false);
        } else if (d != result) {
            vnsvDiscardDiagnostic(d);
        }
        return result;
    }
    // Reached while loading or with a dialog present; only the dialog case changes anything,
    // turning a highlight of 1 back to 0 on the block and its ancestors.
    if (block->getGrHasDialog() && block->getGrHilite() == 1) {
        VNRootBlockPlatformInfo::setGrHiliteAncestors(block, 0, true);
    }
    return result;
}

// ---- link data of any block --------------------------------------------------------------------

std::u16string ReferenceBlock::getReferenceString(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    // The order of the tests is the rule: a configurable subsystem instance answers with its
    // template block even if it also carries the library mark tested next.
    if (block->getBlockType() == SUBSYSTEM_BLOCK && SubsystemBlock::IsConfigurableSubsystemInstance(block)) {
        const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
        return subsystem == nullptr ? std::u16string() : fl::i18n::to_ustring(subsystem->getTemplateBlock());
    }
    if (block->getGrLibraryBlockMark()) {
        const LinkInfo* info = getBlockLinkInfo(block);
        // The text in the link record wins; the block's own reference is the fallback when there
        // is no record or its text is empty.
        if (info != nullptr && !info->referenceText.empty()) {
            return info->referenceText;
        }
        return block->getGrReferenceBlock();
    }
    if (isReference(block)) {
        return block->getGrParamUValue(PRM_SOURCE_BLOCK, false);
    }
    return block->getGrReferenceBlock();
}

// Gives an empty text when there is no link record, so "not known yet" and "no record" look the
// same to callers. The answer can also be the "?" mark.
vnsvString ReferenceBlock::getSourceProductBaseCode(const VNBlock* block)
{
    if (isReference(block)) {
        return vnsvString(block->getGrParamUValue(PRM_SOURCE_PRODUCT_BASE_CODE, false));
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? vnsvString() : vnsvString(info->productBaseCode);
}

vnsvString ReferenceBlock::getSourceProductName(const VNBlock* block)
{
    if (isReference(block)) {
        return vnsvString(block->getGrParamUValue(PRM_SOURCE_PRODUCT_NAME, false));
    }
    const LinkInfo* info = getBlockLinkInfo(block);
    return info == nullptr ? vnsvString() : vnsvString(info->productName);
}

// Fills in product name and base code on the block itself. A known code ends the work, apart from
// an optional refresh of the name; a known name without a code ends it too. Otherwise the
// library's name is looked up in the cache, then through the interpreter. A diagnostic from the
// interpreter leaves as an exception, before anything is stored.
void ReferenceBlock::findProductNameAndBaseCode(VNBlock* block, bool lookUpNameForKnownCode)
{
    if (block == nullptr) {
        return;
    }
    vnsvString code = getSourceProductBaseCode(block);
    if (!code.empty()) {
        if (!lookUpNameForKnownCode) {
            return;
        }
        // The "?" mark is no product code, so it is not sent to the interpreter. An empty answer
        // leaves the stored name as it was.
        if (code != unknownCode() && vnsvIsDravexAvailable()) {
            const vnsvString name(callVnPrivate("get_product_name", code.ustring(), 1)[0]);
            if (!name.empty()) {
                storeProductName(block, name);
            }
        }
        return;
    }
    if (!getSourceProductName(block).empty()) {
        return;
    }
    // The cache key is the library, not the block, so many blocks linked into one library cost a
    // single interpreter call.
    const vnsvString library(vnu::BlockPathUtil::getModelFromPath(getReferenceString(block)));
    vnsvString name;
    ProductCache& cache = productCache();
    if (const auto hit = cache.find(library); hit != cache.end()) {
        name = hit->second.first;
        code = hit->second.second;
    } else if (vnsvIsDravexAvailable() && svJavaUseJVM()) {
        const std::vector<std::u16string> answer = callVnPrivate("identify_library", library.ustring(), 2);
        name = vnsvString(answer[0]);
        code = vnsvString(answer[1]);
        // Only a completed call is cached; if it throws, the next block of that library asks
        // again. The raw answer is kept, even an empty one.
        cache.emplace(library, std::make_pair(name, code));
    }
    // No name means no known product, whatever the code was. Example: a cached answer of two empty
    // texts gives name "" and code "?". With the mark stored, the next call sees a non-empty code
    // and returns early instead of asking again.
    if (name.empty() && code != unknownCode()) {
        code = unknownCode();
    }
    storeProductName(block, name);
    storeProductBaseCode(block, code);
}

// Writes the link fields of one block. Saving can change the block, since the product look-up
// stores what it finds.
void ReferenceBlock::writeParameters(VNBlock* block, vns::writer::blockDiagram* writer, const std::u16string& reference)
{
    if (block == nullptr || writer == nullptr) {
        return;
    }
    // A block with the library mark gets only its reference here, without type or product fields;
    // library info and InstantiateOnLoad below apply to both kinds.
    if (block->getGrLibraryBlockMark()) {
        writer->wrStringParam("LibraryBlock", reference);
    } else {
        writer->wrStringParam("SourceBlock", reference);
        const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
        bool lookUpNameForKnownCode = false;
        if (diagram != nullptr) {
            const vnu::VantricVersion fileVersion = vnConfigManager::getVantricVersionSpecifiedInFile(diagram);
            const vnBlockDiagramLoadSave* loadSave = vnBlockDiagramLoadSave::get(diagram);
            // A known code has its name looked up again only if the file's version is unset
            // (negative major) or older than the running one, and the keep-fields flag is not set.
            // A file of the current version keeps the stored name.
            lookUpNameForKnownCode = (fileVersion.major < 0 || fileVersion < vnu::VantricVersion::getCurrent()) &&
                                     (loadSave == nullptr ||
                                      (loadSave->flags2 & vnBlockDiagramLoadSave::FLAG2_KEEP_PRODUCT_FIELDS) == 0);
        }
        try {
            findProductNameAndBaseCode(block, lookUpNameForKnownCode);
        } catch (const fl::except::IException& e) {
            // A product the interpreter could not name must not cost the file its link: what is
            // known is written, and the failure is reported.
            vnsvReportAsWarning(vnsvCreateDiagnosticFromIException(e, true));
        }
        std::u16string sourceType;
        vnsvString productName;
        vnsvString productCode;
        // The type comes from the parameter of a Reference block, else from the mask, else from
        // the block type's name. It is written even when empty, unlike the product fields.
        if (isReference(block)) {
            sourceType = block->getGrParamUValue(PRM_SOURCE_TYPE, false);
        } else if (const VNMaskInterface* mask = block->getGrMask()) {
            sourceType = mask->getMaskType();
        } else {
            sourceType = block->getBlockTypeName().ustring();
        }
        // Read back after the look-up, so that values it has just stored reach the file.
        productName = getSourceProductName(block);
        productCode = getSourceProductBaseCode(block);
        writer->wrStringParam("SourceType", sourceType);
        if (!productName.empty()) {
            writer->wrStringParam("SourceProductName", productName.ustring());
        }
        // With name "" and code "?", neither product field is written, so a later load does not
        // mistake the mark for a product.
        if (!productCode.empty() && productCode != unknownCode()) {
            writer->wrStringParam("SourceProductBaseCode", productCode.ustring());
        }
    }
    const std::u16string& info = getSourceLibraryInfo(block, -1);
    if (!info.empty()) {
        writer->wrStringParam("SourceLibraryInfo", info);
    }
    // Written only when set; a missing entry stands for off.
    if (block->getGrInstantiateOnLoad()) {
        writer->wrUnquotedParam("InstantiateOnLoad", vns::writer::BoolToString(true, vns::writer::BoolStyle::OnOff));
    }
}

VN_FILE_STATICS();
