// How a control-port block takes part in attribute propagation: the lists a run hands the output of
// an enable or trigger port, and the attributes its subsystem's control input passes inward.

#include "langblocks/ctrlport/ControlPortBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace {

using TypesProp = vn_propagation::PropMgr::TypesProp;

// The two negative results of GetValue that are not attribute values: conflicting values in the
// list, and none known yet.
constexpr int kMixed = -2;
constexpr int kUnknown = -1;

[[noreturn]] void throwMixed(VNBlock* block, const resource_core::BaseMsgID& message)
{
    VNBlock* blocks[] = {block};
    vnsvThrowIExceptionFromDiagnostic(VnGrClasses::GetVNContext().createDiagnosticForBlocks(blocks, 1, message, 0));
}

// The parent subsystem's enable input: the last input port of port type 1, or its only port.
int enableInputOf(const VNBlock& subsystem)
{
    // A single input port is answered without looking at its kind. With more, the search runs from
    // the end: for three ports where only the last is an enable port, it stops at index 2. The
    // result -1 covers both no inputs and no match.
    const int n = subsystem.getGrNumInputPorts();
    if (n == 1) {
        return 0;
    }
    for (int i = n - 1; i >= 0; --i) {
        const vnPort* p = subsystem.getGrInputPort(i);
        if (p != nullptr && p->getKind() == INPUT_PORT_ENABLE) {
            return i;
        }
    }
    return -1;
}

} // namespace

void ControlPortBlock::SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list,
                                                           TypesProp::vnPropSignal mode,
                                                           vn_propagation::PropMgr::BlocksQ* queue,
                                                           vn_propagation::PropMgr& run)
{
    // One value stands for the whole list, and the steps below depend on whether it is mixed,
    // unknown or known.
    int value = vnTypeInfo::GetValue(list, run);
    if (value == kMixed) {
        // The number is used only in the error messages; the port index itself stays in use for
        // the stored value.
        const int number = VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(block, port);
        switch (mode) {
        // A mixed unit does not stop the run: it becomes 0, which differs from kUnknown, so the
        // block below stores it like a known value. The other modes throw, and nothing after the
        // switch runs.
        case TypesProp::UNIT:
            value = 0;
            break;
        case TypesProp::DATA_TYPE:
            throwMixed(block,
                       Vantric::DataType::OutputPortCannotAcceptMixedDataType(number, block->getFullPath(false)));
        default:
            throwMixed(block, Vantric::DataType::OutputPortCannotAcceptMixedSignal(number, block->getFullPath(false)));
        }
    }
    if (value != kUnknown) {
        TypesProp::SetUnknownPortTypeValues(block, list, value, run);
        TypesProp::SetCompOutputPortTypeValue(block, port, value, queue, run, false);
    }
    // The value has already been stored on the block's own output here; a trigger port only skips
    // the handover to the parent's enable input.
    if (block->getBlockType() == TRIGGERPORT_BLOCK) {
        return;
    }
    const vnGraph* graph = block->getGraph();
    VNBlock* subsystem = graph == nullptr ? nullptr : graph->GraphGetOwner();
    const int input = subsystem == nullptr ? -1 : enableInputOf(*subsystem);
    if (input < 0) {
        return;
    }
    // An input without a list adopts the block's own list, so both ports then refer to the same
    // object. An input that already has one keeps it, and the block's list is merged into it.
    vnTypeInfo* merged = subsystem->getCompInputPortTypeInfo(input);
    if (merged == nullptr) {
        merged = list;
    } else if (list != nullptr) {
        vnTypeInfo::Update(list, merged, run, nullptr);
    }
    TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(subsystem, input, merged, queue);
    // The value is passed on even when it is still kUnknown, unlike the store on the block's
    // output above.
    TypesProp::SetCompInputPortTypeValue(subsystem, input, value, queue, run, false);
}

VN_FILE_STATICS();
