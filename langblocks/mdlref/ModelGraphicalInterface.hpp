#pragma once
// The read-only view of a referenced model's graphical interface: what the model block, the
// interface checks and the parameter-argument collector ask about a model without compiling it.
//
// The view wraps one graphical interface record and answers every question about it in two
// shapes: scalar queries (one text, flag or element) and array queries (a whole column as a value of
// the numeric product's array type, in the shape that the model block caches). Where the record came
// from is the subclass's: a diagram loaded in memory, the interface part of a protected-model
// package, or the interface stored in a model file. The view also walks the test-pointed signals of
// the model hierarchy below a model, and writes its record for protected-model packages.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;
class vnsMDLInfo;
struct ModelRefSigInfo;
struct dxArray_tag;
namespace vns::writer {
class blockDiagram;
}

namespace mdlref {

enum ModelRefEvalType : int;
class ModelGraphicalInterfaceFactory;

// Field names of a structure: each the prefix followed by the decimal index, counted from 0
// ("port" gives port0, port1, ...). The texts come from the services allocator; when it has no
// memory the constructor throws the out-of-memory diagnostic and frees what it made.
class VN_EXPORT FieldNames {
public:
    FieldNames(const char* prefix, std::size_t count);
    virtual ~FieldNames();
    FieldNames(const FieldNames&) = delete;
    FieldNames& operator=(const FieldNames&) = delete;

    std::size_t size() const noexcept { return mCount; }
    const char* const* names() const noexcept { return mNames; }

private:
    std::size_t mCount = 0;
    char** mNames = nullptr;
};

class VN_EXPORT ModelGraphicalInterface {
public:
    // The column an array query of texts takes (fillDxArrayWithGraphicalInterfaceInMdlFile).
    enum GraphIntrNameTypes : int {
        InportDisplayNames = 0,
        InputSignalNames = 1,
        InputUnitExprs = 2,
        InputLatchParams = 3,
        InputLatchOutsideParams = 4,
        InputWithFcnCallOutputParams = 5,
        InportBusNames = 6,
        OutportDisplayNames = 7,
        OutputSignalNames = 8,
        OutputUnitExprs = 9,
        OutportBusNames = 10,
        OutputBusAsStructs = 11,
        ModelReferenceNames = 12,
        ExternalFileReferences = 13,
        ExternalFileReferencePaths = 14,
        ExternalFileReferenceTypes = 15,
    };
    // The side of a connection port on a model block.
    enum BlockSide : int { LEFT_SIDE = 0, RIGHT_SIDE = 1, UNKNOWN_SIDE = 2 };

    using ParameterArgumentElement = GraphicalInterface::ParameterArgument;
    // The owned test-pointed signal records of a walk.
    using SigInfoList = std::vector<std::unique_ptr<ModelRefSigInfo>>;

    // What an interface given whole holds (RecordGraphicalInterface): the model's name and file,
    // its argument names and elements, its ordered-arguments flag and its external file references.
    struct ExternalFileReference {
        std::u16string reference; // a model block's model name as typed, or a library block's path
        std::u16string path;      // the block's full path
        std::u16string sid;       // the block's SID
        int type = 1;             // 1 model block, 2 library-linked block
    };
    struct Contents {
        std::u16string modelName;
        std::u16string modelFileName;
        std::u16string paramArgNames; // comma-separated, as the model stores them
        bool hasParameterArgumentInfo = false;
        bool orderedModelArguments = true;
        bool isLibrary = false;
        std::vector<ParameterArgumentElement> parameterArguments;
        std::vector<ExternalFileReference> externalFileReferences;
    };

    // A null record stands for an empty one: the view always has a record.
    ModelGraphicalInterface(bool collectTestpoints, std::shared_ptr<ModelGraphicalInterfaceFactory> factory,
                            std::shared_ptr<vnsGraphicalInterface> record);
    virtual ~ModelGraphicalInterface();
    ModelGraphicalInterface(const ModelGraphicalInterface&) = delete;
    ModelGraphicalInterface& operator=(const ModelGraphicalInterface&) = delete;

    // Where the record came from.
    virtual bool getRefMdlInMemOnly() const = 0; // the model was never saved
    virtual vnsvString getModelName() const = 0;
    virtual vnsvString getModelFileName() const = 0;
    virtual bool isDirty() const = 0;
    virtual bool isLibrary() const = 0;
    virtual bool mdlHasGraphicalInterface() const = 0;

