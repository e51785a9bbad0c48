// The model block's side of sample-time propagation. The rates of its ports are not free: they follow
// from the referenced model, which the block learns through its compile target, its sample-time
// propagator and its port groups. Here the block initialises its rates, accepts, checks and spreads
// a rate the engine sets on one of its ports, reports the compiled rates of its port groups and
// answers the engine's rate and task-id questions.

#include "langblocks/mdlref/ModelRefBlock.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/SampleTime.hpp"
#include "messages/Vantric/modelReference.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/modelutil/SecondIsMultipleOfFirst.hpp"
#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"
#include "platform/blockdiagram/sampletime/AsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <cstddef>

namespace {

using vnexec::execspec::sampletime::SampleTime;
namespace legacy = vnexec::execspec::sampletime::legacy;
using SampleTimeHandle = VNBlock::SampleTimeHandle;

// The data type of a function-call signal.
constexpr int FCN_CALL_DATA_TYPE = 9;

// A null rate gives -1, which lets callers compare kinds without a null test. As -1 is neither of
// the kinds isUnresolved looks for, a port with no rate at all counts there as resolved.
int kindOf(const SampleTimeHandle& rate)
{
    return rate == nullptr ? -1 : rate->getKind();
}

// A rate not yet known: generic asynchronous (7) or inherited (12).
bool isUnresolved(const SampleTimeHandle& rate)
{
    const int kind = kindOf(rate);
    return kind == SampleTime::GENERIC_ASYNC || kind == SampleTime::INHERITED;
}

// Two handles denote one sample time when they hold the same object, or both are set, of one kind
// and compare equal.
bool sameSampleTime(const SampleTimeHandle& a, const SampleTimeHandle& b)
{
    // Also covers two null handles, which are therefore equal; one null and one set handle are
    // not.
    if (a == b) {
        return true;
    }
    // The kinds are compared first so that compare() is asked only about two rates of the same
    // kind.
    return a != nullptr && b != nullptr && a->getKind() == b->getKind() && a->compare(*b) == 0;
}

bool isFcnCallInputPort(const VNBlock* block, int port)
{
    return block->getPreCompInputPortDataType(port) == FCN_CALL_DATA_TYPE;
}

bool isExportFcnModel(const ModelRefBlock* block)
{
    // Without a compile target the answer is false, and the block is handled like one whose model
    // is not an export-function model.
    return block->getCompTgt() != nullptr && block->compTgtGetIsExportFcnDiagram();
}

bool parentUsesVariableStepSolver(const ModelRefBlock* block)
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    // A block outside a diagram, or in one without a compiled form, counts as not having a
    // variable-step parent.
    return compiled != nullptr && compiled->getCompSolverIsVariableStep();
}

// A diagnostic that carries the block's handle, thrown at once.
[[noreturn]] void throwWithHandle(const ModelRefBlock* block, const resource_core::BaseMsgID& message)
{
    const double handle = block->getHandle();
    block->ThrowException(VNBlock::CreateDiagnostic(&handle, 1, message, ""));
}

bool contains(const std::vector<vn::fcncall::QualifiedFunctionName>& names, const vn::fcncall::QualifiedFunctionName& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether a periodic event port of period P and offset O accepts the rate.
bool periodicEventPortAccepts(const SampleTimeHandle& rate, double period, double offset)
{
    const int kind = kindOf(rate);
    // These two kinds are accepted whatever the port's period and offset are.
    if (kind == SampleTime::FIXED_IN_MINOR_STEP || kind == SampleTime::CONSTANT) {
        return true;
    }
    // Everything else that is not periodic is turned down here, including a null rate and an
    // inherited one.
    if (kind != SampleTime::PERIODIC_WITH_OFFSET && kind != SampleTime::PERIODIC) {
        return false;
    }
    const double tsPeriod = rate->getPeriod();
    const double tsOffset = rate->getOffset();
    // A rate with its own offset must match the port in both numbers, within the tolerance of
    // AlmostEqual: period 0.2 with offset 0.1 fits only a port of period 0.2 and offset 0.1.
    if (tsOffset != 0.0) {
        return legacy::AlmostEqual(tsPeriod, period) && legacy::AlmostEqual(tsOffset, offset);
    }
    // A rate without offset only has to hit the port's times: the port's period, and its offset if
    // it has one, must be multiples of the rate's period. Rate 0.1 fits a port of period 0.2 and
    // offset 0.1; rate 0.2 does not, because 0.1 is no multiple of 0.2.
    double multiple = 0.0;
    return vnu::secondIsMultipleOfFirst(tsPeriod, period, multiple) &&
           (offset == 0.0 || vnu::secondIsMultipleOfFirst(tsPeriod, offset, multiple));
}

} // namespace

