#pragma once
// The cached interface of a model block's referenced model, as last read at a refresh: what the
// block shows of the model without loading it. Each model block owns its own object; a clone gets a
// copy made for it.
//
// Two halves: the checked interface (the port and bus lists that the block saves as its list
// parameters and that the mismatch check compares with the model's current interface), and the
// unchecked interface (everything else, taken over at each refresh without comparison).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include "langblocks/mdlref/UncheckedInterfaceParameters.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
struct dxArray_tag;
struct ModelRefSigInfo;

namespace mdlref {

enum ModelRefEvalType : int;
class ModelGraphicalInterface;

// The checked interface: thirteen lists, each a 1x1 structure with one text field per port (in port
// order), as the referenced model's array queries give them. Null stands for no list.
class VN_EXPORT InterfaceMismatchDiagnosticParameters {
public:
    // The lists in the order they are kept and refreshed.
    enum Item : int {
        InportNames,
        InputSignalNames,
        InputUnitExprs,
        OutportNames,
        InportBusObjectNames,
        OutportBusObjectNames,
        OutputSignalNames,
        OutputUnitExprs,
        LeftConnportNames,
        RightConnportNames,
        InputLatchParams,
        InputLatchOutsideParams,
        OutputBusAsStruct,
        NumItems
    };

    // Thirteen empty lists (1x1 structures without fields); a bad-allocation error when one cannot
    // be made.
    InterfaceMismatchDiagnosticParameters();
    // Shared copies of the other's lists (null stays null).
    InterfaceMismatchDiagnosticParameters(const InterfaceMismatchDiagnosticParameters& other);
    InterfaceMismatchDiagnosticParameters& operator=(const InterfaceMismatchDiagnosticParameters&) = delete;
    ~InterfaceMismatchDiagnosticParameters();

    const dxArray_tag* get(Item item) const noexcept { return mLists[item].get(); }
    // Stores a shared copy (null: none); on a failed copy the old list stays.
    void set(Item item, const dxArray_tag* value);

