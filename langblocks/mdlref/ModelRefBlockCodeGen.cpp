// The model block's code-generation record ("ParamSettings") and its checksum items.

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefIntfParamQueries.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoValue.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Item identifiers of the structural checksum and of the simulation-state checksum.
constexpr vnChecksumInfoRec::DescIdType ITEM_SIM_STATE = 126;
constexpr vnChecksumInfoRec::DescIdType ITEM_INTERFACE_CHECKSUM = 151;

// The compiled diagram's code-generation flag value under which a protected model offers no C API.
constexpr std::uint8_t XCG_FLAG_NO_PROTECTED_CAPI = 2U;
// The group flag the record reports as "IsTopAsync" (mask 0x10000 of the group's flag word).
bool isTopAsync(const PortGroupedBlock::FcnCallPortGroup& group) noexcept
{
    // Counted from one, flag 17 is bit 16, and 1 << 16 gives the mask 0x10000.
    return group.mFlag17;
}

const char* digit(bool on) noexcept
{
    return on ? "1" : "0";
}

// The engine's converted form of the condition when the converter gives one, else the plain one.
void convertCondition(VnGrClasses::VNContext& engine, VnVariantConditionConverter* converter,
                      std::optional<std::string>& condition)
{
    // An unset condition stays unset, and XCG later writes it as an empty string.
    if (!condition) {
        return;
    }
    if (std::optional<std::string> converted = engine.convertVariantCondition(converter, *condition)) {
        condition = std::move(converted);
    }
}

// Being noreturn, this lets callers use the pointer they have just tested without an else branch.
// It depends on CreateDiagnosticAndThrow not coming back.
[[noreturn]] void internalError(const ModelRefBlock* block, const std::string& what)
{
    block->CreateDiagnosticAndThrow(Vantric::General::InternalError(what), "");
}

} // namespace

// Writes one ParamSettings element for the block. Conditions, protection and port groups are
// gathered and turned into text here, while the engine and WriteOutChildTidToParentTidMap add
// their own entries between the element's start and end.
void ModelRefBlock::XCG(BdWriteInfo* info)
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    std::optional<std::string> local = engine.getBlockLocalVariantCondition(this);
    std::optional<std::string> derived = engine.getBlockDerivedVariantCondition(this);
    const bool insideForEach = VNImplicitIterSSUtil::IsInsideHiddenCoreSS(this);

    VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    // Both conditions were read in their plain form above. They are converted in place before
    // anything is written, and without an active converter the plain text goes into the record.
    if (VnVariantConditionConverter* converter = engine.getVariantConditionConverter(compiled)) {
        if (engine.isVariantConditionConverterActive(converter)) {
            convertCondition(engine, converter, local);
            convertCondition(engine, converter, derived);
        }
    }

    vns::writer::blockDiagram* writer = engine.getBdWriter(info);
    // Tested before the element is opened, so a request without a writer fails with nothing
    // written.
    if (writer == nullptr) {
        internalError(this, "the code-generation request of the model block gives no writer");
    }
    writer->wrElementStart("ParamSettings", false);
    writer->wrStringParam("ReferencedModelName", mdlref::GetModelRefName(this));
    engine.writeEngineBlockFieldsXCG(root, this, writer);
    const bool isProtected = mdlref::askDispatcherForModelFileInformation(this).isProtected;
    writer->wrStringParam("ProtectedModelBlock", std::string(digit(isProtected)));
    // Three things must hold to deny the C API: a protected model, a compiled diagram and the flag
    // bit. An unprotected model therefore reports "1" whatever the flag byte holds.
    const bool noCAPI =
        isProtected && compiled != nullptr && (compiled->getXCGFlagByte() & XCG_FLAG_NO_PROTECTED_CAPI) != 0;
    writer->wrStringParam("SupportsCAPI", std::string(digit(!noCAPI)));
    writer->wrUnquotedParam("CompiledModelBlockIndex", std::to_string(getCompiledModelBlockIndex()));
    // The two condition entries are present even when the block has no condition; their value is
    // then an empty string.
    writer->wrStringParam("LocalPreprocessorCondition", local.value_or(std::string()));
    writer->wrStringParam("DerivedLocalPreprocessorCondition", derived.value_or(std::string()));
    writer->wrStringParam("InsideForEachSS", std::string(digit(insideForEach)));

    writer->wrStringParam("HasAsyncFcnCallInput", std::string(digit(mNumFcnCallPortGroups > 0)));
    // The texts list the function-call groups, which come first; the count is that of all groups.
    const int groups = static_cast<int>(mFcnCallPortGroups.size());
    // The stored count is clamped to the size of the vector because it bounds the indexing below.
    // A count of -1 gives 0 and both texts become "[]"; a count beyond the vector stops at its
    // end.
    const int fcnCallGroups = std::clamp(static_cast<int>(mNumFcnCallPortGroups), 0, groups);
    std::string inputs = "[";
    std::string topAsync = "[";
    // Both texts grow in step, so position g in each describes the same group. Groups on ports 2
    // and 5, the second one flagged, give "[2,5]" and "[0,1]".
    for (int g = 0; g < fcnCallGroups; ++g) {
        if (g > 0) {
            inputs += ',';
            topAsync += ',';
        }
        const FcnCallPortGroup& group = mFcnCallPortGroups[static_cast<std::size_t>(g)];
        inputs += std::to_string(group.mFcnCallInputPort);
        topAsync += digit(isTopAsync(group));
    }
    inputs += ']';
    topAsync += ']';
    writer->wrVector("AsyncFcnCallInputs", groups, inputs);
    writer->wrVector("IsTopAsync", groups, topAsync);

    const int eventPorts = getGrNumMdlEventInputPorts();
    // The entry is left out altogether when there are no event ports. Two ports labelled a and b
    // give ["a","b"] with a count of 2.
    if (eventPorts > 0) {
        std::string names = "[";
        for (int k = 0; k < eventPorts; ++k) {
            if (k > 0) {
                names += ',';
            }
            names += '"';
            names += fl::i18n::to_string(mMdlEventPortInfo.mEventPorts[static_cast<std::size_t>(k)]->getPortLabel());
            names += '"';
        }
        names += ']';
        writer->wrVector("ModelEventPortNames", eventPorts, names);
    }
    // An index of -1 stands for no init status work element, and the record then has no such
    // entry.
    if (getInitStatusWorkIdx() != -1) {
        writer->wrIntegerParam("InitStatusDWorkIdx", getInitStatusWorkIdx());
    }
    writer->wrStringParam("IsDefaultVariant", engine.getIsDefaultVariantText(this));
    writer->wrUnquotedParam("NumBlockParamArgs", std::to_string(mrpi_GetNumIntfParams(this, MDLREF_INTF_TESTPOINT_PARAM)));
    // This has to stay before the element's end so that the map lands inside ParamSettings. It
    // throws when the block has no compile target, even if the diagram would not need a map.
    WriteOutChildTidToParentTidMap(writer);
    writer->wrElementEnd();
}

