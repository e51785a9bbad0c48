#include "langblocks/bus/BusSourceHelpers.hpp"

#include "langblocks/mdlref/ModelRefBusObjects.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/buses/VNbus_tag.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelutil/PerfSplitString.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstdint>

namespace vnlb {

namespace {

// Block kinds the helpers tell apart by their engine codes.
constexpr int kBusCreator = 11;
constexpr int kKind12 = 12;
constexpr int kFunctionCaller = 45;
constexpr int kSignalConversion = 59;
constexpr int kInport = 66;
constexpr int kModelBlock = 83;
constexpr int kMux = 86;
constexpr int kOutport = 89;
constexpr int kSFunction = 118;
constexpr int kSubsystem = 131;

constexpr int kNoDataType = -10;
constexpr int kUnresolvedDataType = -1;
// Bit of the diagram's flag word under which a compile already knows data types.
constexpr std::uint64_t kTypesKnownDuringCompile = 0x400000;
constexpr int kBusTypedPort = 3;
constexpr int kStrictBusLevel = 2;
constexpr int kBusTypingCompileStage = 6;
// The data-type parameter and the non-virtual-bus switch of the block that fixes a signal's
// attributes.
constexpr int kSigSpecDataTypePrm = 5;
constexpr int kSigSpecNonVirtualBusPrm = 7;

const char* const kConversionOutputPrm = "ConversionOutput";

int typeOf(const VNBlock* block)
{
    return static_cast<int>(block->getBlockType());
}

int strictLevel(const VNBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return diagram == nullptr ? 0 : diagram->getStrictBusMsg();
}

bool executing(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isBdExecuting(block);
}

bool compiling(const VNBlock* block)
{
    VnBlockContext* context = block->getBlockContext();
    return context != nullptr && context->isCompileActive(block);
}

bool typeReady(const VNBlock* block)
{
    if (executing(block)) {
        return true;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    return compiling(block) && diagram != nullptr && (diagram->getFlagWord() & kTypesKnownDuringCompile) != 0;
}

bool outputIsBusType(const VNBlock* block)
{
    if (block->getGrOutputPort(0) == nullptr) {
        return false;
    }
    return DtGetDataTypeIsBus(block->getGrDataTypeTable(), block->getCompOutputPortDataType(0));
}

bool inputIsBusTyped(const VNBlock* block, int port)
{
    return block->getGrInputPort(port) != nullptr && block->getCompInputPortBusType(port) == kBusTypedPort;
}

bool outputIsBusTyped(const VNBlock* block, int port)
{
    return block->getGrOutputPort(port) != nullptr && block->getCompOutputPortBusType(port) == kBusTypedPort;
}

char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool typeNameIs(const VNBlock* block, std::u16string_view name)
{
    return block->getBlockTypeName().ustring() == name;
}

// The block's own answer; a diagnostic it throws is handed to the output and `failed` is set.
bool ownQuery(const VNBlock* block, int port, vnsvDiagnosticImpl** diagnosticOut, bool& failed)
{
    failed = false;
    try {
        return block->unnamed74a(port);
    } catch (const vnsv::except::DiagnosticException& exception) {
        failed = true;
        vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(exception, true);
        if (diagnosticOut != nullptr) {
            if (*diagnosticOut != nullptr) {
                vnsvConcatenateDiagnosticsNoCheck(*diagnosticOut, diagnostic, false);
            } else {
                *diagnosticOut = diagnostic;
            }
        } else {
            vnsvDiscardDiagnostic(diagnostic);
        }
        return false;
    }
}

bool ownQueryOrFalse(const VNBlock* block, int port, vnsvDiagnosticImpl** diagnosticOut)
{
    bool failed = false;
    return ownQuery(block, port, diagnosticOut, failed);
}

bool byTypeCode(const VNBlock* block, int port, vnsvDiagnosticImpl** diagnosticOut)
{
    switch (typeOf(block)) {
    case 5:
    case 20:
    case 63:
    case 64:
    case 93:
    case 112:
    case 116:
        return strictLevel(block) >= kStrictBusLevel && (compiling(block) || executing(block)) &&
               inputIsBusTyped(block, port);
    case 10:
    case 79:
    case 80:
    case 84:
    case 104:
    case 133:
    case 134:
    case 145:
    case 146:
    case 151:
        return typeReady(block) && outputIsBusType(block);
    case kBusCreator:
        return true;
    case 21:
        if (VNFEAT_SupportSynthesizedBus->value() >= 1) {
            return ownQueryOrFalse(block, port, diagnosticOut);
        }
        return !block->getBusObjectNameFromDialog().empty();
    case 23:
    case 46:
        return ownQueryOrFalse(block, port, diagnosticOut);
    case kFunctionCaller:
        return block->unnamed74a(port);
    case 52:
    case 53:
        return !block->getBusObjectNameFromDialog().empty();
    case kSignalConversion: {
        if (typeReady(block)) {
            const std::u16string choice = vnbGetStringSigConvertConversion(block);
            return (equalsIgnoringCase(choice, u"Signal copy") || equalsIgnoringCase(choice, u"Bus copy")) &&
                   outputIsBusType(block);
        }
        if (compiling(block)) {
            VnBlockContext* context = block->getBlockContext();
            const int stage = context == nullptr ? 0 : context->getEngineCompileStage(block);
            return strictLevel(block) >= kStrictBusLevel && stage >= kBusTypingCompileStage &&
                   outputIsBusTyped(block, 0);
        }
        return false;
    }
    case kInport:
        return InportIsABusSource(block);
    case kModelBlock:
        return !mdlref::ModelRefGetOutportBusObjectName(block, port).empty();
    case kSFunction: {
        VnBlockContext* context = block->getBlockContext();
        if (context == nullptr || port < 0) {
            return false;
        }
        const std::vector<std::string> names = context->getSFcnOutputBusObjectNames(block);
        return static_cast<std::size_t>(port) < names.size() && !names[static_cast<std::size_t>(port)].empty();
    }
    case SIGNALSPECIFICATION_BLOCK:
        return SigSpecIsABusSource(block);
    default:
        return false;
    }
}

} // namespace

bool BlockIsABusSource(const VNBlock* block, int port, vnsvDiagnosticImpl** diagnosticOut)
{
    if (block == nullptr) {
        return false;
    }
    bool answer = byTypeCode(block, port, diagnosticOut);
    VnBlockContext* context = block->getBlockContext();
    if ((typeNameIs(block, u"TaskTransBlk") || (context != nullptr && context->isDiscreteDelayBlock(block))) &&
        typeReady(block) && outputIsBusType(block)) {
        answer = true;
    }
    if (typeNameIs(block, u"DravexSystem") || typeNameIs(block, u"FMUME") || typeNameIs(block, u"FMUCS") ||
        typeNameIs(block, u"DravexDiscreteEventSystem")) {
        bool failed = false;
        const bool own = ownQuery(block, port, diagnosticOut, failed);
        if (!failed) {
            answer = own;
        }
    }
    return answer;
}

std::string SigSpecGetBusObjectName(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    VnBlockContext* context = block->getBlockContext();
    if (context == nullptr || !context->isGrSigSpecSupportBus(block) || !VnGrClasses::hasVNContext()) {
        return {};
    }
    // The open dialog edits the block's own values, so its text is the stored one.
    const std::string text = ConvertUStringToStdString(block->getGrParamUValue(kSigSpecDataTypePrm, false), false);
    return VnGrClasses::GetVNContext().getBusObjectNameFromDataType(text);
}

bool SigSpecIsABusSource(const VNBlock* block)
{
    return !SigSpecGetBusObjectName(block).empty();
}

bool SigSpecNonVirtualBusOut(const VNBlock* block)
{
    return !SigSpecGetBusObjectName(block).empty() && block->getGrBoolPrmValFromOpenDialog(kSigSpecNonVirtualBusPrm);
}

std::string BlockGetBusObjectNameIfNoBusObjectNameCached(const VNBlock* block, int port)
{
    if (block == nullptr) {
        return {};
    }
    if (typeOf(block) == kSubsystem) {
        VnBlockContext* context = block->getBlockContext();
        VNBlock* linked = nullptr;
        if (context != nullptr && context->getGrPortLink(block, port, &linked) == 1) {
            if (linked == nullptr) {
                return {};
            }
            block = linked;
        }
    }
    switch (typeOf(block)) {
    case kInport:
        return ConvertUStringToStdString(InportGetBusObjectName(block).ustring(), false);
    case kOutport:
        return OutportGetBusObjectName(block);
    case SIGNALSPECIFICATION_BLOCK:
        return SigSpecGetBusObjectName(block);
    default:
        return {};
    }
}

vnsvDiagnosticImpl* BlockSetBusObjectName(VNBlock* block, int index, const std::string& busObjectName)
{
    const auto* desc = block == nullptr ? nullptr : dynamic_cast<const VNStringPrmDesc*>(block->getGrPrmDesc(index));
    if (desc == nullptr) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError("BlockSetBusObjectName: the parameter has no text descriptor"));
    }
    // The text becomes a data-type expression that is evaluated later: only a plain name may go in.
    if (!dxIsValidDvfName(busObjectName.c_str())) {
        return vnsvCreateDiagnosticFromMessageID(
            Vantric::blocks::BusObjectNameNotValidIdentifier(busObjectName, block->getFullPath(false)));
    }
    vnsvDiagnosticImpl* diagnostic =
        desc->setUStringValue(block, index, ConvertStdStringToUString("Bus: " + busObjectName, false), false);
    if (diagnostic != nullptr && vnsvGetNumItemsInDiagnostic(diagnostic) == 0) {
        vnsvDiscardDiagnostic(diagnostic);
        return nullptr;
    }
    return diagnostic;
}

