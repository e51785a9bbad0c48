#pragma once
// Static function-call operations of the language blocks, called by the engine.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <vector>

class VNBlock;
class VNFcnCallExecBlock;
struct vnSimBlock_tag;
namespace vnexec::execspec::sampletime {
class SampleTime;
}
class VNCompBD;
class VNRootBD;
class VnPortFcnCallArgsCache;
class vnsvDiagnosticImpl;

class VN_EXPORT VnFcnCallMgr {
public:
    // The compiled diagram's caches of port function-call arguments: the pre-compile one and the
    // compile-time one, each in a changeable and a constant form. Pass-through only: nothing is
    // made and no ownership passes; null when the diagram holds none.
    static VnPortFcnCallArgsCache* GetBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static const VnPortFcnCallArgsCache* GetConstBdPreCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static VnPortFcnCallArgsCache* GetBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;
    static const VnPortFcnCallArgsCache* GetConstBdCompPortFcnCallArgsCache(const VNCompBD* compiled) noexcept;

    // ---- root function-call inputs and export-function diagrams ----------------------------------
    // Classifies the diagram as an export-function model or not and stores the answer, checks its
    // root function-call inports and ties its asynchronous task blocks to the inports that
    // drive them. Throws the first asynchronous-task error; what was set before the
    // throw stays set.
    static void setExportFcnDiagramFlag(VNRootBD* diagram);
    // The configuration problems of a diagram whose root level is driven by function calls, as one
    // diagnostic (null: none; the caller owns it), and records the settings such a diagram needs.
    static vnsvDiagnosticImpl* checkBdSettingsForModelBlockFcnCalls(VNRootBD* diagram, bool isExportFcn,
                                                                    bool isFcnOnlyExportFcn);
    // Starts the diagram's root function-call record for a compilation, has the engine insert the
    // blocks of every root function-call inport, and checks the code-generation and solver settings
    // such a diagram needs. Throws the first problem.
    static void insertBlocksForFcnCallRootInports(VNRootBD* diagram);
    // The call counter the engine keeps for a root function call in the work data of simBlock.
    static void* getExpFcnMdlRootFcnCallNumCallsPtr(const VNBlock* block, vnSimBlock_tag* simBlock);

    // The record of a diagram's root function-call inputs and outputs (RootIOFcnCallInfo.hpp).
    class RootIOFcnCallInfo;
    // Moves the observers of root-level signals of an export-function model into the functions that
    // produce the signals (ExpFcnMdlRootLvlSigMgr.hpp); owned by the diagram's RootIOFcnCallInfo.
    class ExpFcnMdlRootLvlSigMgr;

    // The code-generation call graph (VnCallGraphNode.hpp): a plain system node and the node of a
    // function-call subsystem.
    class VnCallGraphNode;
    class VnFcnCallCGNode;
    // A block output that issues a function call, and one system it reaches (VnFcnCallInitSig.hpp).
    class VnFcnCallInitSig;
    class VnFcnCallCalledInfo;
    class VnFcnCallPortRegion;
    class VnFcnCallPotentialInpArgSig;
    class VnFcnCallInpArgSig;

    // Moves data across an asynchronous boundary around one function call of a block's function-call
    // input port: before the call the asynchronous Rate Transition blocks that feed the ports the
    // call runs put out their values; after it the Rate Transition blocks and root Outports those
    // ports feed put out theirs, and the feeding and fed blocks are updated. Made by the called
    // block's function-call execution block (which owns it) for one of its ports.
    class VN_EXPORT AsyncFcnCallProcessor {
    public:
        using SampleTimeHandle = vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>;

        AsyncFcnCallProcessor(VNFcnCallExecBlock* execBlock, int port);

        void preProcessAsyncFcnCall();
        // Throws the diagnostic of an update method that fails; the sample time's active mark that
        // this processor set is cleared on every way out.
        void postProcessAsyncFcnCall();
        void cacheAsyncDataInputOutputRateTransExecBlks();

        static void runBlockOutputFcn(vnSimBlock_tag* record);
        static void runBlockUpdateFcn(vnSimBlock_tag* record);

        const SampleTimeHandle& getAsyncSampleTime() const noexcept { return mAsyncTs; }
        bool getMarked() const noexcept { return mMarked; }
        const std::vector<vnSimBlock_tag*>& getInputSideBlocks() const noexcept { return mInputSide; }
        const std::vector<vnSimBlock_tag*>& getOutputSideBlocks() const noexcept { return mOutputSide; }

    private:
        VNFcnCallExecBlock* mExecBlock;
        int mPort;
        SampleTimeHandle mAsyncTs;
        bool mMarked = false;
        std::vector<vnSimBlock_tag*> mInputSide;
        std::vector<vnSimBlock_tag*> mOutputSide;
    };
};