void ModelRefBlock::WriteOutChildTidToParentTidMap(vns::writer::blockDiagram* writer) const
{
    if (mCompTgt == nullptr) {
        internalError(this, "the model block writes its task map without a compile target");
    }
    // Other kinds of diagram get no map entry at all, not an empty one.
    if (!compTgtGetIsExportFcnDiagram()) {
        return;
    }
    // A std::map iterates in ascending key order, so the same mapping yields the same text each
    // time. Both loops below depend on walking it in that one order.
    const std::map<std::int32_t, std::int32_t>& map = mCompTgt->getChildTidToParentTidMap();
    std::string text = "[";
    bool first = true;
    const auto append = [&](std::int32_t value) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += std::to_string(value);
    };
    // The children come first, then their parents in the same order, so with n pairs entry k
    // belongs to entry k + n. The map {0: 1, 2: 3} gives "[0, 2, 1, 3]" with a count of 4.
    for (const auto& [child, parent] : map) {
        (void)parent;
        append(child);
    }
    for (const auto& [child, parent] : map) {
        (void)child;
        append(parent);
    }
    text += ']';
    writer->wrVector("ChildTidToParentTidMap", static_cast<int>(2 * map.size()), text);
}

// Adds the block's method flags, then the referenced model's interface checksum where it matters,
// then the compile target's share. Without a compile target it throws, even when there is no
// record to fill.
void ModelRefBlock::AddToStructuralChecksum(vnChecksumInfoRec* info)
{
    if (mCompTgt == nullptr) {
        internalError(this, "the model block adds to the structural checksum without a compile target");
    }
    if (info == nullptr) {
        return;
    }
    const VNBlock* self = this;
    const std::uint32_t flags = getCompMethodFlags();
    const auto bit = [flags](int n) { return ((flags >> n) & 1U) != 0; };
    const auto add = [&](vnChecksumInfoRec::DescIdType id, bool value) { info->addToChecksum(self, id, value); };
    // Item 138 needs both bits, so flags of 1 or 2 give false and flags of 3 give true.
    add(138, bit(1) && bit(0));
    // The feature decides which items exist, not just their values: below 1 bit 2 goes in as item
    // 139, otherwise bits 3 and 4 go in as 140 and 141.
    if (VNFEAT_SubsystemInitializationOrderChange->value() < 1) {
        add(139, bit(2));
    } else {
        add(140, bit(3));
        add(141, bit(4));
    }
    add(142, bit(5));
    add(143, bit(6));
    add(144, bit(7));
    add(145, bit(8));
    add(146, bit(9));
    // From here the bits do not follow the item numbers: 147 takes bit 11, 148 bit 12, 149 bit 10
    // and 150 bit 15. Reordering the bits to look regular would change what the checksum covers.
    add(147, bit(11));
    add(148, bit(12));
    add(149, bit(10));
    add(150, bit(15));

    // The interface checksum is left out when the block runs in normal mode and the parent
    // generates no code. In the other cases a changed interface of the referenced model changes
    // this block's checksum as well.
    if (mCompTgt->isParentGeneratingCode() || !mdlref::vnIsMdlRefBlkNormalModeBasedOnContext(this)) {
        const std::u16string model = mdlref::GetModelRefName(this);
        const auto type = static_cast<vnMdlRefTgtType>(getMdlRefTgtTypeBasedOnContext());
        matrix::unique_dxarray_ptr checksum;
        try {
            const mdlref::ModelFileInformation file = mdlref::askDispatcherForModelFileInformation(self);
            // A protected model's checksum is looked up through its model file, an unprotected
            // one's through the compiled parent diagram and the model name. Either lookup may
            // throw, which is why both sit inside the try.
            if (file.isProtected) {
                checksum = mdlref::getProtectedModelInterfaceChecksum(file.modelFile, type);
            } else {
                VNRootBD* root = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
                checksum = mdlref::getUnprotectedModelInterfaceChecksum(root == nullptr ? nullptr : root->getCompBD(),
                                                                        vnsvString(model), type);
            }
        } catch (const fl::except::IException& e) {
            // The caught exception is not lost: it is attached as the cause of the last item of a
            // new diagnostic that names the model, and that diagnostic is thrown.
            vnsvDiagnosticImpl* cause = vnsvCreateDiagnosticFromIException(e, false);
            vnsvDiagnosticImpl* made =
                CreateDiagnostic(Vantric::modelReference::ErrorRetrievingInterfaceChecksum(model), "");
            vnsvAddCauseToDiagnosticItem(made, made->size() - 1, cause);
            ThrowException(made);
        }
        const std::string name = fl::i18n::to_string(model);
        info->addToChecksum(self, ITEM_INTERFACE_CHECKSUM, static_cast<const dxArray_tag*>(checksum.get()),
                            name.c_str());
    }
    // Reached in normal mode too, as it stands outside the condition above.
    mCompTgt->addToSimStateChecksum(info);
}