bool SrcGetNonVirtualStatus(const VNBlock* block)
{
    if (block == nullptr) {
        return false;
    }
    VnBlockContext* context = block->getBlockContext();
    switch (typeOf(block)) {
    case kBusCreator:
        return context != nullptr && context->isBusCreatorNonVirtualBus(block);
    case kKind12:
        return context != nullptr && context->isKind12NonVirtualBus(block);
    case 21:
    case 23:
    case 52:
    case 53:
    case kModelBlock:
    case kSFunction:
        return true;
    case kInport:
        return InportIsABusSource(block);
    case SIGNALSPECIFICATION_BLOCK:
        return SigSpecNonVirtualBusOut(block);
    default:
        return false;
    }
}

void vnBackPropBusObject(const VNbus_tag* node, const VNTypeSys::DataTypeTable* table, int dataType)
{
    if (node == nullptr || table == nullptr || dataType == kNoDataType || !DtGetDataTypeIsBus(table, dataType) ||
        node->block == nullptr) {
        return;
    }
    const VNBlock* block = node->block;
    VnBlockContext* context = block->getBlockContext();
    if (typeOf(block) == kBusCreator ||
        (typeOf(block) == kMux && !(context != nullptr && context->isMuxBlkInStrictNonBusMode(block)))) {
        if (MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(block) != kNoDataType) {
            return;
        }
        MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(block, dataType);
    }
    int count = 0;
    const VNTypeSys::DataType* type = nullptr;
    if (dataType != kUnresolvedDataType) {
        type = table->getDataType(table->getDataTypeAliasedThruTo(dataType));
        if (type != nullptr && type->category == VNTypeSys::DT_CATEGORY_STRUCT && type->isBus) {
            count = static_cast<int>(type->busElements.size());
        }
    }
    if (count <= 0 || count != node->getNumChildren()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int element = type->busElements[static_cast<std::size_t>(i)].dataType;
        const VNbus_tag& child = node->children[static_cast<std::size_t>(i)];
        if (element != kNoDataType && DtGetDataTypeIsBus(table, element) && !child.isEmptyEntry()) {
            vnBackPropBusObject(&child, table, element);
        }
    }
}