    // The interface of a loaded diagram, taken whole from the diagram now and kept after it goes: its
    // name and file, its declared arguments (with their default values; the elements only while
    // ParameterTestPoint is above 0), its ordered-arguments setting and, with
    // GraphicalInterfaceExternalFileReferences at 1 or more, the model blocks of its root graph.
    static std::shared_ptr<ModelGraphicalInterface> fromDiagram(const VNRootBD& diagram);
    // The interface of the named model for the block: the open diagram of the name, else the model
    // file that the dispatcher finds, loaded for the time it takes to read it. A model that cannot be
    // found or read throws the loader's Vantric:ModelFile:CannotLoad; a protected model's interface
    // is read from its package.
    static std::shared_ptr<ModelGraphicalInterface> open(const VNBlock* block, const vnsvString& modelName);

    // ---- scalar queries (an index is counted from 0; one out of range throws std::out_of_range)
    std::size_t getNInports() const noexcept { return mRecord->inports.size(); }
    std::size_t getNOutports() const noexcept { return mRecord->outports.size(); }
    std::size_t getNConnports() const noexcept { return mRecord->connports.size(); }
    const vnsvString& getModelVersion() const noexcept { return mRecord->modelVersion; }
    // The argument names: with asStored, or while ParameterTestPoint is off, as the model stores
    // them; otherwise the names (empty pieces dropped) sorted by code units and joined with ",".
    std::u16string getParamArgNames(bool asStored) const;

    std::size_t getNumModelReferenceNames() const noexcept { return mRecord->modelReferenceNames.size(); }
    // The encoded entry: the model block's path and the model it references.
    const vnsvString& getModelReferenceName(std::size_t i) const { return mRecord->modelReferenceNames.at(i); }

    std::size_t getNumResetEvents() const noexcept { return mRecord->resetEvents.size(); }
    const GraphicalInterface::ResetEvent& getResetEvent(std::size_t i) const { return mRecord->resetEvents.at(i); }
    const vnsvString& getResetEventName(std::size_t i) const { return getResetEvent(i).name; }
    bool getResetIncludeImplicitInitialize(std::size_t i) const { return getResetEvent(i).includeImplicitInitialize; }
    std::size_t getNumPeriodicEvents() const noexcept { return mRecord->periodicEvents.size(); }
    const GraphicalInterface::PeriodicEvent& getPeriodicEvent(std::size_t i) const { return mRecord->periodicEvents.at(i); }
    const vnsvString& getPeriodicEventPeriod(std::size_t i) const { return getPeriodicEvent(i).period; }
    const vnsvString& getPeriodicEventOffset(std::size_t i) const { return getPeriodicEvent(i).offset; }
    const vnsvString& getPeriodicEventIndex(std::size_t i) const { return getPeriodicEvent(i).index; }

    bool getHasInitializeEvent() const noexcept { return mRecord->hasInitializeEvent; }
    bool getHasTerminateEvent() const noexcept { return mRecord->hasTerminateEvent; }
    bool getIsExportFunctionModel() const noexcept { return mRecord->isExportFunctionModel; }
    bool getHasParameterArgumentInfo() const noexcept { return mRecord->hasParameterArgumentInfo; }
    bool hasOrderedModelArguments() const noexcept { return mRecord->orderedModelArguments; }

    const vnsvString& getInportDisplayName(std::size_t i) const { return mRecord->inports.at(i).displayName; }
    const vnsvString& getInputSignalName(std::size_t i) const { return mRecord->inports.at(i).signalName; }
    const vnsvString& getInputUnitExpr(std::size_t i) const { return mRecord->inports.at(i).unitExpr; }
    const vnsvString& getInportBusName(std::size_t i) const { return mRecord->inports.at(i).busName; }
    // "on" when the inport latches its input (latch 2), latches outside (latch 1), outputs a
    // function call; "off" otherwise.
    std::string getInputLatchParam(std::size_t i) const;
    std::string getInputLatchOutsideParam(std::size_t i) const;
    std::string getInputWithFcnCallOutputParam(std::size_t i) const;

    const vnsvString& getOutportDisplayName(std::size_t i) const { return mRecord->outports.at(i).displayName; }
    const vnsvString& getOutputSignalName(std::size_t i) const { return mRecord->outports.at(i).signalName; }
    const vnsvString& getOutputUnitExpr(std::size_t i) const { return mRecord->outports.at(i).unitExpr; }
    const vnsvString& getOutportBusName(std::size_t i) const { return mRecord->outports.at(i).busName; }
    std::string getOutputBusAsStruct(std::size_t i) const;