// ---- port groups of ports ------------------------------------------------------------------------

int ModelRefBlock::getPortGroupOfPort(int port, bool isInput) const noexcept
{
    // Answers the first group of the port, or -1 for a port out of range, without groups, or whose
    // first group index is out of range. Callers rely on this: an answer of 0 or more may be used
    // at once as an index into mFcnCallPortGroups, and proves that the port is a valid index into
    // its list.
    const std::vector<IdxVect>& lists = isInput ? mInputPortGroupIdx : mOutputPortGroupIdx;
    if (port < 0 || static_cast<std::size_t>(port) >= lists.size()) {
        return -1;
    }
    const IdxVect& groups = lists[static_cast<std::size_t>(port)];
    if (groups.empty() || groups.front() < 0 || static_cast<std::size_t>(groups.front()) >= mFcnCallPortGroups.size()) {
        return -1;
    }
    return groups.front();
}

// ---- initialisation ------------------------------------------------------------------------------

void ModelRefBlock::initSampleTimes()
{
    if (mCompTgt != nullptr) {
        // Its answer is not read: the target reports through the rates it registers.
        vnsvDiagnosticImpl* ignored = mCompTgt->initSampleTimes();
        DiscardDiagnostic(ignored);
    }
    // Only a block that shows an initialize port but no terminate port can leave a terminate-rate
    // port without the port that carries the event.
    if (!showMdlInitializePort() || showMdlTerminatePort()) {
        // With both ports shown, or no initialize port, the searches below have nothing to report,
        // so they are left out.
        return;
    }
    const std::u16string path = getFullPath();
    // Event ports are left out of the search; only the other inputs can need the terminate port
    // here.
    const int dataInputs = getGrNumNonMdlEventInputPorts();
    for (int i = 0; i < dataInputs; ++i) {
        // The first port found ends the initialisation by an exception. Its index is raised by one
        // for the message, so index 1 is reported as port 2.
        if (vnRateUtil::isPowerDownEvent(BlockSamplingInfo::getInputPortRate(this, i))) {
            CreateDiagnosticAndThrow(Vantric::SampleTime::ModelBlockNoTerminatePortForTermInput(
                                         getShowMdlTerminatePortPrompt(), getShowMdlInitializePortPrompt(), path, i + 1),
                                     "");
        }
    }
    for (int o = 0; o < getGrNumOutputPorts(); ++o) {
        if (vnRateUtil::isPowerDownEvent(BlockSamplingInfo::getOutputPortRate(this, o))) {
            CreateDiagnosticAndThrow(Vantric::SampleTime::ModelBlockNoTerminatePortForTermOutput(
                                         getShowMdlTerminatePortPrompt(), getShowMdlInitializePortPrompt(), path, o + 1),
                                     "");
        }
    }
}

// ---- setting port rates --------------------------------------------------------------------------

