/*
 * Builds the port set of a model block and works out the sample-time colour of each port. The
 * factory reads the block's control-port counts and picks a data-driven or function-call object;
 * the base class then drives both through virtual counts and colour queries. Updating goes in a
 * fixed order: inputs with control ports, outputs, then connection ports, with a single diagnostic
 * carried through the steps. Colouring is a separate pass that asks the derived class about each
 * data input and output and stores the two lists in one call. The derived classes differ mainly in
 * whose ports they ask the engine about: the block's own or those of a counterpart.
 */
#include "langblocks/mdlref/vnModelBlockPorts.hpp"

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockPortSetup.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <memory>
#include <vector>

namespace {

using OwnedArray = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

// Gives null for a null block, for a block in no graph and for a graph without a diagram, so the
// callers pass whatever comes back straight to the engine's counterpart lookup.
const VNRootBD* rootOf(const VNBlock* block) noexcept
{
    const vnGraph* graph = block == nullptr ? nullptr : block->getGraph();
    return graph == nullptr ? nullptr : graph->getBlockDiagram();
}

// A 1 x n cell array holding a copy of every name of the list (n = 0 for a list that is no cell
// array). An element the list lacks stays empty in the copy.
OwnedArray copyNames(const dxArray_tag* list)
{
    const std::size_t n = dxIsCell(list) ? dxGetNumberOfElements(list) : 0;
    // The cell array is owned from the start, so a throw halfway through the loop frees it
    // together with the names already stored.
    OwnedArray copy(dxSafeCreateCellMatrix(1, n));
    for (std::size_t k = 0; k < n; ++k) {
        const dxArray_tag* name = dxGetCell(list, k);
        if (name == nullptr) {
            continue;
        }
        dxArray_tag* duplicate = dxDuplicateArray(name);
        if (duplicate == nullptr) {
            throw fl::except::bad_alloc();
        }
        // The duplicate becomes part of the cell array here and is not destroyed separately.
        dxSetCell(copy.get(), k, duplicate);
    }
    return copy;
}

} // namespace

// ---- the port object -----------------------------------------------------------------------------

vnModelBlockPorts::~vnModelBlockPorts() = default;

// A null block gives a null object. The counts are read before the kind is tested because both
// kinds keep them, although only the data-driven one adds them to its input count.
vnModelBlockPorts* vnModelBlockPorts::createPortInformation(ModelRefBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    ControlPortCounts counts;
    block->createControlPortCounts(counts);
    if (mdlref::IsFcnCallModelRefBlock(block)) {
        return new vnFunctionCallModelBlockPorts(block, counts);
    }
    return new vnDataDrivenModelBlockPorts(block, counts);
}

// Port i is used as given only on a side of two or more ports, where the caller must keep it in
// range. With i = 3, a side of four ports is asked for port 3, while a side of one port is asked
// for port 0. A null block gives a null port, which the function-call class relies on when it has
// no counterpart.
const vnPort* vnModelBlockPorts::sidePort(const VNBlock* block, int i, bool input) noexcept
{
    if (block == nullptr) {
        return nullptr;
    }
    const int n = input ? block->getGrNumInputPorts() : block->getGrNumOutputPorts();
    const int index = n < 2 ? 0 : i;
    return input ? block->getGrInputPort(index) : block->getGrOutputPort(index);
}

vnsvDiagnosticImpl* vnModelBlockPorts::updateModelBlockPorts(int numInputs, int numOutputs)
{
    vnsvDiagnosticImpl* diagnostic =
        BlockUtilities::SetBlockInputPortsWithControlPorts(mBlock, numInputs, mCounts.counts, 1);
    if (diagnostic != nullptr && diagnostic->empty()) {
        vnsvDiscardDiagnostic(diagnostic);
    }
    // The outputs are set even when the input step had something to report; that does not stop the
    // later steps.
    mBlock->setGrNumOutputPorts(numOutputs, nullptr);
    // The feature is read on each call. The diagnostic goes in by reference so that a
    // connection-port failure joins what the input step reported.
    if (VNFEAT_ModelReferenceConnectionPortSupport->value() != 0) {
        updateModelBlockConnectionPorts(diagnostic);
    }
    return diagnostic;
}

void vnModelBlockPorts::updateModelBlockConnectionPorts(vnsvDiagnosticImpl*& diagnostic)
{
    // The copies go in every case; the block class keeps what it needs of them.
    OwnedArray left;
    OwnedArray right;
    try {
        const mdlref::ModelBlockGraphicalIntrfInfo* info = mBlock->getGraphicalIntrfInfo();
        // Both lists are copied before either side of the block is changed, so a failure while
        // copying leaves the connection ports as they were. A block without a cached interface
        // gives two empty lists, and both sides are then set to zero ports.
        left = copyNames(info == nullptr ? nullptr : info->getLeftConnportNames());
        right = copyNames(info == nullptr ? nullptr : info->getRightConnportNames());
        const auto numLeft = static_cast<int>(dxGetNumberOfElements(left.get()));
        const auto numRight = static_cast<int>(dxGetNumberOfElements(right.get()));
        // Side 0 is the left and side 1 the right. Each count is taken from the copy passed with
        // it, so the two cannot disagree.
        BlockUtilities::SetBlockConnectionPorts(mBlock, 0, numLeft, left.get());
        BlockUtilities::SetBlockConnectionPorts(mBlock, 1, numRight, right.get());
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* caught = vnsvCreateDiagnosticFromIException(e, true);
        // A converted exception without items adds nothing to the result and is discarded.
        // Exceptions of other types leave this method.
        if (vnsvGetNumItemsInDiagnostic(caught) > 0) {
            vnsvConcatenateDiagnosticsNoCheck(diagnostic, caught, true);
        } else {
            vnsvDiscardDiagnostic(caught);
        }
    }
}

