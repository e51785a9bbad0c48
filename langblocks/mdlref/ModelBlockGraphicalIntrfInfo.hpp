#pragma once
// The cached interface of a model block's referenced model, as last read at a refresh: what the
// block shows of the model without loading it. Each model block owns its own object; a clone gets a
// copy made for it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
struct dxArray_tag;

namespace mdlref {

class ModelGraphicalInterface;

class VN_EXPORT ModelBlockGraphicalIntrfInfo {
public:
    explicit ModelBlockGraphicalIntrfInfo(const VNBlock* block) noexcept : mBlock(block) {}
    // A copy of another block's interface, made for `block`.
    ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other, const VNBlock* block);
    virtual ~ModelBlockGraphicalIntrfInfo();
    ModelBlockGraphicalIntrfInfo& operator=(const ModelBlockGraphicalIntrfInfo&) = delete;

    const VNBlock* getBlock() const noexcept { return mBlock; }
    // Whether the interface was read from a model (false for a fresh, empty interface).
    bool isEmpty() const noexcept { return mInputPortNames.empty() && mOutputPortNames.empty() && mModelVersion.empty(); }

    // The lists of names and settings of the model's ports, each a structure of texts as the model
    // block's list parameters hand them in (kept as given, copied; null: none).
    enum ListKind : int {
        InportNames,
        OutportNames,
        LeftConnportNames,
        RightConnportNames,
        InportBusObjectNames,
        OutportBusObjectNames,
        OutputBusAsStruct,
        OutputSignalNames,
        InputSignalNames,
        InputLatchParams,
        OutputUnitExprs,
        InputUnitExprs,
        ModelRefNames,
        InputLatchOutsideParams,
        NumListKinds
    };
    void setList(ListKind kind, const dxArray_tag* value);
    const dxArray_tag* getList(ListKind kind) const noexcept { return mLists[kind].get(); }

    void setInportNames(const dxArray_tag* v) { setList(InportNames, v); }
    const dxArray_tag* getInportNames() const noexcept { return getList(InportNames); }
    void setOutportNames(const dxArray_tag* v) { setList(OutportNames, v); }
    const dxArray_tag* getOutportNames() const noexcept { return getList(OutportNames); }
    void setLeftConnportNames(const dxArray_tag* v) { setList(LeftConnportNames, v); }
    const dxArray_tag* getLeftConnportNames() const noexcept { return getList(LeftConnportNames); }
    void setRightConnportNames(const dxArray_tag* v) { setList(RightConnportNames, v); }
    const dxArray_tag* getRightConnportNames() const noexcept { return getList(RightConnportNames); }
    void setInportBusObjectNames(const dxArray_tag* v) { setList(InportBusObjectNames, v); }
    void setOutportBusObjectNames(const dxArray_tag* v) { setList(OutportBusObjectNames, v); }
    void setOutputBusAsStruct(const dxArray_tag* v) { setList(OutputBusAsStruct, v); }
    void setOutputSignalNames(const dxArray_tag* v) { setList(OutputSignalNames, v); }
    const dxArray_tag* getOutputSignalNames() const noexcept { return getList(OutputSignalNames); }
    void setInputSignalNames(const dxArray_tag* v) { setList(InputSignalNames, v); }
    const dxArray_tag* getInputSignalNames() const noexcept { return getList(InputSignalNames); }
    void setInputLatchParams(const dxArray_tag* v) { setList(InputLatchParams, v); }
    void setOutputUnitExprs(const dxArray_tag* v) { setList(OutputUnitExprs, v); }
    const dxArray_tag* getOutputUnitExprs() const noexcept { return getList(OutputUnitExprs); }
    void setInputUnitExprs(const dxArray_tag* v) { setList(InputUnitExprs, v); }
    const dxArray_tag* getInputUnitExprs() const noexcept { return getList(InputUnitExprs); }
    void setModelRefNames(const dxArray_tag* v) { setList(ModelRefNames, v); }
    const dxArray_tag* getModelRefNames() const noexcept { return getList(ModelRefNames); }
    void setInputLatchOutsideParams(const dxArray_tag* v) { setList(InputLatchOutsideParams, v); }

    std::vector<std::u16string> mInputPortNames;
    std::vector<std::u16string> mOutputPortNames;
    std::u16string mModelVersion;
    // The referenced model was an export-function model when the interface was read.
    bool mIsExportFunctionModel = false;

    bool getIsExportFunctionModel() const noexcept { return mIsExportFunctionModel; }
    // The interface was read from a model with unsaved changes.
    bool mSyncedFromDirtyModel = false;
    bool getSyncedFromDirtyModel() const noexcept { return mSyncedFromDirtyModel; }

    // --- event ports and port groups
    // The referenced model's reset events (name, whether the reset also initializes), its periodic
    // events (period, offset and sample-time index texts), in the order the interface lists them,
    // and the catalogue of the functions it defines and calls.
    using ResetEvent = std::pair<std::u16string, bool>;
    struct PeriodicEvent {
        std::u16string period;
        std::u16string offset;
        std::u16string tsIdx;
    };
    std::vector<ResetEvent> mResetEvents;
    std::vector<PeriodicEvent> mPeriodicEvents;
    vn::fcncall::GraphFunctionCatalog mFunctionCatalog;
    const std::vector<ResetEvent>& getResetEvents() const noexcept { return mResetEvents; }
    const std::vector<PeriodicEvent>& getPeriodicEvents() const noexcept { return mPeriodicEvents; }
    const vn::fcncall::GraphFunctionCatalog& getFunctionCatalog() const noexcept { return mFunctionCatalog; }
    // --- parameter arguments
    // Takes the referenced model's argument names (as stored), its ordered-arguments flag and its
    // argument table (an N-by-1 structure array: DisplayName, ArgName, FullPath, DefaultValue as
    // texts, PromoteToAllAncestors logical; none when the model has no arguments) from its
    // interface. A table that cannot be made keeps the error's text for getParameterArguments.
    void setParameterArgumentsFromInterface(const ModelGraphicalInterface& intrf);
    bool hasOrderedModelArguments() const noexcept { return mOrderedModelArguments; }
    void setOrderedModelArguments(bool on) noexcept { mOrderedModelArguments = on; }
    const std::u16string& getParameterArgumentNamesFromGraphicalInterface() const noexcept { return mParamArgNames; }
    void setParameterArgumentNamesFromGraphicalInterface(std::u16string names) { mParamArgNames = std::move(names); }
    // The argument table (null: none), held by the info; throws the block diagnostic
    // Vantric:dialog:ModelRefArgsTableError when the table could not be made.
    const dxArray_tag* getParameterArguments() const;
    // Keeps a copy of the table (null: none).
    void setParameterArguments(const dxArray_tag* table);
    void setArgumentsTableError(std::u16string text) { mArgsTableError = std::move(text); }
    // --- opening model blocks
    // The info's state value (0 when made for a block, kept by a copy; the engine's codes, 2: the
    // info was read from a protected model's package).
    std::int32_t getState() const noexcept { return mState; }
    void setState(std::int32_t state) noexcept { mState = state; }

private:
    struct DestroyArray {
        void operator()(dxArray_tag* array) const noexcept;
    };
    std::array<std::unique_ptr<dxArray_tag, DestroyArray>, NumListKinds> mLists;
    const VNBlock* mBlock;
    // --- parameter arguments
    bool mOrderedModelArguments = true;
    std::u16string mParamArgNames;
    std::unique_ptr<dxArray_tag, DestroyArray> mParameterArguments;
    std::u16string mArgsTableError;
    // --- opening model blocks
    std::int32_t mState = 0;
};

} // namespace mdlref