void ModelRefBlock::setCompInputPortTsFcn(int port, const SampleTimeHandle& rate)
{
    // Sorts the port into one of four cases, and the order of the tests matters: a port of an
    // export-function model without a group, a port that keeps its rate, an ordinary port, and a
    // model event port. Only ordinary ports go through validation and the propagator.
    const bool exportFcn = isExportFcnModel(this);
    const int group = getPortGroupOfPort(port, true);
    if (exportFcn && group < 0) {
        // Such a port has no function call to take its rate from, so the engine's rate is stored
        // without checks and reaches no other port.
        registerInputPortRate(port, rate);
        return;
    }
    // These ports keep the rate they have, and the new one is passed over without a diagnostic:
    // data ports that already hold specific asynchronous rates, and data ports in a group of an
    // export-function model. The latter get their rate from the group, not from their own
    // connection.
    if (!isFcnCallInputPort(this, port) &&
        (legacy::ContainsOnlySpecificAsync(BlockSamplingInfo::getInputPortRate(this, port), false) || exportFcn)) {
        return;
    }
    // Event ports are numbered after the data ports, so an index below the data count means an
    // ordinary port even when the block shows event ports.
    if (getGrNumMdlEventInputPorts() == 0 || port < getGrNumNonMdlEventDataInputPorts()) {
        // Validation comes first because it refuses by throwing; nothing has been registered at
        // that point.
        ValidateInportSampleTime(rate, port);
        commonSetPortTs(rate, port, true);
        return;
    }
    // A model event port: a periodic one only takes rates that fit its period and offset;
    // initialize, reset and terminate ports take any.
    if (getGrInputPortIsMdlPeriodicEventPort(port)) {
        const double period = getGrInputPortMdlPeriodicEventPeriod(port);
        const double offset = getGrInputPortMdlPeriodicEventOffset(port);
        if (!periodicEventPortAccepts(rate, period, offset)) {
            const std::u16string& periodText = getGrInputPortMdlPeriodicEventPeriodStr(port);
            const std::u16string& offsetText = getGrInputPortMdlPeriodicEventOffsetStr(port);
            // The message shows the rate as the port specifies it: 0.2 alone, or [0.2, 0.1] when
            // there is an offset text.
            std::u16string specified = periodText;
            if (!offsetText.empty()) {
                specified = u"[";
                specified += periodText;
                specified += u", ";
                specified += offsetText;
                specified += u"]";
            }
            CreateDiagnosticAndThrow(
                Vantric::SampleTime::PeriodicEventPortTsMismatch(mdlref::GetInportNameFromBlockPrmInSubclass(this, port),
                                                                 getFullPath(), fl::i18n::to_string(specified),
                                                                 rate == nullptr ? std::string() : rate->toString()),
                "");
        }
    }
    // The check above throws on a mismatch, so a periodic event port that gets here has an
    // accepted rate.
    registerInputPortRate(port, rate);
    // The data ports of the event's group run with the event, so they take the same rate directly,
    // without the propagator. An event port in no group passes its rate to nobody.
    if (group >= 0) {
        const FcnCallPortGroup& g = mFcnCallPortGroups[static_cast<std::size_t>(group)];
        for (int in : g.mDataInputPorts) {
            registerInputPortRate(in, rate);
        }
        for (int out : g.mDataOutputPorts) {
            registerOutputPortRate(out, rate);
        }
    }
}

void ModelRefBlock::setCompOutputPortTsFcn(int port, const SampleTimeHandle& rate)
{
    // Outputs have no validation step of their own; the checks in commonSetPortTs are the ones
    // they get.
    commonSetPortTs(rate, port, false);
}

void ModelRefBlock::ValidateInportSampleTime(const SampleTimeHandle& rate, int port)
{
    // Only checks: it throws on the first rule broken and otherwise returns with nothing changed,
    // so the caller can still register or spread the rate.
    const bool exportFcn = isExportFcnModel(this);
    const int kind = kindOf(rate);
    const bool fcnCallPort = isFcnCallInputPort(this, port);
    // A rate with several initiators is accepted only for an export-function model.
    if (kind == SampleTime::MULTIPLE_INITIATORS && !exportFcn) {
        CreateDiagnosticAndThrow(Vantric::Engine::ModelRefFcnPortHasMultipleInitiators(getFullPath(), port + 1), "");
    }
    if (kind == SampleTime::ASYNC && fcnCallPort) {
        const int current = kindOf(BlockSamplingInfo::getInputPortRate(this, port));
        // The source is examined only where the port already has an asynchronous rate, generic or
        // specific. For any other current rate the question whether an asynchronous caller fits is
        // left to commonSetPortTs.
        if (current == SampleTime::GENERIC_ASYNC || current == SampleTime::ASYNC) {
            // The engine points at the asynchronous source; without one known, at this block.
            const VNBlock* source = VnGrClasses::GetVNContext().getAsyncRateDefiningBlock(rate);
            // The exception is raised on the source block when it is known, since the settings
            // complained about are made there. If it is not known, sourcePath and path are the
            // same text.
            const VNBlock* thrower = source != nullptr ? source : this;
            const std::u16string sourcePath = thrower->getFullPath();
            const std::u16string path = getFullPath();
            const legacy::AsyncSampleTime::Facts facts = legacy::GetAsyncFacts(rate);
            // This setting is refused whatever the port's group is, so it is tested before the
            // group is looked up.
            if (facts.customFlag == 2) {
                thrower->CreateDiagnosticAndThrow(Vantric::Engine::InvAsyncCustomFlag(sourcePath, path), "");
            }
            // A port in no group has nothing to match the source against.
            const int group = getPortGroupOfPort(port, true);
            if (group >= 0) {
                const FcnCallPortGroup& g = mFcnCallPortGroups[static_cast<std::size_t>(group)];
                // A group that needs absolute time accepts only time source 0; export-function
                // models are exempt.
                if (!exportFcn && g.mNeedAbsoluteTime && facts.timeSource != 0) {
                    thrower->CreateDiagnosticAndThrow(
                        Vantric::Engine::InvAsyncTimeSourceNotBaseRate(sourcePath, path, port + 1), "");
                }
                // The priority is compared only if the group has one. With 30 expected, a source
                // without an assigned priority gets the first message and a source with 40 gets
                // the second; only 30 passes.
                if (g.mHasAsyncTaskPriority) {
                    const int expected = g.mAsyncTaskPriority;
                    if (!facts.priorityAssigned) {
                        thrower->CreateDiagnosticAndThrow(
                            Vantric::Engine::ModelRefInitAsyncPriorityNotSpecified(sourcePath, path, port + 1, expected),
                            "");
                    }
                    // Reached only with an assigned priority, so the number in the message is one
                    // the source really has.
                    if (facts.priority != expected) {
                        thrower->CreateDiagnosticAndThrow(Vantric::Engine::ModelRefInitAsyncPriorityMismatch(
                                                              sourcePath, facts.priority, path, port + 1, expected),
                                                          "");
                    }
                }
            }
        }
    }
    // A constant rate is refused on every input that gets here; the kind of port only decides
    // which message is given.
    if (kind == SampleTime::CONSTANT) {
        if (fcnCallPort) {
            CreateDiagnosticAndThrow(Vantric::FcnCall::FcnCallPortMustBeDrivenByAsyncFcnCaller(port + 1, getFullPath()),
                                     "");
        }
        CreateDiagnosticAndThrow(
            Vantric::modelReference::InvalidConstantSampForMdlrefInputPort(port + 1, getFullPath()), "");
    }
}