    bool hasTriggerPort() const noexcept { return !mRecord->trigports.empty(); }
    bool hasEnablePort() const noexcept { return !mRecord->enableports.empty(); }
    // Fields of the first trigger or enable port; empty when there is none.
    std::u16string getTriggerPortName() const;
    std::string getTriggerPortTriggerType() const;
    std::string getTriggerPortEnableStates() const;
    std::u16string getEnablePortName() const;
    std::string getEnablePortEnableStates() const;

    const vnsvString& getConnportName(std::size_t i) const { return mRecord->connports.at(i).name; }
    const vnsvString& getConnportSide(std::size_t i) const { return mRecord->connports.at(i).side; }
    const vnsvString& getConnportDomain(std::size_t i) const { return mRecord->connports.at(i).domain; }

    std::size_t getNumExternalFileReferences() const noexcept { return mRecord->externalFileReferences.size(); }
    const std::u16string& getExternalFileReference(std::size_t i) const;
    const std::u16string& getExternalFileReferencePath(std::size_t i) const;
    const std::u16string& getExternalFileReferenceSID(std::size_t i) const;
    // "MODEL_BLOCK" for type 1, else "LIBRARY_BLOCK".
    std::string getExternalFileReferenceType(std::size_t i) const;

    std::size_t getNumProvidedFunctions() const noexcept { return mRecord->providedFunctions.size(); }
    const GraphicalInterface::ProvidedFunction& getProvidedFunction(std::size_t i) const
    {
        return mRecord->providedFunctions.at(i);
    }
    std::size_t getNumRequiredFunctions() const noexcept { return mRecord->requiredFunctions.size(); }
    const GraphicalInterface::RequiredFunction& getRequiredFunction(std::size_t i) const
    {
        return mRecord->requiredFunctions.at(i);
    }
    std::size_t getNumParameterArguments() const noexcept { return mRecord->parameterArguments.size(); }
    const ParameterArgumentElement& getParameterArgument(std::size_t i) const { return mRecord->parameterArguments.at(i); }

    // ---- array queries: each a new array that the caller owns (dxDestroyArray). The text columns
    // are a 1x1 structure with one field per element, named by prefix and index, each a character
    // array. When the array library has no memory they throw a bad-allocation exception.
    dxArray_tag* getInportNames() const;
    dxArray_tag* getInputSignalNames() const;
    dxArray_tag* getInputUnitExprs() const;
    dxArray_tag* getInputLatchParams() const;
    dxArray_tag* getInputLatchOutsideParams() const;
    dxArray_tag* getInputWithFcnCallOutputParams() const;
    dxArray_tag* getInportBusNames() const;
    dxArray_tag* getOutportNames() const;
    dxArray_tag* getOutputSignalNames() const;
    dxArray_tag* getOutputUnitExprs() const;
    dxArray_tag* getOutportBusNames() const;
    dxArray_tag* getOutputBusAsStructs() const;
    dxArray_tag* getModelReferenceNames() const;
    dxArray_tag* getExternalFileReference() const;
    dxArray_tag* getExternalFileReferencePath() const;
    dxArray_tag* getExternalFileReferenceType() const;
    // The names of the connection ports on one side, in list order (prefix "port").
    dxArray_tag* getConnportNamesForSide(BlockSide side) const;
    dxArray_tag* getLeftConnportNames() const { return getConnportNamesForSide(LEFT_SIDE); }
    dxArray_tag* getRightConnportNames() const { return getConnportNamesForSide(RIGHT_SIDE); }
    // N x 1 structure arrays: "EventName" (text), "IncludeImplicitInitialize" (logical scalar); and
    // "Period", "Offset", "Index" (texts). No events give a structure array without rows.
    dxArray_tag* getResetEvents() const;
    dxArray_tag* getPeriodicEvents() const;
    // N x 1 structure array "DisplayName", "ArgName", "FullPath", "DefaultValue" (texts) and
    // "PromoteToAllAncestors" (logical scalar): one row per argument element; without elements one
    // row per non-empty name of getParamArgNames(false) (the name twice, two empty texts, false);
    // null when there are neither.
    dxArray_tag* getParameterArguments() const;

    // ---- test-pointed signals
    // This model's own test-pointed signals, then, depth first in the order of the model reference
    // names, those of each referenced model with their block paths under the model block's path.
    // The flag is handed on unchanged. A referenced model whose interface cannot be opened is left
    // out; a model reached again throws Vantric:modelReference:CycleNotAllowed.
    SigInfoList getTestPointedSigInfo(bool flag, ModelRefEvalType type) const;
    // The same below the models already on the path (left as it was, unless a cycle was found).
    SigInfoList getTestPointedSigInfo(bool flag, ModelRefEvalType type, std::vector<vnsvString>& path) const;
    // Throws Vantric:modelReference:CycleNotAllowed (the first name on the path, all names joined
    // with ":") when this model is on the path already, after appending it to the path.
    void checkForCycle(std::vector<vnsvString>& path) const;
    SigInfoList getTestPointedSigInfoForThisModel() const;
    // A copy of the record with its block path, and the path of each of its pairs, put under the
    // prefix (a path of the model block that references the record's model).
    static std::unique_ptr<ModelRefSigInfo> copySigInfo(const ModelRefSigInfo& info, const char* prefix);

