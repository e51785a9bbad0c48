#pragma once
// Function-call utilities: callable-function prototypes (parsing, writing back, default compiled
// argument information) and what the subsystem block asks while a callable function is compiled.

#include "buildinfo/vn_export.hpp"
#include "langblocks/fcncall/QualifiedFunctionName.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

class VNBlock;
class VNRootBD;
class vnCallGraph;
class vnGraph;
class vnsvDiagnosticImpl;
namespace vnexec::execspec::sampletime {
class SampleTime;
}
struct VnFcnCallArgSpecs;
struct VnFcnCallCompArgs;
namespace vn::fcncall {
class CompVantricFunctionCatalog;
class CompVantricFunction;
struct StateAccessInfo;
} // namespace vn::fcncall

// On (above 0): a function-call subsystem of an export-function model may have several callers.
VN_DECLARE_FEATURE(SupportMultiCallerFcnCallInsideExpFcnMdl);

class VN_EXPORT VnFcnCallUtil {
public:
    // Function-call destination codes.
    enum : int {
        FCN_CALL_DST_SUBSYSTEM = 0,
        FCN_CALL_DST_MODEL_BLOCK = 1,
        FCN_CALL_DST_EXP_FCN_CALL_SFCN = 2,
        FCN_CALL_DST_PORT_GROUPED = 3,
        FCN_CALL_DST_OTHER = 4,
        FCN_CALL_DST_NONE = 5,
    };
    using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;
    // (source rate, source block, source port, destination block, destination port).
    using SrcCompTs = std::tuple<SampleTimeHandle, VNBlock*, int, VNBlock*, int>;
    struct BlockIntPairHash {
        std::size_t operator()(const std::pair<const VNBlock*, int>& p) const noexcept
        {
            return std::hash<const VNBlock*>()(p.first) ^ (std::hash<int>()(p.second) * 31u);
        }
    };
    using CallerSet = std::unordered_set<std::pair<const VNBlock*, int>, BlockIntPairHash>;

    // ---- destination classification (first match wins; see the codes above) -------------------
    static int GetPreCompFcnCallDestinationType(const VNBlock* block);
    static int GetCompFcnCallDestinationType(const VNBlock* block);

    // ---- block predicates ----------------------------------------------------------------------
    static bool PreCompBlockIsFcnCallSubsys(const VNBlock* block);
    static bool CompBlockIsFcnCallSubsys(const VNBlock* block);
    static bool IsFCExpFcnCallSfcn(const VNBlock* block);
    static bool IsFCCalledCoreBlock(const VNBlock* block);
    static bool IsFCExpFcnCallBlock(const VNBlock* block);
    static bool PreCompBlockIsFCCalledBlock(const VNBlock* block);
    static bool IsHiddenRootInportFcnCallSFcn(const VNBlock* block);
    static bool IsHiddenRootInportFcnCallBlk(const VNBlock* block);
    static bool IsInsertedInitBlkForVantricFunctionConnections(const VNBlock* block);
    static bool IsValidVantricFunctionSink(const VNBlock* block);

    // ---- port predicates -----------------------------------------------------------------------
    static bool IsFCSubsystemTriggerPort(const VNBlock* block, int port);
    static bool IsFCCalledInputPort(const VNBlock* block, int port);
    static bool IsFCExpFcnCallInputPort(const VNBlock* block, int port);
    static bool IsFCExpFcnCallSfcnInputPort(const VNBlock* block, int port);
    static bool IsFCCalledCoreBlockInputPort(const VNBlock* block, int port);
    static bool IsFCInitNonSFcnCoreBlockOutputPort(const VNBlock* block, int port);
    static bool IsPeriodicFcnCall(const VNBlock* block, int portGroupIdx);
    static bool IsVantricFunctionInputPort(const VNBlock* block, int port);
    static bool IsVantricFunctionOutputPort(const VNBlock* block, int port);