void ModelRefBlock::commonSetPortTs(const SampleTimeHandle& rate, int port, bool isInput)
{
    // Refuses rates the block cannot take, then lets the port's current rate decide how far the
    // new one goes. While the port is unresolved, the new rate also settles the ports and
    // functions related to it; once it is resolved, the new rate normally replaces just this
    // port's own.
    const int kind = kindOf(rate);
    // A continuous rate is refused in any parent. A fixed-in-minor-step rate is refused only when
    // the parent has a variable-step solver, and passes otherwise.
    if (kind == SampleTime::CONTINUOUS || (kind == SampleTime::FIXED_IN_MINOR_STEP && parentUsesVariableStepSolver(this))) {
        if (isInput) {
            throwWithHandle(this, Vantric::modelReference::InvalidContinuousSampForMdlrefOnInput(port + 1, getFullPath()));
        }
        throwWithHandle(this, Vantric::modelReference::InvalidContinuousSampForMdlrefOnOutput(port + 1, getFullPath()));
    }
    const SampleTimeHandle current =
        isInput ? BlockSamplingInfo::getInputPortRate(this, port) : BlockSamplingInfo::getOutputPortRate(this, port);
    if (isUnresolved(current)) {
        // The match of caller and port is tested only on function-call inputs of blocks that are
        // not themselves triggered or function-call blocks.
        if (isInput && !mdlref::IsTriggeredModelRefBlock(this) && !mdlref::IsFcnCallModelRefBlock(this) &&
            isFcnCallInputPort(this, port)) {
            const bool async = legacy::ContainsOnlySpecificAsync(rate, false);
            const bool expectsAsync = kindOf(current) == SampleTime::GENERIC_ASYNC;
            // A generic asynchronous port must get an asynchronous rate and an inherited one must
            // not. A periodic rate on a port of kind 7 gives "must be driven", an asynchronous
            // rate on a port of kind 12 gives "cannot be driven". Export-function models may mix
            // the two.
            if (async != expectsAsync && !isExportFcnModel(this)) {
                if (async) {
                    throwWithHandle(this,
                                    Vantric::FcnCall::FcnCallPortCannotBeDrivenByAsyncFcnCaller(port + 1, getFullPath()));
                }
                throwWithHandle(this, Vantric::FcnCall::FcnCallPortMustBeDrivenByAsyncFcnCaller(port + 1, getFullPath()));
            }
        }
        // The match is checked before this call, because from here on rates are registered on
        // several ports.
        updateAllPortSampleTime(rate, port, isInput ? SOURCE_INPUT_PORT : SOURCE_OUTPUT_PORT);
        return;
    }
    if (isInput) {
        // With the feature on, a function-call input passes a new rate on to its related ports
        // even when it already had a resolved one; otherwise only the port itself changes.
        if (VNFEAT_ExportPeriodicFcnCall->value() > 0 && isFcnCallInputPort(this, port)) {
            updateAllPortSampleTime(rate, port, SOURCE_INPUT_PORT);
        } else {
            registerInputPortRate(port, rate);
        }
        return;
    }
    // An output that already has a resolved rate takes the new one for itself alone.
    registerOutputPortRate(port, rate);
}

