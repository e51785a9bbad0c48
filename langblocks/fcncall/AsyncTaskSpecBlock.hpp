#pragma once
// The asynchronous task block (type code 6): placed
// on the function-call signal that leaves a root-level function-call Inport, it states the priority
// of the asynchronous task the inport's function call runs in. A virtual signal type conversion
// block: the engine walks through it; it has no execution block and no code.
//
// The export-function analysis of the diagram clears the driving inport of every such block before
// each compilation, then sets it on each block a root function-call Inport reaches (and calls
// updateBaseTaskName); after propagation every block must have been reached.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/SignalTypeConversionBlock.hpp"

#include <cstdint>
#include <string>

class InportBlock;

class VN_EXPORT AsyncTaskSpecBlock : public VirtualSignalTypeConversionBlock {
public:
    // The block-type attribute the kind adds to the family's.
    static constexpr std::uint32_t TYPE_ATTRIB = 0x4000;
    // What the ports take before compilation: the function-call data type, real, sample-based, fixed
    // size, one element.
    static constexpr int FCN_CALL_DATA_TYPE = 9;

    AsyncTaskSpecBlock(InternalBlockTypeEnum type, VnBlockContext* context);
    ~AsyncTaskSpecBlock() override;

    // The default block (null when it cannot be made; the reason is reported).
    static AsyncTaskSpecBlock* CreateDefaultBlock(VnBlockContext* context);

    // ---- operations of the block base and the family -----------------------------------------------
    // A copy without a driving inport and with an empty base task name.
    VNBlock* Clone() const override;
    // "P: " followed by the priority's text, centred in the framed icon.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    // Throws Vantric:FcnCall:AsyncTaskSpecBlkNotDrivenByRootInportFcnCall, about the block, when no
    // root function-call Inport drives it.
    void DoPostPropagationTasks() override;
    // An evaluated priority of more than one element, or a single element that is not a vector, is
    // refused with Vantric:Commands:BadSetParamValue (thrown).
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // Function-call ports of one element (see FCN_CALL_DATA_TYPE).
    void InitOrCheckPreCompileData() override;
    // The dialog information and the default priority; the kind's block-type attribute.
    vnsvDiagnosticImpl* configDefaultBlock() override;
    bool isActivelyModifyingAttributes() const override; // false

    // ---- the priority ------------------------------------------------------------------------------
    // The evaluated "TaskPriority" as a 32-bit integer (its first element; 0 without one).
    std::int32_t getEvaledDlgPrmTaskPriority() const;
    // No evaluated value, or one without elements.
    bool getEvaledDlgPrmTaskPriorityIsEmpty() const;

    // ---- what the export-function analysis records -------------------------------------------------
    InportBlock* getDrivingInport() const noexcept { return mDrivingInport; }
    void setDrivingInport(InportBlock* inport) noexcept { mDrivingInport = inport; }
    // The base task name becomes the driving inport's name (empty without one).
    void updateBaseTaskName();
    const std::string& getBaseTaskName() const noexcept { return mBaseTaskName; }

protected:
    AsyncTaskSpecBlock(const AsyncTaskSpecBlock& other);

private:
    InportBlock* mDrivingInport = nullptr;
    std::string mBaseTaskName;
};