    // Writes the record as one element of the model-file writer, under getModelName; the flag says
    // whether the test-pointed signals are written.
    void writeGraphicalInterface(vns::writer::blockDiagram& writer, bool withTestPoints) const;

    bool getCollectTestpoints() const noexcept { return mCollectTestpoints; }
    const std::shared_ptr<ModelGraphicalInterfaceFactory>& getFactory() const noexcept { return mFactory; }

protected:
    // The 1x1 structure of the column `type` of `count` elements (a type above 15 gives empty texts).
    dxArray_tag* fillDxArrayWithGraphicalInterfaceInMdlFile(const char* prefix, GraphIntrNameTypes type,
                                                            std::size_t count) const;

private:
    std::shared_ptr<ModelGraphicalInterfaceFactory> mFactory;
    bool mCollectTestpoints = false;
    std::shared_ptr<vnsGraphicalInterface> mRecord;
};

// The interface of a diagram loaded in memory; the record was built from it by the loader.
class VN_EXPORT FullyLoadedGraphicalInterface : public ModelGraphicalInterface {
public:
    FullyLoadedGraphicalInterface(const VNRootBD* diagram, std::shared_ptr<vnsGraphicalInterface> record,
                                  bool collectTestpoints, std::shared_ptr<ModelGraphicalInterfaceFactory> factory);

    bool getRefMdlInMemOnly() const override;
    vnsvString getModelName() const override;
    vnsvString getModelFileName() const override;
    bool isDirty() const override;
    bool isLibrary() const override;
    bool mdlHasGraphicalInterface() const override;

private:
    const VNRootBD* mDiagram; // not owned
};

// The interface of a protected model, read from the interface part of its package. What the reader
// cannot read passes to the caller.
class VN_EXPORT DXOBasedGraphicalInterface : public ModelGraphicalInterface {
public:
    DXOBasedGraphicalInterface(const vnsvString& file, bool collectTestpoints,
                               std::shared_ptr<ModelGraphicalInterfaceFactory> factory);

    bool getRefMdlInMemOnly() const override { return false; }
    vnsvString getModelName() const override { return mModelName; }
    vnsvString getModelFileName() const override { return mFileName; }
    bool isDirty() const override { return false; }
    bool isLibrary() const override { return false; }
    bool mdlHasGraphicalInterface() const override { return true; }

private:
    vnsvString mFileName; // the package's file name without its folders
    vnsvString mModelName;
};

// The interface stored in a model file, read without loading the model.
class VN_EXPORT MDLInfoGraphicalInterface : public ModelGraphicalInterface {
public:
    MDLInfoGraphicalInterface(std::shared_ptr<vnsMDLInfo> info, bool collectTestpoints,
                              std::shared_ptr<ModelGraphicalInterfaceFactory> factory);

    bool getRefMdlInMemOnly() const override { return false; }
    vnsvString getModelName() const override;
    vnsvString getModelFileName() const override;
    bool isDirty() const override { return false; }
    bool isLibrary() const override;
    bool mdlHasGraphicalInterface() const override;

private:
    std::shared_ptr<vnsMDLInfo> mInfo;
};

// An interface given whole: a record with the model's name, file and library flag, kept without the
// diagram it describes (what fromDiagram and open hand out).
class VN_EXPORT RecordGraphicalInterface : public ModelGraphicalInterface {
public:
    explicit RecordGraphicalInterface(const Contents& contents);
    RecordGraphicalInterface(const vnsvString& modelName, std::shared_ptr<vnsGraphicalInterface> record,
                             bool collectTestpoints = true,
                             std::shared_ptr<ModelGraphicalInterfaceFactory> factory = nullptr);

    bool getRefMdlInMemOnly() const override { return mModelFileName.empty(); }
    vnsvString getModelName() const override { return mModelName; }
    vnsvString getModelFileName() const override { return mModelFileName; }
    bool isDirty() const override { return false; }
    bool isLibrary() const override { return mIsLibrary; }
    bool mdlHasGraphicalInterface() const override { return true; }

private:
    vnsvString mModelName;
    vnsvString mModelFileName;
    bool mIsLibrary = false;
};

} // namespace mdlref
