#pragma once
// What a model block takes over from its referenced model's interface without comparing it: the
// functions the model provides and calls, its events, test-pointed signals, model references,
// external file references and parameter arguments. Refreshed whole from the interface each time
// the block's interface information is refreshed.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VNBlock;
struct ModelRefSigInfo;

namespace mdlref {

enum ModelRefEvalType : int;
class ModelGraphicalInterface;
class ParameterArgument;

class VN_EXPORT UncheckedInterfaceParameters {
public:
    using ResetEvent = std::pair<vnsvString, bool>;
    using PeriodicEvent = std::array<vnsvString, 3>; // period, offset, index
    using SigInfoList = std::vector<std::unique_ptr<ModelRefSigInfo>>;

    // Empty: the model-reference names and the inputs with function-call outputs are 1x1 structures
    // without fields (a bad-allocation error when they cannot be made), the other arrays none.
    UncheckedInterfaceParameters();
    // An independent object: shared copies of the arrays, copies of every record, list and text.
    UncheckedInterfaceParameters(const UncheckedInterfaceParameters& other);
    UncheckedInterfaceParameters& operator=(const UncheckedInterfaceParameters&) = delete;
    ~UncheckedInterfaceParameters();

    // Takes everything over from the interface for the model block; answers the new ordered-model-
    // arguments flag. The flag and the evaluation type go to the test-point walk. Errors of the
    // interface, of the catalogue and of the block's setters pass to the caller; what was refreshed
    // before the error stays refreshed.
    bool refreshAgainstRefModel(const std::shared_ptr<const ModelGraphicalInterface>& intrf, bool testpoints,
                                ModelRefEvalType type, VNBlock* block);
    void refreshTestpointedSignals(const std::shared_ptr<const ModelGraphicalInterface>& intrf, bool testpoints,
                                   ModelRefEvalType type);
    // Replaces the parameter arguments by an n-by-1 structure of the collected arguments (fields
    // DisplayName, ArgName, ModelName, FullPath, SIDPath, DefaultValue).
    void augmentParamArgs(const std::vector<ParameterArgument>& arguments);

    // The text of a provided function's prototype with its name, where it stands as a name of its
    // own (not inside a longer identifier), replaced by the qualified name. The name is taken
    // literally: no character of it has a meaning of its own. An empty name replaces nothing.
    static std::string qualifyPrototype(const std::string& prototype, const std::string& name,
                                        const std::string& qualified);

    // ---- what was taken over
    const dxArray* getModelReferenceNames() const noexcept { return mModelReferenceNames.get(); }
    void setModelReferenceNames(const dxArray* names);
    const SigInfoList& getTestPointedSignals() const noexcept { return mTestPointedSignals; }
    const std::string& getOldVerWarnReportedMdl() const noexcept { return mOldVerWarnReportedMdl; }
    void setOldVerWarnReportedMdl(std::string model) { mOldVerWarnReportedMdl = std::move(model); }
    bool isDirty() const noexcept { return mDirty; }
    const dxArray* getInputWithFcnCallOutputParams() const noexcept { return mInputWithFcnCallOutputParams.get(); }
    void setInputWithFcnCallOutputParams(const dxArray* params);
    const dxArray* getExternalFileReferences() const noexcept { return mExternalFileReferences.get(); }
    const dxArray* getExternalFileReferencePaths() const noexcept { return mExternalFileReferencePaths.get(); }
    const dxArray* getExternalFileReferenceTypes() const noexcept { return mExternalFileReferenceTypes.get(); }
    const vn::fcncall::GraphFunctionCatalog& getFunctionCatalog() const noexcept { return mFunctionCatalog; }
    const std::vector<std::string>& getFunctionPrototypes() const noexcept { return mFunctionPrototypes; }
    const std::unordered_map<std::u16string, std::vector<std::string>>& getFunctionPaths() const noexcept
    {
        return mFunctionPaths;
    }
    bool getIsExportFunctionModel() const noexcept { return mIsExportFunctionModel; }
    const std::vector<ResetEvent>& getResetEvents() const noexcept { return mResetEvents; }
    const std::vector<PeriodicEvent>& getPeriodicEvents() const noexcept { return mPeriodicEvents; }
    bool getHasInitializeEvent() const noexcept { return mHasInitializeEvent; }
    bool getHasTerminateEvent() const noexcept { return mHasTerminateEvent; }
    const vnsvString& getParamArgNames() const noexcept { return mParamArgNames; }
    const dxArray* getParameterArguments() const noexcept { return mParameterArguments.get(); }
    const std::optional<std::u16string>& getParameterArgumentError() const noexcept { return mParameterArgumentError; }
    void setParameterArgumentError(std::u16string text) { mParameterArgumentError = std::move(text); }
    bool hasOrderedModelArguments() const noexcept { return mOrderedModelArguments; }

private:
    matrix::unique_dxarray_ptr mModelReferenceNames;
    SigInfoList mTestPointedSignals;
    std::string mOldVerWarnReportedMdl;
    bool mDirty = false;
    matrix::unique_dxarray_ptr mInputWithFcnCallOutputParams;
    matrix::unique_dxarray_ptr mExternalFileReferences;
    matrix::unique_dxarray_ptr mExternalFileReferencePaths;
    matrix::unique_dxarray_ptr mExternalFileReferenceTypes;
    vn::fcncall::GraphFunctionCatalog mFunctionCatalog;
    std::vector<std::string> mFunctionPrototypes;
    std::unordered_map<std::u16string, std::vector<std::string>> mFunctionPaths;
    bool mIsExportFunctionModel = false;
    std::vector<ResetEvent> mResetEvents;
    std::vector<PeriodicEvent> mPeriodicEvents;
    bool mHasInitializeEvent = false;
    bool mHasTerminateEvent = false;
    vnsvString mParamArgNames;
    matrix::unique_dxarray_ptr mParameterArguments;
    std::optional<std::u16string> mParameterArgumentError;
    bool mOrderedModelArguments = true;
};

} // namespace mdlref
