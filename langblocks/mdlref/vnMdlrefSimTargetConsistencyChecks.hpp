#pragma once
// The checks that a referenced model's configuration agrees with its parent's, as far as the parent
// runs the referenced model in its own simulation: at parameter evaluation, after propagation and
// at model start. The parent's settings are read from the parent diagram, the referenced model's
// from the model block's compile target. Errors are returned as one diagnostic per phase (every
// check of the phase runs; their items in check order); warnings are reported at once.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

class ModelRefBlock;
class VNCompBD;
class VNRootBD;
class vnMdlRefCompTgt;
class vnsvDiagnosticImpl;

// Referenced models may differ from their parents in their hardware settings unless the model block
// runs software- or processor-in-the-loop: when exactly 1 (the default). At any other value every
// model block's hardware settings are compared.
VN_DECLARE_FEATURE(HeterogeneousHWSettingSupport);

class VN_EXPORT vnMdlrefSimTargetConsistencyChecks {
public:
    enum CompilePhase : int { DuringParameterEvaluation = 0, AfterPropagation = 1, AtModelStart = 2 };

    // Keeps both (not owned) and notes whether the block runs in the loop or in normal mode in the
    // current context.
    vnMdlrefSimTargetConsistencyChecks(const VNRootBD* parent, const ModelRefBlock* block);
    virtual ~vnMdlrefSimTargetConsistencyChecks();

    // Runs the phase on every valid model block of the compiled diagram's model-block list, in list
    // order (a block listed twice runs once), and joins what they find; null when nothing is found.
    static vnsvDiagnosticImpl* runConsistencyChecksForModelBlocks(const VNCompBD* compiled, CompilePhase phase);

    // The three phases: the errors of their checks joined in check order, or null. The last phase
    // only warns and always answers null.
    vnsvDiagnosticImpl* checkConsistencyDuringEvalParams() const;
    vnsvDiagnosticImpl* checkConsistencyDuringPostProp() const;
    vnsvDiagnosticImpl* checkConsistencyDuringMdlStart() const;

    // The checks of parameter evaluation, in their order.
    vnsvDiagnosticImpl* checkSolverTypesEarly() const;
    vnsvDiagnosticImpl* checkFrameUpgradeDiagnostics() const;
    vnsvDiagnosticImpl* checkHardwareSettings() const;
    vnsvDiagnosticImpl* checkOptimSettings() const;
    vnsvDiagnosticImpl* checkStartTime() const;
    vnsvDiagnosticImpl* checkConcurrentTaskSupport() const;
    vnsvDiagnosticImpl* checkParameterTunability() const;
    vnsvDiagnosticImpl* checkStateSemanics() const;
    // The checks after propagation, in their order.
    vnsvDiagnosticImpl* checkSolverType() const;
    vnsvDiagnosticImpl* checkSolverMode() const;
    vnsvDiagnosticImpl* checkSolverName() const;
    vnsvDiagnosticImpl* checkFixedStep() const;
    // The check at model start (it only warns).
    vnsvDiagnosticImpl* checkVSolverOpts() const;

    // Adds the cause to the hardware-settings error (made when `collected` is null) and answers
    // that error; both pointers are taken over.
    vnsvDiagnosticImpl* getHardwareSettingError(vnsvDiagnosticImpl* collected, vnsvDiagnosticImpl* cause) const;
    // a == b, or |a - b| <= (a == 0 ? 1 : |a|) * 2^-45; a NaN equals nothing.
    static bool areDoublesEqual(double a, double b);

    const VNRootBD* getParent() const noexcept { return mParent; }
    const ModelRefBlock* getBlock() const noexcept { return mBlock; }
    bool getIsSILOrPIL() const noexcept { return mIsSILOrPIL; }
    bool getIsNormalMode() const noexcept { return mIsNormalMode; }

private:
    // The block's current compile target.
    const vnMdlRefCompTgt* getVnMdlRefCompTgt() const;
    // The parent's compiled diagram (null outside a compilation).
    const VNCompBD* parentCompiled() const;

    const VNRootBD* mParent;
    const ModelRefBlock* mBlock;
    bool mIsSILOrPIL;
    bool mIsNormalMode;
};
