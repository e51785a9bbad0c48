/*
 * Switches the current graph, block, workspace and exception listener over to an S-function for
 * the lifetime of a guard object, and supplies the listener that explains a crash in between. The
 * constructor saves each old value before it installs the new one, and restore() or the destructor
 * writes them back. The listener receives no arguments, so it finds the S-function through the
 * current block that the guard has set.
 */
#include "langblocks/sfcn/SFcnEnvironmentSetupAndRestore.hpp"

#include "langblocks/sfcn/SFcnUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"

SFcnEnvironmentSetupAndRestore::SFcnEnvironmentSetupAndRestore(vnSFcnInfo* info)
{
    VNBlock* block = info == nullptr ? nullptr : info->block;
    mPreviousGraph = vnCurrentGraph::getCurrentGraph();
    mBlockGraph = block == nullptr ? nullptr : block->getGraph();
    // Must be read before the current block is switched below. The 0.0 used without a graph is
    // never written back, as restore() skips a null graph.
    mPreviousCurrentBlockHandle = mBlockGraph == nullptr ? 0.0 : mBlockGraph->getCurrentBlockHandle();
    mPreviousListener = mnGetExceptionListener();
    mWorkspaceRestorer = inSetCurrentNatxWorkspace(info == nullptr ? nullptr : info->workspace);
    mRestored = false;
    // Nothing below throws; were it to, the workspace restorer member puts the workspace back.
    vnCurrentGraph::set(mBlockGraph, block);
    mnSetExceptionListener(&SFcnExceptionListener);
}

SFcnEnvironmentSetupAndRestore::~SFcnEnvironmentSetupAndRestore()
{
    // After an explicit restore() the saved values are not written a second time, which would undo
    // whatever was set since.
    if (!mRestored) {
        restore();
    }
    mWorkspaceRestorer.reset();
}

void SFcnEnvironmentSetupAndRestore::restore()
{
    mnSetExceptionListener(mPreviousListener);
    vnCurrentGraph::setCurrentGraph(mPreviousGraph);
    if (mBlockGraph != nullptr) {
        // Nesting matters here. If a guard for block A encloses one for block B in the same graph,
        // the inner one puts back A and the outer one then puts back what preceded A; ended the
        // other way round, they would leave A current.
        mBlockGraph->setCurrentBlockHandleDirectly(mPreviousCurrentBlockHandle);
    }
    mWorkspaceRestorer.reset();
    mRestored = true;
}

namespace {

const char* const kRule = "-------------------------------------------------------------";

void line(const char* text)
{
    // The text goes through %s, so a percent sign in it is printed as it stands.
    vnPrintf("\t%s\n", text);
}

} // namespace

void SFcnExceptionListener()
{
    // Installed only by the guard above, so the current block is the S-function block.
    const VNBlock* block = vnCurrentGraph::getCurrentBlock();
    const SFcnRec* rec = block == nullptr ? nullptr : block->getSFcnInfo();
    const vnSFcnInfo* info = rec == nullptr ? nullptr : rec->info;
    // A missing block, record or info gives an empty name, so the message is still printed.
    const char* name = info == nullptr ? "" : info->name.c_str();
    line(kRule);
    line("This segmentation violation occurred while executing the ");
    // A Model block's S-function gets this short message only, without the block path or the
    // advice on S-function source.
    if (IsModelRefSfcn(block)) {
        vnPrintf("\tS-function '%s' used by a Model block. \n", name);
        line("Please report this problem to the Korbelt.");
        return;
    }
    // The path is held in a local string so that its characters outlive the conversion and are
    // still there for the print call.
    const std::string path = block == nullptr ? std::string() : ConvertUStringToStdString(block->getFullPath(false), false);
    vnPrintf("\tS-function '%s' in block '%s'.\n", name, path.c_str());
    static const char* const kAdvice[] = {
        "A common cause of this segmentation violation is an incorrect",
        "input port direct feedthrough setting. Each input port of the",
        "S-function that is read (accessed) in mdlOutputs and/or",
        "mdlGetTimeOfNextVarHit must specify that it needs its input",
        "signal in these routines by setting direct feedthrough for",
        "these input ports.",
        "Another cause can be incorrect memory accesses which occur",
        "when your code accesses beyond the end of an array. For example",
        "if you access input port 5 and in mdlInitializeSizes specify",
        "that you only have 4 input ports.",
        "To debug your C-NATX S-function, you can enable diagnostics",
        "by compiling the S-function source with the -g flag, e.g.,",
        "  natx -g sfunction_name.c",
    };
    for (const char* text : kAdvice) {
        line(text);
    }
    line(kRule);
    vnPrintf("\n");
}

VN_FILE_STATICS();
