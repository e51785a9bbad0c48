#include "langblocks/mdlref/ModelGraphicalInterface.hpp"

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsMDLInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <string_view>

namespace mdlref {

namespace {

// The pieces of a comma-separated text, empty pieces dropped.
std::vector<std::u16string> splitNames(const std::u16string& text)
{
    std::vector<std::u16string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        if (comma > start) {
            names.push_back(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return names;
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}

struct ArrayDeleter {
    void operator()(dxArray_tag* array) const noexcept { dxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<dxArray_tag, ArrayDeleter>;

dxArray_tag* checked(dxArray_tag* array)
{
    if (array == nullptr) {
        throw fl::except::bad_alloc();
    }
    return array;
}

dxArray_tag* text16(std::u16string_view text)
{
    return checked(dxCreateString_UTF16(text));
}

// A 1x1 structure with one field per text, named by the prefix and the index.
dxArray_tag* columnOf(const char* prefix, const std::vector<std::u16string>& texts)
{
    const FieldNames names(prefix, texts.size());
    OwnedArray result(checked(dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.names())));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        dxSetFieldByNumber(result.get(), 0, static_cast<int>(k), text16(texts[k]));
    }
    return result.release();
}

std::shared_ptr<vnsGraphicalInterface> recordOf(const ModelGraphicalInterface::Contents& contents)
{
    auto record = std::make_shared<vnsGraphicalInterface>();
    record->paramArgNames = contents.paramArgNames;
    record->hasParameterArgumentInfo = contents.hasParameterArgumentInfo;
    record->orderedModelArguments = contents.orderedModelArguments;
    record->parameterArguments = contents.parameterArguments;
    for (const ModelGraphicalInterface::ExternalFileReference& r : contents.externalFileReferences) {
        GraphicalInterface::ExternalFileReference reference;
        reference.path = r.path;
        reference.reference = r.reference;
        reference.type = r.type;
        reference.sid = r.sid;
        record->externalFileReferences.push_back(std::move(reference));
    }
    return record;
}

} // namespace

// ---- field names

FieldNames::FieldNames(const char* prefix, std::size_t count)
{
    if (count == 0) {
        return;
    }
    mNames = static_cast<char**>(utCalloc(count, sizeof(char*)));
    if (mNames == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
    }
    mCount = count;
    const std::string start = prefix == nullptr ? std::string() : std::string(prefix);
    for (std::size_t k = 0; k < count; ++k) {
        mNames[k] = utStrdup((start + std::to_string(k)).c_str());
        if (mNames[k] == nullptr) {
            // The destructor does not run for a constructor that throws.
            for (std::size_t j = 0; j < k; ++j) {
                utFree(mNames[j]);
            }
            utFree(mNames);
            mNames = nullptr;
            mCount = 0;
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
    }
}

FieldNames::~FieldNames()
{
    for (std::size_t k = 0; k < mCount; ++k) {
        utFree(mNames[k]);
    }
    utFree(mNames);
}

// ---- the view

ModelGraphicalInterface::ModelGraphicalInterface(bool collectTestpoints,
                                                 std::shared_ptr<ModelGraphicalInterfaceFactory> factory,
                                                 std::shared_ptr<vnsGraphicalInterface> record)
    : mFactory(std::move(factory)), mCollectTestpoints(collectTestpoints),
      mRecord(record != nullptr ? std::move(record) : std::make_shared<vnsGraphicalInterface>())
{
}

ModelGraphicalInterface::~ModelGraphicalInterface() = default;

std::shared_ptr<ModelGraphicalInterface> ModelGraphicalInterface::fromDiagram(const VNRootBD& diagram)
{
    Contents contents;
    contents.modelName = diagram.getName();
    contents.modelFileName = diagram.getFileName();
    contents.isLibrary = diagram.isLibrary();
    contents.paramArgNames = diagram.getModelRefParamArgNames();
    contents.orderedModelArguments = diagram.getOrderedModelArguments();
    if (VNFEAT_ParameterTestPoint->value() > 0) {
        contents.hasParameterArgumentInfo = true;
        for (const VNRootBD::ModelArgument& argument : diagram.getModelArguments()) {
            contents.parameterArguments.emplace_back(argument.name, argument.name, vnsvString(u"<Model Workspace>"),
                                                     argument.defaultValue, argument.promoteToAllAncestors);
        }
    }
    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() >= 1) {
        for (const VNBlock* block : diagram.getRootGraph()->getBlocks()) {
            if (block->getBlockType() == MODELREFERENCE_BLOCK) {
                contents.externalFileReferences.push_back({block->getGrParamUValue(prm::ModelNameDialog, false),
                                                           block->getFullPath(),
                                                           fl::i18n::to_ustring(std::to_string(block->getSID())), 1});
            }
        }
    }
    return std::make_shared<RecordGraphicalInterface>(contents);
}

std::shared_ptr<ModelGraphicalInterface> ModelGraphicalInterface::open(const VNBlock* block, const vnsvString& modelName)
{
    const vnsvString name = removeMdlExtensionsFromFileName(modelName);
    if (const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name.ustring())) {
        return fromDiagram(*diagram);
    }
    const ModelFileInformation info = askDispatcherForModelFileInformation(modelName);
    if (info.isProtected) {
        return std::make_shared<DXOBasedGraphicalInterface>(info.modelFile, true, nullptr);
    }
    // Made and destroyed here: the interface keeps texts only. A name that resolves to no file
    // throws the loader's CannotLoad.
    const std::unique_ptr<VNRootBD> loaded =
        info.modelFile.empty() ? vnsBlockDiagramLoader::loadByName(name.ustring(), block == nullptr ? nullptr : block->getBlockContext())
                               : vnsBlockDiagramLoader::load(info.modelFile.ustring(),
                                                             block == nullptr ? nullptr : block->getBlockContext());
    return fromDiagram(*loaded);
}

std::u16string ModelGraphicalInterface::getParamArgNames(bool asStored) const
{
    const std::u16string& stored = mRecord->paramArgNames.ustring();
    if (asStored || VNFEAT_ParameterTestPoint->value() == 0) {
        return stored;
    }
    std::vector<std::u16string> names = splitNames(stored);
    std::sort(names.begin(), names.end());
    std::u16string joined;
    for (const std::u16string& n : names) {
        if (!joined.empty()) {
            joined += u',';
        }
        joined += n;
    }
    return joined;
}

std::string ModelGraphicalInterface::getInputLatchParam(std::size_t i) const
{
    return onOff(mRecord->inports.at(i).latch == GraphicalInterface::Inport::LATCH_INPUT);
}

std::string ModelGraphicalInterface::getInputLatchOutsideParam(std::size_t i) const
{
    return onOff(mRecord->inports.at(i).latch == GraphicalInterface::Inport::LATCH_OUTSIDE);
}

std::string ModelGraphicalInterface::getInputWithFcnCallOutputParam(std::size_t i) const
{
    return onOff(mRecord->inports.at(i).outputFunctionCall);
}

std::string ModelGraphicalInterface::getOutputBusAsStruct(std::size_t i) const
{
    return onOff(mRecord->outports.at(i).busAsStruct);
}

std::u16string ModelGraphicalInterface::getTriggerPortName() const
{
    return hasTriggerPort() ? mRecord->trigports.front().name : std::u16string();
}

std::string ModelGraphicalInterface::getTriggerPortTriggerType() const
{
    return hasTriggerPort() ? mRecord->trigports.front().triggerType : std::string();
}

std::string ModelGraphicalInterface::getTriggerPortEnableStates() const
{
    return hasTriggerPort() ? mRecord->trigports.front().statesWhenEnabling : std::string();
}

std::u16string ModelGraphicalInterface::getEnablePortName() const
{
    return hasEnablePort() ? mRecord->enableports.front().name : std::u16string();
}

std::string ModelGraphicalInterface::getEnablePortEnableStates() const
{
    return hasEnablePort() ? mRecord->enableports.front().statesWhenEnabling : std::string();
}

const std::u16string& ModelGraphicalInterface::getExternalFileReference(std::size_t i) const
{
    return mRecord->externalFileReferences.at(i).reference.ustring();
}

const std::u16string& ModelGraphicalInterface::getExternalFileReferencePath(std::size_t i) const
{
    return mRecord->externalFileReferences.at(i).path.ustring();
}

const std::u16string& ModelGraphicalInterface::getExternalFileReferenceSID(std::size_t i) const
{
    return mRecord->externalFileReferences.at(i).sid.ustring();
}

std::string ModelGraphicalInterface::getExternalFileReferenceType(std::size_t i) const
{
    return mRecord->externalFileReferences.at(i).type == GraphicalInterface::ExternalFileReference::MODEL_BLOCK
               ? "MODEL_BLOCK"
               : "LIBRARY_BLOCK";
}

// ---- array queries

dxArray_tag* ModelGraphicalInterface::fillDxArrayWithGraphicalInterfaceInMdlFile(const char* prefix,
                                                                                 GraphIntrNameTypes type,
                                                                                 std::size_t count) const
{
    const vnsGraphicalInterface& r = *mRecord;
    const auto textOf = [&](std::size_t k) -> std::u16string {
        using Inport = GraphicalInterface::Inport;
        switch (type) {
        case InportDisplayNames: return r.inports.at(k).displayName.ustring();
        case InputSignalNames: return r.inports.at(k).signalName.ustring();
        case InputUnitExprs: return r.inports.at(k).unitExpr.ustring();
        case InputLatchParams: return r.inports.at(k).latch == Inport::LATCH_INPUT ? u"on" : u"off";
        case InputLatchOutsideParams: return r.inports.at(k).latch == Inport::LATCH_OUTSIDE ? u"on" : u"off";
        case InputWithFcnCallOutputParams: return r.inports.at(k).outputFunctionCall ? u"on" : u"off";
        case InportBusNames: return r.inports.at(k).busName.ustring();
        case OutportDisplayNames: return r.outports.at(k).displayName.ustring();
        case OutputSignalNames: return r.outports.at(k).signalName.ustring();
        case OutputUnitExprs: return r.outports.at(k).unitExpr.ustring();
        case OutportBusNames: return r.outports.at(k).busName.ustring();
        case OutputBusAsStructs: return r.outports.at(k).busAsStruct ? u"on" : u"off";
        case ModelReferenceNames: return r.modelReferenceNames.at(k).ustring();
        case ExternalFileReferences: return r.externalFileReferences.at(k).reference.ustring();
        case ExternalFileReferencePaths: return r.externalFileReferences.at(k).path.ustring();
        case ExternalFileReferenceTypes:
            return r.externalFileReferences.at(k).type == GraphicalInterface::ExternalFileReference::MODEL_BLOCK
                       ? u"MODEL_BLOCK"
                       : u"LIBRARY_BLOCK";
        }
        return std::u16string();
    };
    std::vector<std::u16string> texts;
    texts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        texts.push_back(textOf(k));
    }
    return columnOf(prefix, texts);
}

dxArray_tag* ModelGraphicalInterface::getInportNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InportDisplayNames, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInputSignalNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InputSignalNames, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInputUnitExprs() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InputUnitExprs, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInputLatchParams() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InputLatchParams, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInputLatchOutsideParams() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InputLatchOutsideParams, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInputWithFcnCallOutputParams() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InputWithFcnCallOutputParams, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getInportBusNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", InportBusNames, getNInports());
}