void ModelRefBlock::updateAllPortSampleTime(const SampleTimeHandle& rate, int index, SampleTimeSourceType source)
{
    PortRateList inputs;
    PortRateList outputs;
    // The propagator spreads the rate from the node of the source's kind.
    if (mSampleTimePropagator != nullptr && index >= 0) {
        const auto node = static_cast<std::size_t>(index);
        // The source type decides what the index counts: port groups for SOURCE_FUNCTION,
        // otherwise output or input ports. A wrong pairing would start the spreading at an
        // unrelated node.
        switch (source) {
        case SOURCE_FUNCTION:
            mSampleTimePropagator->propagateSampleTimeToFcn(node, rate, inputs, outputs);
            break;
        case SOURCE_OUTPUT_PORT:
            mSampleTimePropagator->propagateSampleTimeToOutport(node, rate, inputs, outputs);
            break;
        case SOURCE_INPUT_PORT:
            mSampleTimePropagator->propagateSampleTimeToInport(node, rate, inputs, outputs);
            break;
        }
    }
    registerPropagatedPortRates(rate, inputs, outputs);
}

void ModelRefBlock::registerPropagatedPortRates(const SampleTimeHandle& rate, const PortRateList& inputs,
                                                const PortRateList& outputs)
{
    // Each port gets the rate the propagator listed for it, which need not be the one the
    // spreading began with. Inputs are overwritten without regard to what they had.
    for (const auto& [port, ts] : inputs) {
        registerInputPortRate(port, ts);
    }
    for (const auto& [port, ts] : outputs) {
        // A constant or model-wide-event output keeps its rate.
        const int current = kindOf(BlockSamplingInfo::getOutputPortRate(this, port));
        if (current == SampleTime::CONSTANT || current == SampleTime::MODEL_WIDE_EVENT) {
            continue;
        }
        registerOutputPortRate(port, ts);
    }
    // Indexed rates are not in the propagator's lists. Those still inherited take the starting
    // rate itself; indexed rates of any other kind, generic asynchronous ones included, are left
    // alone.
    const int indexed = BlockSamplingInfo::getNumIndexedRates(this);
    for (int i = 0; i < indexed; ++i) {
        if (kindOf(BlockSamplingInfo::getIndexedRate(this, i)) == SampleTime::INHERITED) {
            registerIndexedRate(i, rate);
        }
    }
}

// ---- port-group rates ----------------------------------------------------------------------------

void ModelRefBlock::setMdlBlkPortGroupCompTs(int group, const SampleTimeHandle& rate)
{
    // An index outside the groups is ignored without a diagnostic.
    if (group < 0 || static_cast<std::size_t>(group) >= mFcnCallPortGroups.size()) {
        return;
    }
    FcnCallPortGroup& g = mFcnCallPortGroups[static_cast<std::size_t>(group)];
    // Has to be worked out before the next statement overwrites the group's old rate; it records
    // that a periodic rate with offset is taking the place of a minor-step one.
    const bool replacesMinorStep =
        kindOf(g.mCompiledTs) == SampleTime::FIXED_IN_MINOR_STEP && kindOf(rate) == SampleTime::PERIODIC_WITH_OFFSET;
    g.mCompiledTs = rate;
    // For the other groups storing is enough: their effective rate is read from the function-call
    // input port, as getMdlBlkPortGroupCompTs does.
    if (!g.mIsServerFcnCall) {
        return;
    }
    // A served function with data ports passes its rate to them through the propagator, starting
    // from the function's node; the group index serves as the node index.
    if (!g.mDataInputPorts.empty() || !g.mDataOutputPorts.empty()) {
        updateAllPortSampleTime(rate, group, SOURCE_FUNCTION);
        return;
    }
    const int indexed = BlockSamplingInfo::getNumIndexedRates(this);
    for (int i = 0; i < indexed; ++i) {
        const int kind = kindOf(BlockSamplingInfo::getIndexedRate(this, i));
        // A served function without data ports shows its rate only among the indexed rates. One
        // entry is taken, the first that is generic asynchronous, or, if a minor-step rate is
        // being replaced, the first of either kind. Returning at once keeps further waiting
        // entries for other groups.
        if (kind == SampleTime::GENERIC_ASYNC || (replacesMinorStep && kind == SampleTime::FIXED_IN_MINOR_STEP)) {
            registerIndexedRate(i, rate);
            return;
        }
    }
}

