#pragma once
// The work behind InitTermResetMgr: the level walk, the search for IRT subsystems with blocks they
// may not hold, the comparison of reset settings with referenced models, the check of the
// callable functions called from IRT subsystems, and the validators that judge one system's
// contents (InitTermResetValidators.cpp).
//
// A validator walks one system (a subsystem's graph and, through its own virtual operation, the
// subsystems nested in it), collects the offending blocks with a reason, and turns the collection
// into one diagnostic whose causes name them all. It lives for one check.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/IRTUtils.hpp"

#include <string>
#include <unordered_set>

class VNBlock;
class VNRootBD;
class vnGraph;
class vnsvDiagnosticImpl;
namespace vn::fcncall {
class CompVantricFunction;
}

class VN_EXPORT InitTermResetMgrImpl {
public:
    using ErrorSet = IRTUtils::IRTBlockErrorReasonSet;

    class VN_EXPORT SystemValidator {
    public:
        SystemValidator(const SystemValidator&) = delete;
        SystemValidator& operator=(const SystemValidator&) = delete;
        virtual ~SystemValidator();
        // The final diagnostic, or null when nothing was collected.
        virtual vnsvDiagnosticImpl* prepareError() = 0;
        // Walks the system's graph and collects what may not be there. Pre-compile mode judges
        // placeability alone; compiled mode also looks at variable-size inputs, time use and states,
        // and records the functions that function callers call. The walk ends once more than nine
        // entries are held.
        virtual void DetectIfSystemHasInvalidBlocks(const VNBlock* system, bool preCompile);
        // A function caller met in compiled mode.
        virtual void SetVantricFcnIsCalledFromIRTFcn(const VNBlock* caller) = 0;
        // One diagnostic with an item per entry that has a message, in set order; null when none.
        virtual vnsvDiagnosticImpl* prepareSecondaryError();

        // Records a block that may not be placed, with the reason its kind gives (some kinds give
        // none).
        void addInvalidBlockAndDeduceReason(const VNBlock* block);
        // Inserts every pair of the set.
        void setBlockErrorSet(ErrorSet errors);

        const VNBlock* getSystemBlock() const noexcept { return mSystem; }
        void setSystemBlock(const VNBlock* system) noexcept { mSystem = system; }
        const ErrorSet& getBlockErrorSet() const noexcept { return mErrors; }

        // More than this many entries end a walk.
        static constexpr std::size_t MAX_ENTRIES = 9;

    protected:
        explicit SystemValidator(const VNBlock* system) noexcept : mSystem(system) {}
        void addError(const VNBlock* block, IRTUtils::IRTErrorReason reason) { mErrors.emplace(block, reason); }
        bool isFull() const noexcept { return mErrors.size() > MAX_ENTRIES; }
        // The main diagnostic with the secondary one as the cause of its last item.
        vnsvDiagnosticImpl* attachCauses(vnsvDiagnosticImpl* main);

    private:
        const VNBlock* mSystem;
        ErrorSet mErrors;
    };

    // Run on each IRT subsystem (its system block).
    class VN_EXPORT IRTFunctionValidator final : public SystemValidator {
    public:
        explicit IRTFunctionValidator(const VNBlock* subsystem) noexcept : SystemValidator(subsystem) {}
        ~IRTFunctionValidator() override;
        // InitTermResetSSHasInvalidBlock naming the IRT subsystem, the entries as causes.
        vnsvDiagnosticImpl* prepareError() override;
        // Appends the IRT subsystem, with its kind, to the caller lists of the functions the caller
        // calls and of every function they call in turn.
        void SetVantricFcnIsCalledFromIRTFcn(const VNBlock* caller) override;
    };

    // Run on each callable-function subsystem defined in the model (no system block while it walks;
    // the IRT caller is set before its error is prepared).
    class VN_EXPORT VantricFunctionValidator final : public SystemValidator {
    public:
        explicit VantricFunctionValidator(vn::fcncall::CompVantricFunction* function) noexcept
            : SystemValidator(nullptr), mFunction(function)
        {
        }
        ~VantricFunctionValidator() override;
        // InitTermResetSSCallsInvalidSimFcn naming the IRT caller and the function.
        vnsvDiagnosticImpl* prepareError() override;
        // A function with side inputs or outputs, or one that is itself an IRT subsystem, is
        // recorded before the common walk (also for every nested subsystem).
        void DetectIfSystemHasInvalidBlocks(const VNBlock* system, bool preCompile) override;
        void SetVantricFcnIsCalledFromIRTFcn(const VNBlock* caller) override;

        vn::fcncall::CompVantricFunction* getFunction() const noexcept { return mFunction; }

    private:
        vn::fcncall::CompVantricFunction* mFunction;
    };

    // A new hierarchy level on the graph: the level walk with fresh flags, then the rule that IRT
    // subsystems need a non-virtual block beside them.
    static vnsvDiagnosticImpl* FindIfGraphContainsMultipleInitTermSS(const vnGraph* graph);
    // The level walk over the graph's blocks within the current level: virtual subsystems are
    // walked with the same flags, other subsystems start a level of their own.
    static vnsvDiagnosticImpl* FindIfGraphContainsMultipleInitTermSS(const vnGraph* graph, bool& seenInitialize,
                                                                     bool& seenTerminate,
                                                                     std::unordered_set<std::string>& resetIdentifiers,
                                                                     bool& seenOtherNonVirtualBlock);
    // The first IRT subsystem, at any depth, whose validator collects anything: its error.
    static vnsvDiagnosticImpl* FindIRTFcnWithInvalidBlocksInGraph(const vnGraph* graph, bool preCompile);
    // A reset the referenced models declare with a different initialize choice than the top model.
    static vnsvDiagnosticImpl* FindConflictInResetSpecs(const vnGraph* rootGraph);
    // The first function called from an IRT subsystem that may not be: its error, naming the first
    // IRT caller.
    static vnsvDiagnosticImpl* CheckAllVantricFunctionsForInvalidCall(const VNRootBD* diagram);
};
