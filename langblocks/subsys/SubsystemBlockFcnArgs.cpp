// The argument records of the callable function a function-defining subsystem provides: built from
// the argument-input and argument-output blocks of its graph, written back to them, and completed
// from the compiled function.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

// One entry from a port of an argument block: its pre-compile attributes, or its compiled ones.
VnFcnCallCompArgInfo entryFrom(const VNBlock* block, bool output, bool preCompile, int direction)
{
    // A missing block or one without the wanted port still yields an entry, with nothing but the
    // direction filled in, so later arguments keep their positions in the list. Only port 0 is
    // read.
    VnFcnCallCompArgInfo entry;
    const bool hasPort = block != nullptr && (output ? block->getGrNumOutputPorts() : block->getGrNumInputPorts()) > 0;
    if (hasPort) {
        if (preCompile) {
            entry.dims = output ? block->getPreCompOutputPortDims(0) : block->getPreCompInputPortDims(0);
            entry.symbolicDims = output ? block->getPreCompOutputPortSymbolicDims(0) : block->getPreCompInputPortSymbolicDims(0);
            entry.dataType = output ? block->getPreCompOutputPortDataType(0) : block->getPreCompInputPortDataType(0);
            entry.complexity =
                output ? block->getPreCompOutputPortComplexSignal(0) : block->getPreCompInputPortComplexSignal(0);
        } else {
            entry.dims = output ? block->getCompOutputPortDims(0) : block->getCompInputPortDims(0);
            entry.symbolicDims = output ? block->getCompOutputPortSymbolicDims(0) : block->getCompInputPortSymbolicDims(0);
            entry.dataType = output ? block->getCompOutputPortDataType(0) : block->getCompInputPortDataType(0);
            entry.complexity = output ? block->getCompOutputPortComplexSignal(0) : block->getCompInputPortComplexSignal(0);
        }
    }
    entry.direction = direction;
    return entry;
}

// The counterpart of entryFrom, but it writes pre-compile attributes only, even if the entry was
// read from compiled ones. The direction is not written back, and a block without the wanted port
// is skipped silently.
void applyTo(VNBlock* block, bool output, const VnFcnCallCompArgInfo& entry)
{
    if (block == nullptr || (output ? block->getGrNumOutputPorts() : block->getGrNumInputPorts()) == 0) {
        return;
    }
    if (output) {
        block->setPreCompOutputPortDims(0, entry.dims);
        block->setPreCompOutputPortSymbolicDims(0, entry.symbolicDims);
        block->setPreCompOutputPortDataType(0, entry.dataType);
        block->setPreCompOutputPortComplexSignal(0, entry.complexity);
    } else {
        block->setPreCompInputPortDims(0, entry.dims);
        block->setPreCompInputPortSymbolicDims(0, entry.symbolicDims);
        block->setPreCompInputPortDataType(0, entry.dataType);
        block->setPreCompInputPortComplexSignal(0, entry.complexity);
    }
}

} // namespace

int SubsystemBlock::getNumArginBlocks() const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    // A block without a graph reports no arguments, so the loops over argument blocks simply do
    // not run.
    return graph == nullptr ? 0 : graph->getPortMap().nArgIn();
}

VNBlock* SubsystemBlock::getArginBlock(int index) const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    // The index goes to the port map unchecked; the callers here keep it below
    // getNumArginBlocks().
    return graph == nullptr ? nullptr : graph->getPortMap().argin(index);
}

int SubsystemBlock::getNumArgoutBlocks() const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? 0 : graph->getPortMap().nArgOut();
}

VNBlock* SubsystemBlock::getArgoutBlock(int index) const noexcept
{
    const vnGraph* graph = get_subsystem_graph();
    return graph == nullptr ? nullptr : graph->getPortMap().argout(index);
}

void SubsystemBlock::populateFcnCallCompArgsWithArgInfo(VnFcnCallCompArgs& args, bool preCompile) const
{
    // The lists are emptied first, so a record that is used again does not collect the arguments
    // twice. Entries follow the index order of the port map. The compiled maps and the
    // return-argument index are not touched here.
    args.fInputArgs.clear();
    args.fInOutMap = mFcnCallArgSpecs.fInOutMap;
    for (int i = 0; i < getNumArginBlocks(); ++i) {
        // Seen from inside the graph the sides are reversed: an argument-input block hands its
        // value on through its output port, hence true here, while an argument-output block
        // receives its value at its input port.
        args.fInputArgs.push_back(entryFrom(getArginBlock(i), true, preCompile, VnFcnCallCompArgInfo::DIRECTION_INPUT));
    }
    args.fOutputArgs.clear();
    for (int i = 0; i < getNumArgoutBlocks(); ++i) {
        args.fOutputArgs.push_back(
            entryFrom(getArgoutBlock(i), false, preCompile, VnFcnCallCompArgInfo::DIRECTION_OUTPUT));
    }
}

void SubsystemBlock::createFcnCallCompArgsForRegistration(VnFcnCallCompArgs& args, bool preCompile)
{
    // The ports must be read first: this call clears both argument lists and would discard
    // whatever the prototype defaults had added.
    populateFcnCallCompArgsWithArgInfo(args, preCompile);
    VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(args, mFcnCallArgSpecs);
}

void SubsystemBlock::setVantricFunctionPortAttribsFromFcnCallCompArgs(const VnFcnCallCompArgs& args)
{
    // Entries past the argument blocks (a record of another subsystem, or completed from the
    // prototype) have no block to go to.
    for (std::size_t i = 0; i < args.fInputArgs.size() && static_cast<int>(i) < getNumArginBlocks(); ++i) {
        // The loop stops at the shorter of the two sides: with three entries and two argument
        // blocks only the first two are written. Blocks without an entry keep their attributes.
        applyTo(getArginBlock(static_cast<int>(i)), true, args.fInputArgs[i]);
    }
    for (std::size_t i = 0; i < args.fOutputArgs.size() && static_cast<int>(i) < getNumArgoutBlocks(); ++i) {
        applyTo(getArgoutBlock(static_cast<int>(i)), false, args.fOutputArgs[i]);
    }
}

void SubsystemBlock::getFcnCallCompArgsFromVantricFunctionPortAttribs(VnFcnCallCompArgs& args, bool preCompile) const
{
    // The port attributes are written before the compiled function is looked up, so if the lookup
    // fails, args has already been changed when the exception leaves this method.
    populateFcnCallCompArgsWithArgInfo(args, preCompile);
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const vn::fcncall::CompVantricFunction* function =
        compiled == nullptr ? nullptr
                            : compiled->getCompFunctionCatalog().getCompFcnFromDefiningBlock(GetVantricFunctionName(), this);
    // A missing diagram or compiled diagram ends here as well, since both leave the function null.
    // The catalog must therefore already hold this block's function under its current name.
    if (function == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::InternalError("subsys/SubsystemBlock: vnFcn!=nullptr"), ""));
    }
    // Only the compiled function knows these maps and the return-argument index, which is why
    // reading the ports alone is not enough for a complete record.
    args.fCompMaps[0] = function->getArgMap(0);
    args.fCompMaps[1] = function->getArgMap(1);
    args.fReturnArgIdx = function->getReturnArgIdx();
}

VN_FILE_STATICS();