SampleTimeHandle ModelRefBlock::getMdlBlkPortGroupCompTs(int group) const
{
    // An invalid index gives a null rate, which kindOf reports as -1.
    if (group < 0 || static_cast<std::size_t>(group) >= mFcnCallPortGroups.size()) {
        return {};
    }
    const FcnCallPortGroup& g = mFcnCallPortGroups[static_cast<std::size_t>(group)];
    // The rate has two homes: a served function keeps it in the group, while any other group is
    // driven through its function-call input and has the rate of that port.
    SampleTimeHandle rate =
        g.mIsServerFcnCall ? g.mCompiledTs : BlockSamplingInfo::getInputPortRate(this, g.mFcnCallInputPort);
    if (kindOf(rate) == SampleTime::WRAPPER) {
        // A wrapper is taken off so that callers see the rate inside; only one layer is removed.
        // If the object turns out not to be a wrapper after all, the rate is returned as it is.
        if (const auto* wrapper = dynamic_cast<const vnexec::execspec::sampletime::WrapperSampleTime*>(rate.get())) {
            return wrapper->getWrapped();
        }
    }
    return rate;
}

// ---- function names of ports and groups ----------------------------------------------------------

void ModelRefBlock::getFunctionCallerNames(std::vector<vn::fcncall::QualifiedFunctionName>& names, int port,
                                           bool isInput) const
{
    // The list is emptied first, so a port without a group leaves no names from an earlier call
    // behind.
    names.clear();
    // Besides leaving early, this test makes the port a valid index for the list taken below. It
    // looks at the first group only, which is why the loop still checks each group index.
    if (getPortGroupOfPort(port, isInput) < 0) {
        return;
    }
    const IdxVect& groups = (isInput ? mInputPortGroupIdx : mOutputPortGroupIdx)[static_cast<std::size_t>(port)];
    for (int group : groups) {
        if (group < 0 || static_cast<std::size_t>(group) >= mFcnCallPortGroups.size()) {
            continue;
        }
        const auto& callers = mFcnCallPortGroups[static_cast<std::size_t>(group)].mFcnCallersInside;
        // Names are added in the order of the groups and not made unique: a function called from
        // two groups of the port is listed twice.
        names.insert(names.end(), callers.begin(), callers.end());
    }
}

void ModelRefBlock::getVantricFunctionNames(std::vector<vn::fcncall::QualifiedFunctionName>& names, int port,
                                            bool isInput) const
{
    names.clear();
    // As in getFunctionCallerNames, this guards the port index, and the loop guards each group
    // index.
    if (getPortGroupOfPort(port, isInput) < 0) {
        return;
    }
    const IdxVect& groups = (isInput ? mInputPortGroupIdx : mOutputPortGroupIdx)[static_cast<std::size_t>(port)];
    for (int group : groups) {
        if (group < 0 || static_cast<std::size_t>(group) >= mFcnCallPortGroups.size()) {
            continue;
        }
        const vn::fcncall::QualifiedFunctionName& served = mFcnCallPortGroups[static_cast<std::size_t>(group)].mServerFcnName;
        // A group that serves no function has an empty name, which must not reach the caller as a
        // function.
        if (!served.fFunctionName.empty()) {
            names.push_back(served);
        }
    }
}