    // ---- port-group indices (a port's list; {-1} for a block that is not port-grouped) ---------
    static int BlockGetFcnCallPortGroupIndexForFcnCallInputPort(const VNBlock* block, int port);
    static int BlockGetFcnCallPortGroupIndexForFcnCallOutputPort(const VNBlock* block, int port);
    static int BlockGetAnyFcnCallPortGroupIndexForInputPort(const VNBlock* block, int port);
    static const std::vector<int>* BlockGetFcnCallPortGroupIndexForInputPort(const VNBlock* block, int port);
    static const std::vector<int>* BlockGetFcnCallPortGroupIndexForOutputPort(const VNBlock* block, int port);
    // The input port that carries the function call of the port group (-1: none).
    static int GetFcnCallInputPortIdxGivenPortGroupIdx(const VNBlock* block, int portGroupIdx);
    // The root port-group indices that drive the block, kept sparsely by its root diagram (the
    // default, empty, for a block without an entry).
    static const std::vector<int>* BlockGetDrvRootPortGroupIdx(const VNBlock* block);
    static void BlockSetDrvRootPortGroupIdx(const VNBlock* block, const std::vector<int>* indices);

    // ---- diagram and function queries ----------------------------------------------------------
    static vnCallGraph* GetCallGraph(const VNBlock* block);
    static bool IsVantricFunctionContainedBlock(const VNBlock* block, int portGroupIdx,
                                                vn::fcncall::QualifiedFunctionName* name = nullptr);
    static void GetFunctionCallers(const VNRootBD* diagram, const vn::fcncall::QualifiedFunctionName& name,
                                   CallerSet& callers);
    static void GetNonGroundedSrcCompTs(VNBlock* block, int port, std::vector<SrcCompTs>& result);
    static bool suppressArgumentControl(const VNRootBD* diagram);

    // The ports of a block a walk visits: for a port-grouped block the data ports of the group (-1:
    // the data port group), else every port (with the skip flag: every data port that does not
    // carry a function call), forward or from the highest down.
    class VN_EXPORT PortIterator {
    public:
        class VN_EXPORT DirectionHandler {
        public:
            explicit DirectionHandler(int count, int start) : mCount(count), mPos(start) {}
            virtual ~DirectionHandler() = default;
            virtual void advance() = 0;
            virtual bool isDone() const = 0;
            int count() const noexcept { return mCount; }
            int position() const noexcept { return mPos; }

        protected:
            int mCount;
            int mPos;
        };
        class VN_EXPORT ForwardHandler : public DirectionHandler {
        public:
            explicit ForwardHandler(int count) : DirectionHandler(count, 0) {}
            void advance() override { ++mPos; }
            bool isDone() const override { return mPos >= mCount; }
        };
        class VN_EXPORT ReverseHandler : public DirectionHandler {
        public:
            explicit ReverseHandler(int count) : DirectionHandler(count, count - 1) {}
            void advance() override { --mPos; }
            bool isDone() const override { return mPos < 0; }
        };
        class VN_EXPORT PortSetHandler {
        public:
            virtual ~PortSetHandler() = default;
            virtual int get(const DirectionHandler& direction) const = 0;
        };
        class VN_EXPORT PortSetVectHandler : public PortSetHandler {
        public:
            explicit PortSetVectHandler(const std::vector<int>* ports) : mPorts(ports) {}
            int get(const DirectionHandler& direction) const override
            {
                return (*mPorts)[static_cast<std::size_t>(direction.position())];
            }

        private:
            const std::vector<int>* mPorts;
        };
        class VN_EXPORT PortSetDefaultHandler : public PortSetHandler {
        public:
            int get(const DirectionHandler& direction) const override { return direction.position(); }
        };
        class VN_EXPORT RelevanceChecker {
        public:
            virtual ~RelevanceChecker() = default;
            virtual bool isRelevant(const DirectionHandler& direction, const PortSetHandler& ports) const = 0;
        };
        class VN_EXPORT DefaultRelevanceChecker : public RelevanceChecker {
        public:
            bool isRelevant(const DirectionHandler&, const PortSetHandler&) const override { return true; }
        };
        class VN_EXPORT InputPortChecker : public DefaultRelevanceChecker {};
        class VN_EXPORT OutputPortChecker : public DefaultRelevanceChecker {};
        class VN_EXPORT NonFcnCallInputPortChecker : public RelevanceChecker {
        public:
            explicit NonFcnCallInputPortChecker(const VNBlock* block) : mBlock(block) {}
            bool isRelevant(const DirectionHandler& direction, const PortSetHandler& ports) const override;