    // Makes every list equal to the interface's (the connection-port lists only while
    // ModelReferenceConnectionPortSupport is on), then sets the block's trigger port name and type,
    // enable port name and model version and brings its parameter arguments in line. No rollback:
    // lists replaced before an error keep their new values.
    void refreshAgainstRefModel(const std::shared_ptr<const ModelGraphicalInterface>& intrf, VNBlock* block,
                                ModelRefEvalType type);

private:
    // Destroyed from the last to the first.
    std::array<matrix::unique_dxarray_ptr, NumItems> mLists;
};

class VN_EXPORT ModelBlockGraphicalIntrfInfo {
public:
    // Empty lists and empty unchecked parameters for the block.
    explicit ModelBlockGraphicalIntrfInfo(VNBlock* block);
    // A copy of another block's interface, made for `block` (the clone points at its own block).
    ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo& other, VNBlock* block);
    ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo* other, VNBlock* block)
        : ModelBlockGraphicalIntrfInfo(*other, block)
    {
    }
    virtual ~ModelBlockGraphicalIntrfInfo();
    ModelBlockGraphicalIntrfInfo(const ModelBlockGraphicalIntrfInfo&) = delete;
    ModelBlockGraphicalIntrfInfo& operator=(const ModelBlockGraphicalIntrfInfo&) = delete;

    VNBlock* getBlock() const noexcept { return mBlock; }

    // ---- checked interface
    // Setters store a shared copy of the argument (not owned; null stores null). List getters return
    // the stored value itself (may be null; not owned by the caller). Entry getters give entry i as
    // text, empty when the list is null, not a structure or empty.
    void setInportNames(const dxArray_tag* v) { mMismatch->set(Mismatch::InportNames, v); }
    const dxArray_tag* getInportNames() const noexcept { return mMismatch->get(Mismatch::InportNames); }
    vnsvString getInportName(std::int32_t i) const { return entry(Mismatch::InportNames, i); }
    void setInputSignalNames(const dxArray_tag* v) { mMismatch->set(Mismatch::InputSignalNames, v); }
    const dxArray_tag* getInputSignalNames() const noexcept { return mMismatch->get(Mismatch::InputSignalNames); }
    void setInputUnitExprs(const dxArray_tag* v) { mMismatch->set(Mismatch::InputUnitExprs, v); }
    const dxArray_tag* getInputUnitExprs() const noexcept { return mMismatch->get(Mismatch::InputUnitExprs); }
    vnsvString getInputUnitExpr(std::int32_t i) const { return entry(Mismatch::InputUnitExprs, i); }
    void setOutportNames(const dxArray_tag* v) { mMismatch->set(Mismatch::OutportNames, v); }
    const dxArray_tag* getOutportNames() const noexcept { return mMismatch->get(Mismatch::OutportNames); }
    vnsvString getOutportName(std::int32_t i) const { return entry(Mismatch::OutportNames, i); }
    void setInportBusObjectNames(const dxArray_tag* v) { mMismatch->set(Mismatch::InportBusObjectNames, v); }
    const dxArray_tag* getInportBusObjectNames() const noexcept { return mMismatch->get(Mismatch::InportBusObjectNames); }
    void setOutportBusObjectNames(const dxArray_tag* v) { mMismatch->set(Mismatch::OutportBusObjectNames, v); }
    const dxArray_tag* getOutportBusObjectNames() const noexcept
    {
        return mMismatch->get(Mismatch::OutportBusObjectNames);
    }
    void setOutputSignalNames(const dxArray_tag* v) { mMismatch->set(Mismatch::OutputSignalNames, v); }
    const dxArray_tag* getOutputSignalNames() const noexcept { return mMismatch->get(Mismatch::OutputSignalNames); }
    void setOutputUnitExprs(const dxArray_tag* v) { mMismatch->set(Mismatch::OutputUnitExprs, v); }
    const dxArray_tag* getOutputUnitExprs() const noexcept { return mMismatch->get(Mismatch::OutputUnitExprs); }
    vnsvString getOutputUnitExpr(std::int32_t i) const { return entry(Mismatch::OutputUnitExprs, i); }
    void setLeftConnportNames(const dxArray_tag* v) { mMismatch->set(Mismatch::LeftConnportNames, v); }
    const dxArray_tag* getLeftConnportNames() const noexcept { return mMismatch->get(Mismatch::LeftConnportNames); }
    vnsvString getLeftConnportName(std::int32_t i) const { return entry(Mismatch::LeftConnportNames, i); }
    void setRightConnportNames(const dxArray_tag* v) { mMismatch->set(Mismatch::RightConnportNames, v); }
    const dxArray_tag* getRightConnportNames() const noexcept { return mMismatch->get(Mismatch::RightConnportNames); }
    vnsvString getRightConnportName(std::int32_t i) const { return entry(Mismatch::RightConnportNames, i); }
    void setInputLatchParams(const dxArray_tag* v) { mMismatch->set(Mismatch::InputLatchParams, v); }
    const dxArray_tag* getInputLatchParams() const noexcept { return mMismatch->get(Mismatch::InputLatchParams); }
    void setInputLatchOutsideParams(const dxArray_tag* v) { mMismatch->set(Mismatch::InputLatchOutsideParams, v); }
    const dxArray_tag* getInputLatchOutsideParams() const noexcept
    {
        return mMismatch->get(Mismatch::InputLatchOutsideParams);
    }
    void setOutputBusAsStruct(const dxArray_tag* v) { mMismatch->set(Mismatch::OutputBusAsStruct, v); }
    const dxArray_tag* getOutputBusAsStruct() const noexcept { return mMismatch->get(Mismatch::OutputBusAsStruct); }

    // The block's list parameters by kind: the thirteen checked lists and the model-reference names
    // of the unchecked half.
    enum ListKind : int {
        InportNames = InterfaceMismatchDiagnosticParameters::InportNames,
        InputSignalNames = InterfaceMismatchDiagnosticParameters::InputSignalNames,
        InputUnitExprs = InterfaceMismatchDiagnosticParameters::InputUnitExprs,
        OutportNames = InterfaceMismatchDiagnosticParameters::OutportNames,
        InportBusObjectNames = InterfaceMismatchDiagnosticParameters::InportBusObjectNames,
        OutportBusObjectNames = InterfaceMismatchDiagnosticParameters::OutportBusObjectNames,
        OutputSignalNames = InterfaceMismatchDiagnosticParameters::OutputSignalNames,
        OutputUnitExprs = InterfaceMismatchDiagnosticParameters::OutputUnitExprs,
        LeftConnportNames = InterfaceMismatchDiagnosticParameters::LeftConnportNames,
        RightConnportNames = InterfaceMismatchDiagnosticParameters::RightConnportNames,
        InputLatchParams = InterfaceMismatchDiagnosticParameters::InputLatchParams,
        InputLatchOutsideParams = InterfaceMismatchDiagnosticParameters::InputLatchOutsideParams,
        OutputBusAsStruct = InterfaceMismatchDiagnosticParameters::OutputBusAsStruct,
        ModelRefNames,
        NumListKinds
    };
    void setList(ListKind kind, const dxArray_tag* value);
    const dxArray_tag* getList(ListKind kind) const noexcept;

    // ---- unchecked interface
    void setModelRefNames(const dxArray_tag* v) { mUnchecked->setModelReferenceNames(v); }
    const dxArray_tag* getModelRefNames() const noexcept { return mUnchecked->getModelReferenceNames(); }
    void setInputWithFcnCallOutputParams(const dxArray_tag* v) { mUnchecked->setInputWithFcnCallOutputParams(v); }
    const dxArray_tag* getInputWithFcnCallOutputParams() const noexcept
    {
        return mUnchecked->getInputWithFcnCallOutputParams();
    }
    const vn::fcncall::GraphFunctionCatalog& getFunctionCatalog() const noexcept
    {
        return mUnchecked->getFunctionCatalog();
    }
    const std::vector<std::string>& getVantricFunctionPrototypes() const noexcept
    {
        return mUnchecked->getFunctionPrototypes();
    }
    // A copy of the bus-object names stored for the function (empty when the name is unknown).
    std::vector<std::string> getVantricFunctionOutArgBusObjectNames(const std::u16string& function) const;
    vnsvString getParameterArgumentNamesFromGraphicalInterface() const { return mUnchecked->getParamArgNames(); }
    // The argument table (null: none); while the last collection of arguments failed, the block
    // raises Vantric:dialog:ModelRefArgsTableError with that failure's text instead.
    const dxArray_tag* getParameterArguments() const;
    bool hasOrderedModelArguments() const noexcept { return mUnchecked->hasOrderedModelArguments(); }
    bool getIsExportFunctionModel() const noexcept { return mUnchecked->getIsExportFunctionModel(); }
    bool getHasInitializeEvent() const noexcept { return mUnchecked->getHasInitializeEvent(); }
    bool getHasTerminateEvent() const noexcept { return mUnchecked->getHasTerminateEvent(); }
    bool getSyncedFromDirtyModel() const noexcept { return mUnchecked->isDirty(); }
    using ResetEvent = UncheckedInterfaceParameters::ResetEvent;
    using PeriodicEvent = UncheckedInterfaceParameters::PeriodicEvent;
    const std::vector<ResetEvent>& getResetEvents() const noexcept { return mUnchecked->getResetEvents(); }
    const std::vector<PeriodicEvent>& getPeriodicEvents() const noexcept { return mUnchecked->getPeriodicEvents(); }
    std::size_t getNumTestPointedSignals() const noexcept { return mUnchecked->getTestPointedSignals().size(); }
    // Record i (no bound check).
    const ModelRefSigInfo* getTestPointedSignal(std::size_t i) const noexcept
    {
        return mUnchecked->getTestPointedSignals()[i].get();
    }
    const UncheckedInterfaceParameters::SigInfoList& getTestPointedSignalInfo() const noexcept
    {
        return mUnchecked->getTestPointedSignals();
    }
    void setOldVerWarnReportedMdl(const std::u16string& model);
    std::u16string getOldVerWarnReportedMdl() const;
    const UncheckedInterfaceParameters& getUncheckedInterfaceParameters() const noexcept { return *mUnchecked; }

    // ---- refresh
    // Makes the checked lists equal to the interface's (with the block's control-port settings and
    // parameter arguments).
    void refreshCheckedInterface(const std::shared_ptr<const ModelGraphicalInterface>& intrf, ModelRefEvalType type);
    // Takes the unchecked half over from the interface; with GraphicalInterfaceExternalFileReferences
    // at 2 or more also collects the parameter arguments through the models below (a failed
    // collection is recorded for getParameterArguments, not thrown). With ParameterTestPoint at 6 or
    // more as well, throws Vantric:modelReference:ParameterTestPointExternalFileReferencesMismatch.
    void refreshUncheckedInterface(const std::shared_ptr<const ModelGraphicalInterface>& intrf, bool testpoints,
                                   ModelRefEvalType type);
    // An independent copy of the array (null for null).
    static matrix::unique_dxarray_ptr createCopyOfSharedDxArray(const dxArray_tag* array);

    // ---- kept for the engine
    // The info's 32-bit state (0 when made for a block, kept by a copy; the engine's codes, 2: the
    // info was read from a protected model's package) and its narrow text, both only carried along.
    std::int32_t getState() const noexcept { return mState; }
    void setState(std::int32_t state) noexcept { mState = state; }
    const std::string& getStateText() const noexcept { return mStateText; }
    void setStateText(std::string text) { mStateText = std::move(text); }

private:
    using Mismatch = InterfaceMismatchDiagnosticParameters;
    vnsvString entry(Mismatch::Item item, std::int32_t i) const;

    std::unique_ptr<InterfaceMismatchDiagnosticParameters> mMismatch;
    std::unique_ptr<UncheckedInterfaceParameters> mUnchecked;
    VNBlock* mBlock;
    std::int32_t mState = 0;
    std::string mStateText;
};

} // namespace mdlref
