/*
 * Builds descriptors, dialogs and masks for blocks, and gives a recording engine context answers
 * that act on the diagrams that are really open. scriptEngine installs those answers: a path
 * lookup runs blockAtPath, and a set by name or in a given list runs setByName or setInList, which
 * find the parameter's index and write through it. The two scoped types change state kept outside
 * themselves and reset it when they end.
 */
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include "messages/Vantric/Commands.hpp"
#include "platform/blockdiagram/blockcore/vnBlockRegistry.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/DialogParamFunctions.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace lvtest {

std::shared_ptr<VNStringPrmDesc> textDesc(const char* name, std::uint64_t attribs)
{
    return std::make_shared<VNStringPrmDesc>(name, nullptr, 0, nullptr, vnsvStringOrID(nullptr), VNPrmAttribs(attribs),
                                             nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

std::shared_ptr<VNPrmDesc> typedDesc(const char* name, int prmType)
{
    auto desc = std::make_shared<VNPrmDesc>(name, prmType);
    // The same bit textDesc sets by default, so both kinds of descriptor carry it unless a test
    // passes other attributes.
    desc->setAttrib(0x1);
    return desc;
}

void giveDialog(VNBlock& block, const std::vector<std::shared_ptr<VNStringPrmDesc>>& descs)
{
    // The dialog is given plain pointers in the order of descs; nothing here prolongs the life of
    // the descriptors.
    std::vector<VNPrmDesc*> raw;
    for (const auto& d : descs) {
        raw.push_back(d.get());
    }
    BlockUtilities::DialogInfoUtilities::setPrmDescArray(block.getDialogInfo(), raw.data(), static_cast<int>(raw.size()));
}

VNMaskInterface& giveMask(VNBlock& block, const std::vector<std::pair<std::string, std::u16string>>& params)
{
    auto mask = std::make_unique<VNMaskInterface>();
    for (const auto& [name, value] : params) {
        mask->addParameter(textDesc(name.c_str()), value);
    }
    // Taken before the move, which leaves the unique_ptr null; the mask object itself stays where
    // it is, so the reference still holds once the block has it.
    VNMaskInterface& m = *mask;
    block.setGrMask(std::move(mask));
    return m;
}

// Every slash separates, with no escape for one inside a name. For "model/S/Gain" the parts are
// model, S and Gain: S is looked up in the root graph of model, then Gain in the graph S owns.
VNBlock* blockAtPath(const std::u16string& path)
{
    std::vector<std::u16string> parts;
    std::u16string part;
    for (const char16_t c : path) {
        if (c == u'/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no slash after it. This push also means parts is never empty, even for an
    // empty path, so front() below is valid.
    parts.push_back(part);
    VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(parts.front());
    // A diagram's name alone gives null, because a diagram is not a block.
    if (diagram == nullptr || parts.size() < 2) {
        return nullptr;
    }
    vnGraph* graph = diagram->getRootGraph();
    VNBlock* block = nullptr;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Null here means the block found in the previous step owns no graph, so the path goes
        // deeper than the diagram does.
        if (graph == nullptr) {
            return nullptr;
        }
        block = graph->findBlock(parts[i]);
        if (block == nullptr) {
            return nullptr;
        }
        graph = block->getOwnedGraph();
    }
    return block;
}

namespace {

// The mask is asked first, so a mask parameter hides a dialog parameter of the same name. An
// unknown name comes back as a diagnostic, not as an exception.
vnsvDiagnosticImpl* setByName(VNBlock* block, const std::u16string& name, const std::u16string& value)
{
    const std::string narrow = fl::i18n::to_string(name);
    if (const VNMaskInterface* mask = block->getGrMask()) {
        if (const int k = param_lookup(narrow, mask->getDialogInfo()); k >= 0) {
            return const_cast<VNMaskInterface*>(mask)->setParamValue(k, value, false);
        }
    }
    if (const int k = param_lookup(narrow, block->getDialogInfo()); k >= 0) {
        VNPrmDesc* desc = block->getGrPrmDesc(k);
        // The array lives only until this function returns; the deleter frees it whatever the
        // setter answers.
        std::unique_ptr<dxArray, void (*)(dxArray*)> array(dxCreateString_UTF16(value), dxDestroyArray);
        return desc->setInDx_Impl(block, k, array.get());
    }
    return vnsvCreateDiagnostic(Vantric::Commands::ParamUnknown(block->getBlockTypeName().ustring(), narrow), "");
}

// Unlike setByName, looks in the given list only and does not fall back to another one.
vnsvDiagnosticImpl* setInList(VNBlock* block, const vnDialogInfo* list, const std::u16string& name,
                              const std::u16string& value)
{
    const std::string narrow = fl::i18n::to_string(name);
    const int k = param_lookup(narrow, list);
    if (k < 0) {
        return vnsvCreateDiagnostic(Vantric::Commands::ParamUnknown(block->getBlockTypeName().ustring(), narrow), "");
    }
    // The lists are compared by address. If the list is the mask's own, k is an index into the
    // mask and the value is set there; otherwise the descriptor at k writes it to the block.
    if (const VNMaskInterface* mask = block->getGrMask(); mask != nullptr && mask->getDialogInfo() == list) {
        return const_cast<VNMaskInterface*>(mask)->setParamValue(k, value, false);
    }
    std::unique_ptr<dxArray, void (*)(dxArray*)> array(dxCreateString_UTF16(value), dxDestroyArray);
    return list->prmDescs[static_cast<std::size_t>(k)]->setInDx_Impl(block, k, array.get());
}

} // namespace

ScopedInstanceParam::ScopedInstanceParam(const VNPrmDesc* desc) : mDesc(desc)
{
    markLinkInstanceParam(desc, true);
}

// Clears the mark outright, so with two objects for one descriptor the first to end clears it for
// both.
ScopedInstanceParam::~ScopedInstanceParam()
{
    markLinkInstanceParam(mDesc, false);
}

ScopedDefaultBlock::ScopedDefaultBlock(InternalBlockTypeEnum type, VNBlock* block) : mType(type)
{
    vnBlockRegistry::setDefaultBlock(type, block);
}

// Sets null, not the block registered before, so scopes for the same type do not nest.
ScopedDefaultBlock::~ScopedDefaultBlock()
{
    vnBlockRegistry::setDefaultBlock(mType, nullptr);
}

void scriptEngine(vntest::RecordingVNContext& engine)
{
    engine.rec.answerWith("findObjectByPath",
                          [](const vntest::RecordedCall& c) { return blockAtPath(c.arg<std::u16string>(0)); });
    engine.rec.answerWith("setParamByName", [](const vntest::RecordedCall& c) {
        return setByName(c.arg<VNBlock*>(0), c.arg<std::u16string>(1), c.arg<std::u16string>(2));
    });
    engine.rec.answerWith("setParamFromArray", [](const vntest::RecordedCall& c) {
        // The array is turned into text first; setInList makes a new array from it if the target
        // is not the mask.
        return setInList(c.arg<VNBlock*>(0), c.arg<const vnDialogInfo*>(1), c.arg<std::u16string>(2),
                         dxArrayToUString(c.arg<const dxArray_tag*>(3)));
    });
    // Argument 0 receives the mask and argument 1 is the library block, which must have a mask
    // since it is dereferenced unchecked. The return type is spelled out because a bare nullptr
    // would not be deduced as a diagnostic pointer.
    engine.rec.answerWith("createMaskFromLibraryMask", [](const vntest::RecordedCall& c) -> vnsvDiagnosticImpl* {
        const VNBlock* library = c.arg<const VNBlock*>(1);
        c.arg<VNBlock*>(0)->setGrMask(std::make_unique<VNMaskInterface>(*library->getGrMask()));
        return nullptr;
    });
}

} // namespace lvtest