        private:
            const VNBlock* mBlock;
        };
        class VN_EXPORT NonFcnCallOutputPortChecker : public RelevanceChecker {
        public:
            explicit NonFcnCallOutputPortChecker(const VNBlock* block) : mBlock(block) {}
            bool isRelevant(const DirectionHandler& direction, const PortSetHandler& ports) const override;

        private:
            const VNBlock* mBlock;
        };

        PortIterator(const VNBlock* block, int portGroupIdx, bool inputs, bool forward, bool skipFcnCallPorts);
        ~PortIterator();
        PortIterator(const PortIterator&) = delete;
        PortIterator& operator=(const PortIterator&) = delete;

        bool isDone() const { return mForward != nullptr ? mForward->ForwardHandler::isDone() : mDirection->isDone(); }
        int current() const
        {
            return mDefaultPorts != nullptr ? mDefaultPorts->PortSetDefaultHandler::get(*mDirection) : mPorts->get(*mDirection);
        }
        int operator*() const { return current(); }
        PortIterator& operator++();

    private:
        void advance();
        void skipIrrelevant();

        // The three strategy objects live in the iterator's own storage (an iterator is made for
        // each walk at run time, which must not allocate); the iterator destroys them.
        static constexpr std::size_t kSlot = 32;
        alignas(std::max_align_t) unsigned char mDirectionSlot[kSlot];
        alignas(std::max_align_t) unsigned char mPortsSlot[kSlot];
        alignas(std::max_align_t) unsigned char mCheckerSlot[kSlot];
        DirectionHandler* mDirection = nullptr;
        PortSetHandler* mPorts = nullptr;
        RelevanceChecker* mChecker = nullptr;
        // The iterator made its strategy objects itself, so for the two most walked (forward, and a
        // port set that is the position) it knows their types and calls them directly: a walk runs
        // on every asynchronous function call, and these calls are most of its cost.
        ForwardHandler* mForward = nullptr;
        PortSetDefaultHandler* mDefaultPorts = nullptr;
    };

    // Whether the block is a callable function before compilation: a subsystem block whose trigger
    // port makes it one. Null gives false.
    static bool PreCompBlockIsVantricFunction(const VNBlock* block);

    // Whether the output port carries a function-call (data type 9) or action (data type 12)
    // signal (its compiled type followed through aliases), or its port flag word marks it so (bits
    // 53, 59; every element a function call).
    static bool IsFcnCallOrActionOutput(const VNBlock* block, int port);

    // Parses a prototype ("[y1,y2] = s.f(u1,u2)", "y = f(u)", "f()") into the record. The block is
    // the one whose prototype it is: a function-caller block and a discrete-event domain block are
    // held to stricter rules than the callable-function subsystem itself. Null on success, else a
    // new diagnostic the caller owns; the record then holds what was filled before the failure.
    static vnsvDiagnosticImpl* TokenizeVantricFunctionPrototype(const std::string* prototype, VnFcnCallArgSpecs* specs,
                                                                const VNBlock* block);

    // The prototype text of the record under the given function name, without white space but
    // around the equals sign.
    static std::string CreatePrototypeFromSpecs(std::string functionName, const VnFcnCallArgSpecs* specs);