void vnModelBlockPorts::setPortSampleTimeColors() const
{
    VnBlockPortBasedColorInfo* colors = mdlref::GetModelRefPortBasedColorInfo(mBlock);
    if (colors == nullptr) {
        return;
    }
    if ((mBlock->getGrStateWord() & 0x1U) != 0) {
        colors->resetSampleTimeColors();
        return;
    }
    // Only data inputs are counted, so the enable and trigger ports of a data-driven block get no
    // entry in the stored colours.
    const int numInputs = getNumDataInputPorts();
    const int numOutputs = getNumOutputPorts();
    std::vector<int> inputs;
    std::vector<int> outputs;
    // A negative count would become a huge size when cast, so it is clamped to 0; the loops below
    // then do not run at all.
    inputs.reserve(static_cast<std::size_t>(numInputs > 0 ? numInputs : 0));
    outputs.reserve(static_cast<std::size_t>(numOutputs > 0 ? numOutputs : 0));
    for (int i = 0; i < numInputs; ++i) {
        // Colours are appended in port order, so the element at position i belongs to port i.
        inputs.push_back(getInputPortSampleTimeColorIndex(i));
    }
    for (int j = 0; j < numOutputs; ++j) {
        outputs.push_back(getOutputPortSampleTimeColorIndex(j));
    }
    colors->resetSampleTimeColors(inputs, outputs);
}

// ---- data-driven model blocks --------------------------------------------------------------------

vnDataDrivenModelBlockPorts::~vnDataDrivenModelBlockPorts() = default;

int vnDataDrivenModelBlockPorts::getNumDataInputPorts() const
{
    return getBlock()->getGrNumNonMdlEventDataInputPorts();
}

// Adds the count of each control-port kind to the data inputs. With two data inputs and control
// counts that sum to 2, the result is 4.
int vnDataDrivenModelBlockPorts::getNumInputPorts() const
{
    int n = getNumDataInputPorts();
    for (std::int32_t count : getControlPortCounts().counts) {
        n += count;
    }
    return n;
}

int vnDataDrivenModelBlockPorts::getNumOutputPorts() const
{
    return getBlock()->getGrNumOutputPorts();
}

// Unlike the port queries below, this one has no special case for a triggered block: the engine's
// colour is returned as it is.
int vnDataDrivenModelBlockPorts::getBlockSampleTimeColorIndex() const
{
    return VnGrClasses::GetVNContext().getSampleTimeColorOfBlock(getBlock());
}

int vnDataDrivenModelBlockPorts::getInputPortSampleTimeColorIndex(int i) const
{
    // The test comes first because a triggered block gives the same fixed index for every port,
    // whatever the engine would say about port i.
    if (mdlref::IsTriggeredModelRefBlock(getBlock())) {
        return TRIGGERED_COLOR_INDEX;
    }
    return VnGrClasses::GetVNContext().getSampleTimeColorOfPort(sidePort(getBlock(), i, true));
}

int vnDataDrivenModelBlockPorts::getOutputPortSampleTimeColorIndex(int j) const
{
    if (mdlref::IsTriggeredModelRefBlock(getBlock())) {
        return TRIGGERED_COLOR_INDEX;
    }
    return VnGrClasses::GetVNContext().getSampleTimeColorOfPort(sidePort(getBlock(), j, false));
}

// ---- function-call model blocks ------------------------------------------------------------------

vnFunctionCallModelBlockPorts::~vnFunctionCallModelBlockPorts() = default;

int vnFunctionCallModelBlockPorts::getNumDataInputPorts() const
{
    return getBlock()->getGrNumDataInputPorts();
}

int vnFunctionCallModelBlockPorts::getNumInputPorts() const
{
    return getNumDataInputPorts();
}

int vnFunctionCallModelBlockPorts::getNumOutputPorts() const
{
    return getBlock()->getGrNumOutputPorts();
}

// The block colour comes from the colour counterpart, which is a different lookup from the port
// counterpart used by the two methods below.
int vnFunctionCallModelBlockPorts::getBlockSampleTimeColorIndex() const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    return engine.getSampleTimeColorOfBlock(engine.getFcnCallModelRefColorCounterpart(getBlock(), rootOf(getBlock())));
}

int vnFunctionCallModelBlockPorts::getInputPortSampleTimeColorIndex(int i) const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNBlock* counterpart = engine.getFcnCallModelRefPortCounterpart(getBlock(), rootOf(getBlock()));
    // Port i is looked up on the counterpart, not on this block. The counterpart may be null or
    // have a single port; sidePort turns these into a null port and port 0.
    return engine.getSampleTimeColorOfPort(sidePort(counterpart, i, true));
}

int vnFunctionCallModelBlockPorts::getOutputPortSampleTimeColorIndex(int j) const
{
    VnGrClasses::VNContext& engine = VnGrClasses::GetVNContext();
    const VNBlock* counterpart = engine.getFcnCallModelRefPortCounterpart(getBlock(), rootOf(getBlock()));
    return engine.getSampleTimeColorOfPort(sidePort(counterpart, j, false));
}