dxArray_tag* ModelGraphicalInterface::getOutportNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", OutportDisplayNames, getNOutports());
}

dxArray_tag* ModelGraphicalInterface::getOutputSignalNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", OutputSignalNames, getNOutports());
}

dxArray_tag* ModelGraphicalInterface::getOutputUnitExprs() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", OutputUnitExprs, getNOutports());
}

dxArray_tag* ModelGraphicalInterface::getOutportBusNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", OutportBusNames, getNOutports());
}

dxArray_tag* ModelGraphicalInterface::getOutputBusAsStructs() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("port", OutputBusAsStructs, getNOutports());
}

dxArray_tag* ModelGraphicalInterface::getModelReferenceNames() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("ModelRefName", ModelReferenceNames, getNumModelReferenceNames());
}

dxArray_tag* ModelGraphicalInterface::getExternalFileReference() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("Reference", ExternalFileReferences,
                                                      getNumExternalFileReferences());
}

dxArray_tag* ModelGraphicalInterface::getExternalFileReferencePath() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("Path", ExternalFileReferencePaths, getNumExternalFileReferences());
}

dxArray_tag* ModelGraphicalInterface::getExternalFileReferenceType() const
{
    return fillDxArrayWithGraphicalInterfaceInMdlFile("Type", ExternalFileReferenceTypes, getNumExternalFileReferences());
}