    // The default argument positions and names of the prototype, and its return argument (the first
    // output when the code-generation testing hook asks for one). The argument lists are completed
    // too: the record gets at least one input entry per input argument name and one output entry per
    // output argument name, and the prototype's in-out map in place of the one it held.
    static void populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs* args, const VnFcnCallArgSpecs* specs);
    static void populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs& args, const VnFcnCallArgSpecs& specs)
    {
        populateVnFcnCallCompArgsWithDefaultProtoInfo(&args, &specs);
    }

    // ---- export-function models ---------------------------------------------------------------
    // Whether the diagram is an export-function model: its root level is driven by root function-call
    // inports, or holds callable functions and only blocks that may stand beside them. Fills the
    // given vectors with the root function-call inports and the asynchronous task blocks of
    // the root level and the bool with whether a callable function is there, and records
    // the root's software-in-the-loop wrapper block on the diagram.
    static bool GetBdIsExportFcnMdlFull(const VNRootBD* diagram, std::vector<VNBlock*>* rootFcnCallInports = nullptr,
                                        std::vector<VNBlock*>* asyncTaskSpecBlocks = nullptr,
                                        bool* hasCallableFunctions = nullptr);
    // Whether the block may stand at the root level of an export-function model without root
    // function-call inports; for a graph, whether every block of it may (an empty graph may).
    static bool GrCheckBlkValidityForExpFcn(const VNBlock* block);
    static bool GrCheckRootSystemForExpFcnGivenNoFcnCallRootInport(const vnGraph* graph);
    // Throws the block's diagnostic when the block of an export-function model cannot run at a union
    // of rates (unionRate: the engine found it would).
    static void CheckUnionRateErrorForExportFunction(const VNBlock* block, bool unionRate);

    // ---- scope and code generation of callable functions ----------------------------------------
    // Whether the caller reaches the function block's subsystem from outside it. With report set, a
    // reach into an atomic subsystem that the engine does not open to outside callers is collected
    // into `diagnostics` (which the caller owns); a reach into a virtual subsystem does not count.
    static bool IsCallCrossingSubsystemBoundary(const VNBlock* caller, const VNBlock* functionBlock,
                                                vnsvDiagnosticImpl*& diagnostics, bool report);
    // After propagation: what keeps the diagram's callable functions from being generated as code
    // the way the diagram is built (null: nothing; the caller owns the result). At most eight
    // root-level input and output reports.
    static vnsvDiagnosticImpl* PostPropCheckVantricFunctions(VNRootBD* diagram);

    // ---- call cycles and cascaded state access ------------------------------------------------
    // One call of the web of calls, as the search enters a function: the calling function (null
    // where a search starts), the path of the block in it that makes the call (null there too), and
    // the called function.
    struct VN_EXPORT VantricFunctionSCCEdge {
        vn::fcncall::CompVantricFunction* mCallingFcn = nullptr;
        const std::u16string* mCallerBlockPath = nullptr;
        vn::fcncall::CompVantricFunction* mCalledFcn = nullptr;
    };
    // Match codes of two state blocks.
    enum : int {
        STATE_ACCESS_NO_MATCH = 0,
        STATE_ACCESS_FIRST_OWNS_SECOND = 1,
        STATE_ACCESS_SECOND_OWNS_FIRST = 2,
        STATE_ACCESS_SAME_OWNER = 3,
    };
    using StateBlockPath = std::pair<const VNBlock*, std::u16string>;
    using StateAccessInfoList = std::vector<const vn::fcncall::StateAccessInfo*>;

    // No callable function of the diagram may call itself, directly or through others, and no state
    // block inside a function may meet an unsequenced access of the same state in its callers'
    // task. Throws the first cycle or conflict found.
    static void ValidateStateOwnerAndAccessorsInCascadeFunctions(VNRootBD* diagram);
    // The index and low-link search from the function `edge` enters. Null inherited accesses check
    // cycles only.
    static void VantricFunctionStronglyConnectedComponent(vn::fcncall::CompVantricFunctionCatalog* catalog,
                                                          VantricFunctionSCCEdge& edge,
                                                          std::vector<VantricFunctionSCCEdge>& stack, int& nextIndex,
                                                          const StateAccessInfoList* inherited);
    static void InitAllCompFcnVisitIndex(vn::fcncall::CompVantricFunctionCatalog* catalog);
    // Appends the caller's state accesses that are not sequenced with its call of the function.
    static void GetCallerStateAccessInfo(const vn::fcncall::CompVantricFunctionCatalog* catalog,
                                         const vn::fcncall::CompVantricFunction* function, const VNBlock* caller,
                                         StateAccessInfoList& out);
    static int MatchStateAccessInfoBetweenCallerAndFunction(const StateBlockPath& first, bool firstIsOwner,
                                                            const StateBlockPath& second, bool secondIsOwner);
};

// The execution port of a block: the last input port of kind 2 (trigger) when there is one, its
// index when the subsystem's trigger port block for it is a function-call trigger, else -1; without
// one, the last input port of kind 4 (action), else -1.
VN_EXPORT int GetExecPortIdx(const VNBlock* block);
