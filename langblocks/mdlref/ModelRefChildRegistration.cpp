/*
 * Registers a referenced model with its parent while the parent is compiled. The child's hierarchy
 * summary is merged into one kept as plugin data on the parent's compiled diagram, so successive
 * children add to the same summary. After that the single-instance flag is set and the child's
 * dictionary sets are recorded on the compiled diagram. Depending on a feature value, the
 * dictionaries of parent and child are then checked against each other. Problems come back as
 * diagnostics, with null meaning none, whereas broken preconditions are thrown as internal errors.
 */
#include "langblocks/mdlref/ModelRefChildRegistration.hpp"

#include "langblocks/mdlref/ModelHierarchyChecks.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticCollection.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvHotlinkArgument.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>

namespace mdlref::details {

std::u16string dictionaryHotlink(const std::string& dictionary)
{
    const std::u16string name = fl::i18n::to_ustring(dictionary);
    const std::optional<std::u16string> argument = vnsvQuoteHotlinkArgument(name);
    // A name that cannot be quoted safely is shown as plain text: a link that runs nothing.
    return argument ? vnsvCreateHotlinkString(u"dravex:openvndd " + *argument, u"", name, u"") : name;
}

std::u16string dictionaryDataHotlink(const std::string& model)
{
    // The message text is fetched on the first call and reused for the life of the process. It
    // also serves as the plain-text result when the model name cannot be quoted.
    static const std::u16string text = vnsvGetMessageFromMessageIDAsUString(
        Vantric::modelReference::MdlRefDictionaryAssociationMismatchBWSLink(), true);
    const std::optional<std::u16string> argument = vnsvQuoteHotlinkArgument(fl::i18n::to_ustring(model));
    return argument ? vnsvCreateHotlinkString(u"dravex:vn", u"'openLinkToDict', " + *argument, text, u"") : text;
}

} // namespace mdlref::details