void ModelRefBlock::AddModelToSimStateChecksum(vnChecksumInfoRec* record, VNRootBD* root, const VNBlock* block,
                                               const std::string& text)
{
    VNCompBD* compiled = root == nullptr ? nullptr : root->getCompBD();
    if (compiled == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "the simulation-state checksum of a diagram that is not compiled")));
    }
    // The checksum is computed over the diagram's whole block list, which is why the diagram must
    // be compiled by now.
    const VneCompilerDataMem& mem = compiled->getCompilerDataMem();
    // The engine's objects go with the answer, also when its diagnostic is thrown.
    SimStateChecksumAnswer answer =
        VnGrClasses::GetVNContext().computeSimStateChecksum(root, mem.getBlockList(), mem.getNumBlocks());
    if (answer.diagnostic != nullptr) {
        // A diagnostic object alone is no failure. It is thrown if it holds items, while an empty
        // one is discarded and the value is used.
        if (answer.diagnostic->size() > 0) {
            vnsvThrowIExceptionFromDiagnostic(answer.diagnostic);
        }
        vnsvDiscardDiagnostic(answer.diagnostic);
    }
    if (answer.value == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("the engine gave no simulation-state checksum value")));
    }
    // This test comes after the computation, so a call without a record still throws when the
    // checksum cannot be computed.
    if (record == nullptr) {
        return;
    }
    // The item is booked under the given block, or under the compiled diagram itself when there is
    // no block.
    if (block != nullptr) {
        record->addToChecksum(block, ITEM_SIM_STATE, *answer.value, text.c_str());
    } else {
        const VNCompBD* owner = compiled;
        record->addToChecksum(owner, ITEM_SIM_STATE, *answer.value, text.c_str());
    }
}