dxArray_tag* ModelGraphicalInterface::getConnportNamesForSide(BlockSide side) const
{
    const char16_t* sideText = side == LEFT_SIDE    ? u"LEFT_SIDE"
                               : side == RIGHT_SIDE ? u"RIGHT_SIDE"
                               : side == UNKNOWN_SIDE ? u"UNKNOWN_SIDE"
                                                      : u"";
    std::vector<std::u16string> names;
    for (const GraphicalInterface::Connport& port : mRecord->connports) {
        if (port.side.ustring() == sideText) {
            names.push_back(port.name.ustring());
        }
    }
    return columnOf("port", names);
}

dxArray_tag* ModelGraphicalInterface::getResetEvents() const
{
    const char* const fields[] = {"EventName", "IncludeImplicitInitialize"};
    const std::vector<GraphicalInterface::ResetEvent>& events = mRecord->resetEvents;
    OwnedArray result(checked(dxCreateStructMatrix(events.size(), 1, 2, fields)));
    for (std::size_t i = 0; i < events.size(); ++i) {
        dxSetFieldByNumber(result.get(), i, 0, text16(events[i].name.ustring()));
        dxSetFieldByNumber(result.get(), i, 1, checked(dxCreateLogicalScalar(events[i].includeImplicitInitialize)));
    }
    return result.release();
}