int ModelRefBlock::getVantricFunctionPortGroupIdx(const vn::fcncall::QualifiedFunctionName& name) const
{
    for (std::size_t i = 0; i < mFcnCallPortGroups.size(); ++i) {
        const FcnCallPortGroup& g = mFcnCallPortGroups[i];
        // The flag is tested with the name, so a group that is not a served function cannot match,
        // not even by an empty name. The first match is answered, and -1 if there is none.
        if (g.mIsServerFcnCall && g.mServerFcnName == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ModelRefBlock::areAllCallersKnownTs(const vn::fcncall::QualifiedFunctionName& name) const
{
    // One group that calls the function at an unresolved rate is enough for false. If no group
    // calls it, the answer is true, so true does not prove that there is a caller.
    for (const FcnCallPortGroup& g : mFcnCallPortGroups) {
        if (!contains(g.mFcnCallersInside, name)) {
            continue;
        }
        // Reads the rate from the group or from its input port by the same rule as
        // getMdlBlkPortGroupCompTs, but leaves a wrapper on. A null rate counts as known here.
        const SampleTimeHandle rate =
            g.mIsServerFcnCall ? g.mCompiledTs : BlockSamplingInfo::getInputPortRate(this, g.mFcnCallInputPort);
        if (isUnresolved(rate)) {
            return false;
        }
    }
    return true;
}

// ---- rates without a connection, adjusted rates --------------------------------------------------

void ModelRefBlock::collectConnectionLessRatesToSet(VNRateLoc::RateLocType locType, int index,
                                                    VNRateLocAndSampleTimeList& out)
{
    // Emptied before anything is decided, so a location with no function callers gives an empty
    // list and not an old one.
    out.clear();
    std::vector<vn::fcncall::QualifiedFunctionName> names;
    switch (locType) {
    case VNRateLoc::INPUT_PORT:
        // An input contributes only if it is a function-call port whose rate is settled, since an
        // unresolved rate has nothing yet to hand to the functions called inside. Outputs and port
        // groups are taken without this condition.
        if (isFcnCallInputPort(this, index) && !isUnresolved(BlockSamplingInfo::getInputPortRate(this, index))) {
            getFunctionCallerNames(names, index, true);
        }
        break;
    case VNRateLoc::OUTPUT_PORT:
        getFunctionCallerNames(names, index, false);
        break;
    case VNRateLoc::PORT_GROUP:
        if (index >= 0 && static_cast<std::size_t>(index) < mFcnCallPortGroups.size()) {
            // The index is a group here, not a port, so the callers are taken directly from the
            // group.
            names = mFcnCallPortGroups[static_cast<std::size_t>(index)].mFcnCallersInside;
        }
        break;
    default:
        break;
    }
    // The names serve only to show that functions are called from this location; the engine is
    // asked with the location itself and fills the list.
    if (!names.empty()) {
        VnGrClasses::GetVNContext().collectConnectionLessRates(this, locType, index, out);
    }
}

void ModelRefBlock::AdjustBlockSampleTimes(const SampleTimeHandle& oldRate, const SampleTimeHandle& newRate)
{
    // A diagnostic from the target is held until the end, so the block's constraint records follow
    // the new rate even when the target reports a problem.
    vnsvDiagnosticImpl* diagnostic = mCompTgt == nullptr ? nullptr : mCompTgt->adjustBlockSampleTimes(oldRate, newRate);
    // Both rates are read below, so the records are left alone if either is missing.
    if (oldRate != nullptr && newRate != nullptr) {
        for (auto& entry : mSampleTimeConstraints) {
            MdlRefSampleTimeConstraint* record = entry.second.get();
            // Exact: a record made for another rate stays, however close.
            if (record != nullptr && record->period == oldRate->getPeriod() && record->offset == oldRate->getOffset()) {
                // The whole record moves to the new rate. When 0.1 with offset 0 becomes 0.2 with
                // offset 0, a record of 0.1 and 0 becomes 0.2 and 0 and takes the new kind, while
                // a record of 0.1 with offset 0.05 stays.
                record->period = newRate->getPeriod();
                record->offset = newRate->getOffset();
                record->kind = newRate->getKind();
            }
        }
    }
    if (diagnostic != nullptr) {
        ThrowException(diagnostic);
    }
}

void ModelRefBlock::setAsyncTsOffsets()
{
    // Offsets for asynchronous rates matter only with function-call groups, and the target does
    // the work, so both must be there.
    if (!mFcnCallPortGroups.empty() && mCompTgt != nullptr) {
        mCompTgt->setAsyncTsOffsets();
    }
}

// ---- dimensions of function-call inputs ----------------------------------------------------------

void ModelRefBlock::setCompInputPortDimsFcn(int port, const VnDims& dims)
{
    // Only function-call inputs of export-function models get the special handling; every other
    // port is left to the base class.
    if (!isExportFcnModel(this) || !isFcnCallInputPort(this, port)) {
        VNBlock::setCompInputPortDimsFcn(port, dims);
        return;
    }
    // Dimensions not yet known are stored unchecked; a chain is checked only when every record of
    // it is known, with the width of its first record.
    bool known = true;
    for (const VnDims* d = &dims; d != nullptr && known; d = d->getNext()) {
        const std::vector<int>& sizes = d->getDims();
        // A record is unknown if it has no dimensions, a width of -1 or a -1 among its sizes. The
        // first such record ends the walk, because one is enough to put off the check.
        known = d->getNumDims() > 0 && d->getWidth() != -1 &&
                std::find(sizes.begin(), sizes.end(), -1) == sizes.end();
    }
    const int group = getPortGroupOfPort(port, true);
    // A periodic function call needs a scalar input: known dimensions 1 by 3 have width 3 and are
    // refused, 1 by 1 passes. The group index is tested before it is used, so a port in no group
    // is just stored.
    if (known && dims.getWidth() > 1 && group >= 0 &&
        mFcnCallPortGroups[static_cast<std::size_t>(group)].mIsPeriodicFcnCall) {
        const FcnCallPortGroup& g = mFcnCallPortGroups[static_cast<std::size_t>(group)];
        CreateDiagnosticAndThrow(Vantric::FcnCall::PeriodicFcnCallInputMustBeScalar(
                                     getFullPath(), mdlref::GetInportNameFromBlockPrmInSubclass(this, port),
                                     fl::i18n::to_ustring(vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(
                                         g.mPreCompPeriod, g.mPreCompOffset)),
                                     dims.getWidth()),
                                 "");
    }
    setCompInputPortDims(port, dims);
}

// ---- queries -------------------------------------------------------------------------------------

int ModelRefBlock::getLocalTid(const SampleTimeHandle& rate) const
{
    // Limits the walk to the smaller of the two counts. A negative count is raised to 0 first,
    // since converting it to an unsigned size would make it huge.
    const std::size_t n = std::min(mFcnCallPortGroups.size(), static_cast<std::size_t>(std::max(mNumFcnCallPortGroups, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const FcnCallPortGroup& g = mFcnCallPortGroups[i];
        if (g.mFcnCallInputPort < 0) {
            continue;
        }
        // The first group whose input port has the same sample time supplies the task id, so
        // groups that share a rate all answer with the id of the first. Without a match the answer
        // is -1.
        if (sameSampleTime(BlockSamplingInfo::getInputPortRate(this, g.mFcnCallInputPort), rate)) {
            return g.mPortGroupTid;
        }
    }
    return -1;
}

vnexec::execspec::rate::RateSpec ModelRefBlock::getOutputPortXCGRateSpec(int port) const
{
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    const VnModelRefXCGTgtInfo* info = compiled == nullptr ? nullptr : compiled->getModelRefXCGTgtInfo();
    // A missing diagram, compiled form or target information, and a negative port, all give a
    // default rate specification, not an error.
    if (info == nullptr || port < 0) {
        return {};
    }
    // The properties are looked up by the referenced model's name and indexed by output port, so
    // the port is checked against the size of this list.
    const auto& props = info->getOutputXCGProps(mdlref::GetModelRefName(this));
    if (static_cast<std::size_t>(port) >= props.size()) {
        return {};
    }
    const MdlRefOutputPortXCGProperties& p = props[static_cast<std::size_t>(port)];
    // Only the period and offset are recorded for the port; the rate type is derived from the two.
    return {p.getSamplePeriod(), p.getSampleOffset(),
            vnexec::execspec::rate::getRateType(p.getSamplePeriod(), p.getSampleOffset())};
}

int ModelRefBlock::getParameterChangeEventTID() const
{
    // May be called only while the block has a compile target; it is used without a null test, and
    // so it is in the two rate queries below.
    return mCompTgt->getParameterChangeEventTID();
}

vnexec::execspec::rate::RateSpec ModelRefBlock::getPreCompInputPortRateSpec(int port) const
{
    return mCompTgt->getPreCompInputPortRateSpec(port);
}

vnexec::execspec::rate::RateSpec ModelRefBlock::getPreCompOutputPortRateSpec(int port) const
{
    return mCompTgt->getPreCompOutputPortRateSpec(port);
}

vnsvDiagnosticImpl* ModelRefBlock::checkFcnCallPortSampleTime()
{
    const bool exportFcn = isExportFcnModel(this);
    // Uses the same bound as getLocalTid: the smaller of the two counts, with a negative one taken
    // as 0.
    const std::size_t n = std::min(mFcnCallPortGroups.size(), static_cast<std::size_t>(std::max(mNumFcnCallPortGroups, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const int port = mFcnCallPortGroups[i].mFcnCallInputPort;
        // A negative port marks a group without a function-call input, which has no port rate to
        // look at.
        if (port < 0) {
            continue;
        }
        const SampleTimeHandle first = BlockSamplingInfo::getInputPortRate(this, port);
        const SampleTimeHandle second = BlockSamplingInfo::getInputPortRate(this, port);
        const bool firstAsync = legacy::ContainsOnlySpecificAsync(first, false);
        const bool secondAsync = legacy::ContainsOnlySpecificAsync(second, false);
        if (firstAsync != secondAsync && !exportFcn) {
            const double handle = getHandle();
            if (firstAsync) {
                return CreateDiagnostic(&handle, 1,
                                        Vantric::FcnCall::FcnCallPortCannotBeDrivenByAsyncFcnCaller(port + 1, getFullPath()),
                                        "");
            }
            return CreateDiagnostic(&handle, 1,
                                    Vantric::FcnCall::FcnCallPortMustBeDrivenByAsyncFcnCaller(port + 1, getFullPath()), "");
        }
    }
    return nullptr;
}

VN_FILE_STATICS();