namespace {

// Being marked noreturn, it lets callers use the pointers they have just tested without a further
// branch.
[[noreturn]] void internalError(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

VNCompBD& compiledParentOf(const vnMdlRefCompTgt& target, const char* operation)
{
    VNRootBD* root = target.getBlockDiagram();
    if (root == nullptr || root->getCompBD() == nullptr) {
        internalError(std::string(operation) + " without a compiled parent diagram");
    }
    return *root->getCompBD();
}

} // namespace

// Returns null on success, and also when the block needs replacement, in which case nothing is
// registered. The steps run in order and the first diagnostic ends them, so a failed merge leaves
// the flag and the dictionary sets untouched.
vnsvDiagnosticImpl* vnMdlRefCompTgt::checkAndRegChildModel(const mdlref::ModelHierarchyChecks& childChecks)
{
    ModelRefBlock* block = getModelRefBlk();
    if (mdlref::ModelRefBlockNeedsReplacement(block)) {
        return nullptr;
    }
    VNRootBD* root = getBlockDiagram();
    // Throws when the root or its compiled diagram is missing, which is why root is dereferenced
    // below without a test of its own.
    VNCompBD& compiled = compiledParentOf(*this, "checkAndRegChildModel");
    // The cast is unchecked, so only a ModelHierarchyChecks may ever be stored under this ID.
    auto* parentChecks = static_cast<mdlref::ModelHierarchyChecks*>(compiled.getPluginData(mdlref::ModelHierarchyChecksID));
    if (parentChecks == nullptr) {
        // The first child registered: the parent's summary starts empty with the parent's name.
        auto made = std::make_shared<mdlref::ModelHierarchyChecks>(fl::i18n::to_string(root->getDisplayName()));
        // The raw pointer has to be taken before the move, because the shared pointer is null
        // afterwards. The plugin data then keeps the summary alive.
        parentChecks = made.get();
        compiled.setPluginData(mdlref::ModelHierarchyChecksID, std::move(made));
    }

    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    // When the engine says this block stands for another one, the hierarchy is merged as reached
    // through that other block.
    const VNBlock* through = block;
    if (const VNBlock* stoodFor = engine.getBlockStoodFor(block)) {
        through = stoodFor;
    }
    // A merge failure arrives as an exception and is turned into a diagnostic here, so the caller
    // sees it in the same form as the other problems.
    try {
        parentChecks->analyzeAndMergeHierarchies(childChecks, through);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }

    const bool single = childChecks.getHasSingleInstanceModel();
    // The engine is asked only if the child hierarchy has a single-instance model and the parent
    // has a nonzero target kind. The flag is set after this, so a rejected block does not change
    // it.
    if (single && root->getModelRefTargetKind() != 0) {
        if (vnsvDiagnosticImpl* diagnostic = engine.checkModelRefBlockWithCode(17, root, block)) {
            return diagnostic;
        }
    }
    setIsSingleInstanceFlag(single);
    populateParentModelDictionarySet(&compiled);
    // The two tests differ on purpose of sign: value 1 fills the duplicate-check sets and skips
    // the association check, 0 does only the association check, and a negative value does neither.
    if (VNFEAT_VNDataDictionaryDataScopeSimSystemOfSystems->value() > 0) {
        populateParentModelDictionarySetDupCheck(&compiled);
    }
    if (VNFEAT_VNDataDictionaryDataScopeSimSystemOfSystems->value() != 0) {
        return nullptr;
    }
    return checkDataDictionaryAssociation();
}

// Records the child's dictionaries only for a parent without a dictionary of its own. The set is
// keyed by model name and the first one stays, so a second block referencing the same model adds
// nothing. The target must have a block diagram, since it is dereferenced untested.
void vnMdlRefCompTgt::populateParentModelDictionarySet(VNCompBD* compiled)
{
    if (compiled == nullptr || !getBlockDiagram()->getDataDictionary().empty()) {
        return;
    }
    const DataDictionarySet& dictionaries = getDataDictionarySet();
    const std::u16string model = mdlref::GetModelRefName(getModelRefBlk());
    if (!dictionaries.empty() && !compiled->hasSubModelDDSet(model)) {
        compiled->setSubModelDDSet(model, dictionaries);
    }
}

void vnMdlRefCompTgt::populateParentModelDictionarySetDupCheck(VNCompBD* compiled)
{
    if (compiled == nullptr) {
        return;
    }
    // Unlike the plain set, the sets for the duplicate check are recorded even if the parent has a
    // dictionary. That condition governs only the flag, which is raised here and never lowered.
    if (getBlockDiagram()->getDataDictionary().empty() || getForceDataDictionaryDupCheck()) {
        compiled->setDDDupCheck(true);
    }
    const DataDictionarySet& dictionaries = getDataDictionarySetForDupCheck();
    const std::u16string model = mdlref::GetModelRefName(getModelRefBlk());
    if (!dictionaries.empty() && !compiled->hasSubModelDDSetDupCheck(model)) {
        compiled->setSubModelDDSetDupCheck(model, dictionaries);
    }
}

// Compares the dictionary of the parent with that of the referenced model. Equal names pass, and
// different names pass if the parent's dictionary references the child's. A positive check level
// turns the whole comparison off.
vnsvDiagnosticImpl* vnMdlRefCompTgt::checkDataDictionaryAssociation() const
{
    if (vndd::getMdlDictCheckLevel() > 0) {
        return nullptr;
    }
    const VNRootBD* root = getBlockDiagram();
    const ModelRefBlock* block = getModelRefBlk();
    const PreEvalCompTgt* preEval = block == nullptr ? nullptr : block->getPreEvalCompTgt();
    if (root == nullptr || preEval == nullptr || preEval->getModelRefInfo() == nullptr) {
        internalError("checkDataDictionaryAssociation without the referenced model's information");
    }
    const std::string& parent = root->getDataDictionary();
    const std::string child = preEval->getDataDictionary();
    const std::string model = fl::i18n::to_string(mdlref::GetModelRefName(block));
    using namespace mdlref::details;

    if (!parent.empty() && !child.empty()) {
        if (parent == child) {
            return nullptr;
        }
        vnsv::except::DiagnosticCollection problems;
        const bool referenced = vndd::dictionaryReferencesDictionary(parent, child, problems);
        vnsvDiagnosticImpl* diagnostic = vnsv::except::createDiagnostic(problems);
        // Problems met during the lookup take precedence: the mismatch is reported only if the
        // lookup raised no diagnostic and found no reference.
        if (diagnostic == nullptr && !referenced) {
            diagnostic = vnsvCreateDiagnostic(
                Vantric::modelReference::MdlRefDictionaryAssociationMismatchDD(
                    block->getFullPath(), dictionaryHotlink(parent), root->getDisplayName(), dictionaryHotlink(child),
                    model, parent, child),
                "5,6");
        }
        return diagnostic;
    }
    // The child's dictionary is empty here, because the case with both present has already
    // returned. A parent with a dictionary therefore always gets a diagnostic for such a child.
    if (!parent.empty()) {
        return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefDictionaryAssociationMismatchBWS(
                                        block->getFullPath(), model, dictionaryHotlink(parent),
                                        root->getDisplayName(), dictionaryHotlink(parent),
                                        dictionaryDataHotlink(model), model),
                                    "");
    }
    // Only the child has a dictionary here. This is reported while the feature value is 0; any
    // other value accepts it, as does a pair with no dictionaries at all.
    if (VNFEAT_VNDataDictionaryMdlRefBWSParent->value() == 0 && !child.empty()) {
        return vnsvCreateDiagnostic(Vantric::modelReference::MdlRefDictionaryAssociationMismatchDDRefByBWS(
                                        model, block->getFullPath(), root->getDisplayName()),
                                    "");
    }
    return nullptr;
}
