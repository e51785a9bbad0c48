/*
 * Finds the port block and the parent subsystem's run-time record again in each output step and
 * leaves the copy itself to UCopy. Only the result of the downcast is kept between steps.
 */
#include "langblocks/ctrlport/ControlPortExecBlock.hpp"

#include "langblocks/common/ExecDiagramOf.hpp"
#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

ControlPortExecBlock::ControlPortExecBlock(VNBlock* owner) : VNExecBlock(owner) {}

ControlPortExecBlock::~ControlPortExecBlock() = default;

// The cast is repeated only when the owner pointer differs from the one last seen. An owner that
// is not a control port is remembered with a null result, so a failed cast is not retried either.
const ControlPortBlock* ControlPortExecBlock::port()
{
    const VNBlock* owner = getOwningBlock();
    if (owner != mCastOwner) {
        mPort = dynamic_cast<const ControlPortBlock*>(owner);
        mCastOwner = owner;
    }
    return mPort;
}

void ControlPortExecBlock::Output(int)
{
    const ControlPortBlock* port = this->port();
    if (port == nullptr || port->getGrNumOutputPorts() < 1) {
        return;
    }
    const int input = port->getSubsysCtrlInputPortIdx();
    if (input < 0) {
        return;
    }
    const VNExecBD* exec = vnlangblocks::execDiagramOf(*port);
    const VNBlock* parent = GetBlockCompParentSS(port);
    const vnSimBlock_tag* subsystem =
        exec == nullptr || parent == nullptr ? nullptr : exec->getSimBlockForBlock(parent);
    const vnSimPortSignal* out = getOutputSignal(0);
    if (out == nullptr) {
        return;
    }
    // A variable-size signal may change its width from step to step, so its count has to come from
    // the run-time signal and not from the compiled dimensions.
    const bool variableSize = port->getCompOutputPortRecord(0).dimensionsMode == 1; // variable size
    const int count = variableSize ? out->currentWidth() : port->getCompOutputPortDims(0).getCompositeWidth();
    vnSimBlock_tag::UCopy(subsystem, input, out->address, count, port->getCompOutputPortDataType(0));
}

VN_FILE_STATICS();