dxArray_tag* ModelGraphicalInterface::getPeriodicEvents() const
{
    const char* const fields[] = {"Period", "Offset", "Index"};
    const std::vector<GraphicalInterface::PeriodicEvent>& events = mRecord->periodicEvents;
    OwnedArray result(checked(dxCreateStructMatrix(events.size(), 1, 3, fields)));
    for (std::size_t i = 0; i < events.size(); ++i) {
        dxSetFieldByNumber(result.get(), i, 0, text16(events[i].period.ustring()));
        dxSetFieldByNumber(result.get(), i, 1, text16(events[i].offset.ustring()));
        dxSetFieldByNumber(result.get(), i, 2, text16(events[i].index.ustring()));
    }
    return result.release();
}

dxArray_tag* ModelGraphicalInterface::getParameterArguments() const
{
    const char* const fields[] = {"DisplayName", "ArgName", "FullPath", "DefaultValue", "PromoteToAllAncestors"};
    std::vector<ParameterArgumentElement> rows = mRecord->parameterArguments;
    if (rows.empty()) {
        // An interface that lists names only: one row per name. The rows are counted from the
        // names themselves, so that an empty piece ("a,,b") leaves no row without fields.
        const std::u16string names = getParamArgNames(false);
        if (names.empty()) {
            return nullptr;
        }
        for (const std::u16string& piece : splitNames(names)) {
            rows.emplace_back(piece, piece, vnsvString(), vnsvString(), false);
        }
    }
    OwnedArray result(checked(dxCreateStructMatrix(rows.size(), 1, 5, fields)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ParameterArgumentElement& row = rows[i];
        dxSetFieldByNumber(result.get(), i, 0, text16(row.displayName.ustring()));
        dxSetFieldByNumber(result.get(), i, 1, text16(row.argName.ustring()));
        dxSetFieldByNumber(result.get(), i, 2, text16(row.fullPath.ustring()));
        dxSetFieldByNumber(result.get(), i, 3, text16(row.defaultValue.ustring()));
        dxSetFieldByNumber(result.get(), i, 4, checked(dxCreateLogicalScalar(row.promoteToAllAncestors)));
    }
    return result.release();
}

void ModelGraphicalInterface::writeGraphicalInterface(vns::writer::blockDiagram& writer, bool withTestPoints) const
{
    mRecord->write(writer, getModelName(), withTestPoints, false);
}

// ---- the three sources

FullyLoadedGraphicalInterface::FullyLoadedGraphicalInterface(const VNRootBD* diagram,
                                                             std::shared_ptr<vnsGraphicalInterface> record,
                                                             bool collectTestpoints,
                                                             std::shared_ptr<ModelGraphicalInterfaceFactory> factory)
    : ModelGraphicalInterface(collectTestpoints, std::move(factory), std::move(record)), mDiagram(diagram)
{
}

bool FullyLoadedGraphicalInterface::getRefMdlInMemOnly() const
{
    return mDiagram->getFileName().empty();
}

vnsvString FullyLoadedGraphicalInterface::getModelName() const
{
    return mDiagram->getName();
}

vnsvString FullyLoadedGraphicalInterface::getModelFileName() const
{
    return getRefMdlInMemOnly() ? vnsvString() : vnsvString(mDiagram->getFileName());
}

bool FullyLoadedGraphicalInterface::isDirty() const
{
    const vnBlockDiagramEditParams* edit = vnBlockDiagramEditParams::get(mDiagram);
    return edit != nullptr && edit->isPackageDirty();
}

bool FullyLoadedGraphicalInterface::isLibrary() const
{
    return mDiagram->isLibrary();
}

bool FullyLoadedGraphicalInterface::mdlHasGraphicalInterface() const
{
    const vnBlockDiagramModelRef& modelRef = vnBlockDiagramModelRef::get(mDiagram);
    return modelRef.hasStoredGraphicalInterface() || modelRef.hasBuiltGraphicalInterface();
}

DXOBasedGraphicalInterface::DXOBasedGraphicalInterface(const vnsvString& file, bool collectTestpoints,
                                                       std::shared_ptr<ModelGraphicalInterfaceFactory> factory)
    : ModelGraphicalInterface(collectTestpoints, std::move(factory), ProtectedModelOPCReader(file).getGraphicalInterface()),
      mFileName(fl::filesystem::detail::extract_filename(file.ustring())),
      mModelName(removeMdlExtensionsFromFileName(mFileName))
{
}

MDLInfoGraphicalInterface::MDLInfoGraphicalInterface(std::shared_ptr<vnsMDLInfo> info, bool collectTestpoints,
                                                     std::shared_ptr<ModelGraphicalInterfaceFactory> factory)
    : ModelGraphicalInterface(collectTestpoints, std::move(factory),
                              info == nullptr ? nullptr : info->getGraphicalInterface()),
      mInfo(std::move(info))
{
}

vnsvString MDLInfoGraphicalInterface::getModelName() const
{
    return mInfo == nullptr ? vnsvString()
                            : vnsvString(vnsFileNameUtils::GetBlockDiagramName(mInfo->getFileName(), true, true, false));
}

vnsvString MDLInfoGraphicalInterface::getModelFileName() const
{
    return mInfo == nullptr ? vnsvString() : vnsvString(mInfo->getFileName());
}

bool MDLInfoGraphicalInterface::isLibrary() const
{
    return mInfo != nullptr && mInfo->isLibrary();
}

bool MDLInfoGraphicalInterface::mdlHasGraphicalInterface() const
{
    return mInfo != nullptr && mInfo->getGraphicalInterface() != nullptr;
}

RecordGraphicalInterface::RecordGraphicalInterface(const Contents& contents)
    : ModelGraphicalInterface(true, nullptr, recordOf(contents)), mModelName(contents.modelName),
      mModelFileName(contents.modelFileName), mIsLibrary(contents.isLibrary)
{
}

RecordGraphicalInterface::RecordGraphicalInterface(const vnsvString& modelName,
                                                   std::shared_ptr<vnsGraphicalInterface> record,
                                                   bool collectTestpoints,
                                                   std::shared_ptr<ModelGraphicalInterfaceFactory> factory)
    : ModelGraphicalInterface(collectTestpoints, std::move(factory), std::move(record)), mModelName(modelName)
{
}

} // namespace mdlref

VN_FILE_STATICS();