vnsvDiagnosticImpl* ErrorIfBusSelectionInsideArraysOfBuses(const VNBlock* block, const std::u16string& selection,
                                                           int dataType)
{
    if (block == nullptr) {
        return nullptr;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    if (!VnSigHierPropAPI::StrictBusModeOn(diagram) || table == nullptr || !DtGetDataTypeIsBus(table, dataType)) {
        return nullptr;
    }
    const auto parts = Performance::GetCachedSplitString(selection, u".");
    const VnSigHierInfo* level =
        block->getGrInputPort(0) == nullptr ? nullptr : VnSigHierPropAPI::GetCompiledSigHierInfo(block->getGrInputPort(0));
    int type = dataType;
    std::size_t offending = parts->size();
    for (std::size_t c = 0; c + 1 < parts->size() && level != nullptr; ++c) {
        const std::u16string& component = (*parts)[c];
        std::size_t j = 0;
        while (j < level->elements.size() && level->elements[j].name != component) {
            ++j;
        }
        const VNTypeSys::DataType* entry = table->getDataType(table->getDataTypeAliasedThruTo(type));
        // A component that names no child, or an index past the bus's elements, cannot be followed:
        // the check stops there without an error.
        if (j == level->elements.size() || entry == nullptr || j >= entry->busElements.size()) {
            break;
        }
        const VNTypeSys::DataType::BusElement& element = entry->busElements[j];
        if (element.width >= 2) {
            offending = c;
            break;
        }
        level = &level->elements[j];
        type = element.dataType;
    }
    if (offending == parts->size()) {
        return nullptr;
    }
    std::u16string text;
    for (std::size_t c = 0; c <= offending; ++c) {
        if (c > 0) {
            text += u'.';
        }
        text += (*parts)[c];
    }
    vnsvDiagnosticImpl* result = vnsvCreateDiagnosticFromMessageID(
        Vantric::blocks::BusSelectorSelectionInsideAoB(selection, block->getFullPath(false), text));
    const VNBlock* related = block->getGrOriginalBlock();
    if (block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) && related != nullptr) {
        vnsvDiagnosticImpl* hidden = vnsvCreateDiagnosticFromMessageID(
            Vantric::blocks::HiddenBlockRelatedError(related->getBlockTypeName().ustring()));
        if (hidden != nullptr && hidden != result && vnsvGetNumItemsInDiagnostic(hidden) >= 1) {
            vnsvConcatenateDiagnosticsNoCheck(result, hidden, false);
        } else if (hidden != result) {
            vnsvDiscardDiagnostic(hidden);
        }
    }
    return result;
}

std::u16string vnbGetStringRawSigConvertConversion(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    for (int i = 0;; ++i) {
        const VNPrmDesc* desc = block->getGrPrmDesc(i);
        if (desc == nullptr) {
            return {};
        }
        if (desc->getName() == kConversionOutputPrm) {
            return block->getGrParamUValue(i, false);
        }
    }
}

std::u16string vnbGetStringSigConvertConversion(const VNBlock* block)
{
    std::u16string choice = vnbGetStringRawSigConvertConversion(block);
    if (equalsIgnoringCase(choice, u"Contiguous copy") || equalsIgnoringCase(choice, u"Bus copy")) {
        return u"Signal copy";
    }
    return choice;
}

bool TrivialBus(const VNbus_tag* node)
{
    return node != nullptr && node->block != nullptr && typeOf(node->block) == kKind12 &&
           node->getNumChildren() == 1 && node->children.front().isEmptyEntry();
}

void vnResetMuxBlkBusTypeFlags(const vnGraph* graph)
{
    for (VNBlock* block : vngg::graphicalBlocksOf(graph, 1)) {
        VnMuxBusCreatorRecord* record = block->getMuxBusCreatorRecord();
        const int type = typeOf(block);
        if (type == kBusCreator && record != nullptr) {
            record->dataTypeMap = kNoDataType;
        } else if (type == kSubsystem) {
            vnResetMuxBlkBusTypeFlags(block->getOwnedGraph());
        } else if (type == kMux && record != nullptr) {
            record->outputBusType = VN_MUX_BUS_TYPE_NONE;
            record->busSelectUser = nullptr;
        }
    }
}

// ---- bus record ------------------------------------------------------------------------------------------

namespace {

VnMuxBusCreatorRecord& recordOf(const VNBlock* block, const char* who)
{
    VnMuxBusCreatorRecord* record = block == nullptr ? nullptr : block->getMuxBusCreatorRecord();
    if (record == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(
            Vantric::General::InternalError(std::string(who) + ": the block keeps no bus record")));
    }
    return *record;
}

} // namespace

int MuxBusCreatorRec::GetBusCreatorDataTypeID(const VNBlock* block)
{
    return recordOf(block, "GetBusCreatorDataTypeID").busCreatorDataType;
}

int MuxBusCreatorRec::vnBusCreatorGetDatatypeMap(const VNBlock* block)
{
    const VnMuxBusCreatorRecord* record = block == nullptr ? nullptr : block->getMuxBusCreatorRecord();
    return record == nullptr ? kNoDataType : record->dataTypeMap;
}

void MuxBusCreatorRec::vnBusCreatorSetDatatypeMap(const VNBlock* block, int dataType)
{
    VnMuxBusCreatorRecord* record = block == nullptr ? nullptr : block->getMuxBusCreatorRecord();
    if (record != nullptr && (dataType == kNoDataType || record->dataTypeMap == kNoDataType)) {
        record->dataTypeMap = dataType;
    }
}

void MuxBusCreatorRec::MuxSetOutputBusType(const VNBlock* block, vnMuxBusType busType)
{
    if (VnMuxBusCreatorRecord* record = block == nullptr ? nullptr : block->getMuxBusCreatorRecord()) {
        record->outputBusType = busType;
    }
}

void MuxBusCreatorRec::MuxSetOutputUsedAsBusByBusSelect(const VNBlock* mux, VNBlock* busSelector)
{
    if (VnMuxBusCreatorRecord* record = mux == nullptr ? nullptr : mux->getMuxBusCreatorRecord()) {
        record->busSelectUser = busSelector;
    }
}

bool MuxBusCreatorRec::GetConversionBlockAutoInsertedAtInput(const VNBlock* block)
{
    return recordOf(block, "GetConversionBlockAutoInsertedAtInput").conversionBlockAutoInsertedAtInput;
}

void MuxBusCreatorRec::SetConversionBlockAutoInsertedAtInput(const VNBlock* block, bool inserted)
{
    recordOf(block, "SetConversionBlockAutoInsertedAtInput").conversionBlockAutoInsertedAtInput = inserted;
}

} // namespace vnlb

VN_FILE_STATICS();
