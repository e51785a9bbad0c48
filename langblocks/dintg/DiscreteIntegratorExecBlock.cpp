/*
 * Runs the integrator in simulation: it starts the state, calls the output and update functions
 * chosen on the block, and fills the Jacobian. Work-vector indices, port indices and function
 * pointers are read from the owning block, while signals and work vectors come from the simulation
 * record; a negative index means the item is absent. Initialize and Enable raise flags for the
 * output function, and the next Update lowers them. The state is also opened to State Readers and
 * Writers, and a few helpers serve elapsed time, array shape and the stored reset value.
 */
#include "langblocks/dintg/DiscreteIntegratorExecBlock.hpp"

#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "langblocks/common/ExecDiagramOf.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/vnElapsedTimeService.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fixpt/FixptArith.hpp"
#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDouble = 0;
constexpr int kSingle = 1;
constexpr int kBoolean = 8;

using DoubleDummy = DintgBuiltinDtSup<double, CoverageDecisionDummy>;
using FloatDummy = DintgBuiltinDtSup<float, CoverageDecisionDummy>;

// A negative index means the flag was not allocated for this configuration, so callers may set a
// flag without checking first.
void setFlag(vnSimBlock_tag* sim, int index, std::uint8_t value)
{
    if (index >= 0) {
        if (auto* flag = static_cast<std::uint8_t*>(sim->getDWork(index))) {
            *flag = value;
        }
    }
}

int outputType(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim, int port)
{
    const vnSimPortSignal* out = sim->getOutputSignal(port);
    return out != nullptr && out->dataType >= 0 ? out->dataType : block->getCompOutputPortDataType(port);
}

int inputType(const DiscreteIntegratorBlock* block, const vnSimBlock_tag* sim, int port)
{
    const vnSimPortSignal* in = sim->getInputSignal(port);
    return in != nullptr && in->dataType >= 0 ? in->dataType : block->getCompInputPortDataType(port);
}

// Fills `count` elements of `size` bytes with the ground value of the data type.
void fillGround(const VNBlock* block, void* target, int count, int dataType, std::size_t size)
{
    if (target == nullptr || count <= 0) {
        return;
    }
    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    // The ground value need not be all zero bytes, so it is copied element by element; zero bytes
    // stand in only when the table gives none.
    const unsigned char* ground = table == nullptr ? nullptr : table->getDataTypeGroundValue(dataType, size);
    auto* bytes = static_cast<unsigned char*>(target);
    for (int i = 0; i < count; ++i) {
        if (ground != nullptr) {
            std::memcpy(bytes + static_cast<std::size_t>(i) * size, ground, size);
        } else {
            std::memset(bytes + static_cast<std::size_t>(i) * size, 0, size);
        }
    }
}

// A State Reader's or Writer's access to the integrator's state. The owner's simulation record is
// looked up at each step: the access object is made at compile time, before the records exist.
class DIntStateAccessExecInfo final : public StateAccessExecInfo {
public:
    // The owner is only pointed to, so the block must outlive this object.
    explicit DIntStateAccessExecInfo(const DiscreteIntegratorBlock* owner) : mOwner(owner) {}

    void read(VNExecBlock* accessor) override
    {
        const vnSimPortSignal* out = accessor == nullptr ? nullptr : accessor->getOutputSignal(0);
        copy(out == nullptr ? nullptr : out->address, getStateStorage(), accessor, false);
    }

    void write(VNExecBlock* accessor) override
    {
        const vnSimPortSignal* in = accessor == nullptr ? nullptr : accessor->getInputSignal(0);
        copy(getStateStorage(), in == nullptr ? nullptr : in->address, accessor, true);
    }

    // Null until the owner's record exists, or when the block has no state vector. Reads and
    // writes then do nothing, because copy returns before it touches the accessor.
    void* getStateStorage() const override
    {
        const VNExecBD* exec = vnlangblocks::execDiagramOf(*mOwner);
        const vnSimBlock_tag* sim = exec == nullptr ? nullptr : exec->getSimBlockForBlock(mOwner);
        return sim == nullptr || mOwner->mStateDWorkIdx < 0 ? nullptr : sim->getDWork(mOwner->mStateDWorkIdx);
    }

    int getNumStateElements() const override { return std::max(mOwner->getCompOutputPortWidth(0), 0); }

private:
    // As many elements as both the state and the accessor's port hold: neither is read past its end.
    void copy(void* to, const void* from, const VNExecBlock* accessor, bool intoState) const
    {
        if (to == nullptr || from == nullptr) {
            return;
        }
        const VNBlock* block = accessor->getOwningBlock();
        const int portWidth = block == nullptr ? 0
                              : intoState      ? block->getCompInputPortWidth(0)
                                               : block->getCompOutputPortWidth(0);
        // A port width below 1 counts as 1, but a state of width 0 still gives n = 0. A state of 4
        // and a port of 3 copy 3 elements. memmove tolerates a port that shares the state's
        // memory.
        const int n = std::min(getNumStateElements(), std::max(portWidth, 1));
        std::memmove(to, from, static_cast<std::size_t>(n) * mOwner->getCompOutputPortElementSize(0));
    }

    const DiscreteIntegratorBlock* mOwner;
};

} // namespace

StateAccessExecInfo* DiscreteIntegratorBlock::createStateAccessExecInfo()
{
    return new DIntStateAccessExecInfo(this);
}

VNExecBlock* DiscreteIntegratorBlock::CreateExecutionBlock()
{
    return new DiscreteIntegratorExecBlock(this);
}

DiscreteIntegratorExecBlock::DiscreteIntegratorExecBlock(DiscreteIntegratorBlock* owner) : VNExecBlock(owner) {}

DiscreteIntegratorExecBlock::~DiscreteIntegratorExecBlock() = default;

// Inline: it is asked for at every step, and as a member of an exported class it would otherwise
// stay a call.
inline DiscreteIntegratorBlock* DiscreteIntegratorExecBlock::integrator() const noexcept
{
    return static_cast<DiscreteIntegratorBlock*>(block);
}

void DiscreteIntegratorExecBlock::Output(int)
{
    DiscreteIntegratorBlock* b = integrator();
    if (vnsvDiagnosticImpl* diagnostic = b->mOutputFcn(b, this)) {
        b->ThrowException(diagnostic);
    }
}

void DiscreteIntegratorExecBlock::Update(int)
{
    DiscreteIntegratorBlock* b = integrator();
    // The flags go down before the update function runs, so it never sees them raised; they are
    // meant for the Output calls since Enable or Initialize.
    setFlag(this, b->mSystemEnableDWorkIdx, 0);
    setFlag(this, b->mICLoadingDWorkIdx, 0);
    setFlag(this, b->mNumInitCondDWorkIdx, 0);
    if (vnsvDiagnosticImpl* diagnostic = b->mUpdateFcn(b, this)) {
        b->ThrowException(diagnostic);
    }
}

void DiscreteIntegratorExecBlock::Enable()
{
    setFlag(this, integrator()->mSystemEnableDWorkIdx, 1);
}

void DiscreteIntegratorExecBlock::Disable()
{
    DiscreteIntegratorBlock* b = integrator();
    const vnSimPortSignal* out = getOutputSignal(0);
    void* state = b->mStateDWorkIdx < 0 ? nullptr : getDWork(b->mStateDWorkIdx);
    if (out == nullptr || out->address == nullptr || state == nullptr) {
        return;
    }
    // The state is left equal to what the output last showed. The move allows output and state to
    // share memory.
    const std::size_t bytes = static_cast<std::size_t>(std::max(b->getCompOutputPortWidth(0), 0)) *
                              vnuDataTypeElementSize(outputType(b, this, 0));
    std::memmove(state, out->address, bytes);
}

void DiscreteIntegratorExecBlock::DisableStateInitializationInOutput()
{
    DiscreteIntegratorBlock* b = integrator();
    // The first flag that is allocated gets used: mNumInitCondDWorkIdx is raised, or else the
    // loading flag is lowered. Initialize clears the former and may raise the latter again, so
    // this call has to follow it. With neither allocated, the block records nothing.
    if (b->mNumInitCondDWorkIdx >= 0) {
        setFlag(this, b->mNumInitCondDWorkIdx, 1);
    } else if (b->mICLoadingDWorkIdx >= 0) {
        setFlag(this, b->mICLoadingDWorkIdx, 0);
    } else {
        return;
    }
    b->mStateInitInOutputDisabled = true;
}

void DiscreteIntegratorExecBlock::Initialize()
{
    DiscreteIntegratorBlock* b = integrator();
    b->noteRunTimeWidths();
    // When this is false the existing state values survive: no initial condition is copied, though
    // the flags and the reset history are still set up.
    const bool overwrite = b->getCompOverwriteStatesDuringLinearization();
    const int n = std::max(b->getCompOutputPortWidth(0), 0);
    const int yType = outputType(b, this, 0);
    // A registered fixed-point type has no built-in size: the output signal knows its element size.
    const vnSimPortSignal* y0 = getOutputSignal(0);
    const std::size_t size = y0 != nullptr && y0->elementSize != 0 ? y0->elementSize : vnuDataTypeElementSize(yType);
    auto* x = static_cast<unsigned char*>(b->mStateDWorkIdx < 0 ? nullptr : getDWork(b->mStateDWorkIdx));
    const auto at = [size](unsigned char* base, int i) { return base + static_cast<std::size_t>(i) * size; };

    if (b->mICPortIdx == -1) {
        if (overwrite && x != nullptr) {
            const vnRunTimePrmData& ic = getRunTimePrm(2);
            const auto* source = static_cast<const unsigned char*>(ic.data);
            for (int i = 0; source != nullptr && i < n; ++i) {
                // A parameter of width 1 feeds all n elements. Raw bytes are copied, so the
                // parameter must already be in the state's data type.
                std::memcpy(at(x, i), source + static_cast<std::size_t>(ic.width == 1 ? 0 : i) * size, size);
            }
        }
    } else {
        const vnPort* port = b->getGrInputPort(b->mICPortIdx);
        // Bit 24 of the port flags tells whether the initial condition can be computed now; if
        // not, loading is put off through a flag.
        const bool availableAtInit = port != nullptr && ((port->getFlags() >> 24) & 0x1) != 0;
        if (availableAtInit) {
            if (overwrite && x != nullptr) {
                computeInput(b->mICPortIdx);
                const vnSimPortSignal* ic = getInputSignal(b->mICPortIdx);
                const int width = b->getCompInputPortWidth(b->mICPortIdx);
                const bool one = ic == nullptr || ic->scalarExpanded || width <= 1;
                for (int i = 0; ic != nullptr && (ic->address != nullptr || ic->elementPtrs != nullptr) && i < n; ++i) {
                    const void* source = ic->element(one ? 0 : i);
                    // The signal may be the state's own memory, and memcpy does not allow
                    // overlapping ranges.
                    if (source != at(x, i)) {
                        std::memcpy(at(x, i), source, size);
                    }
                }
                // A value from the port may lie outside the limits, so it is clamped before the
                // first Output. Fixed-point mode is tested first; the other branches cover just
                // single and double.
                if (b->mSaturate) {
                    if (b->isInFixptMode()) {
                        if (vnsvDiagnosticImpl* diagnostic = DintgFixptLimitState(b, this)) {
                            b->ThrowException(diagnostic);
                        }
                    } else if (yType == kSingle) {
                        FloatDummy::DintgBuiltinLimitFcn(b, this, reinterpret_cast<float*>(x), false);
                    } else if (yType == kDouble) {
                        DoubleDummy::DintgBuiltinLimitFcn(b, this, reinterpret_cast<double*>(x), false);
                    }
                }
            }
        } else {
            // The flag stays up until the first Update, so the output function can fetch the
            // initial condition later. With a state port the state also gets a ground value, since
            // it could otherwise be shown with whatever the memory held.
            setFlag(this, b->mICLoadingDWorkIdx, 1);
            if (overwrite && b->mStatePortIdx >= 0) {
                fillGround(b, x, n, yType, size);
            }
        }
    }
    const int method = b->mIntegratorMethod;
    // In these cases the stored previous input starts at ground, so that the first step has a
    // defined value to work with.
    if (b->mHasTrigTs && (method == 2 || (method == 0 && b->mConsistentOutportInit)) && b->mPrevUDWorkIdx >= 0) {
        const int uType = inputType(b, this, 0);
        fillGround(b, getDWork(b->mPrevUDWorkIdx), b->getCompDWorkWidth(b->mPrevUDWorkIdx), uType,
                   vnuDataTypeElementSize(uType));
    }
    if (b->mPrevResetStateDWorkIdx >= 0) {
        // Reset kinds 4 and 5 start from 0. The others start from 2, which
        // DintgBuiltinStorePrevBooleanResetVal never stores, as it writes 0 or 1, so 2 can stand
        // for having no previous sample. memset fits because an element is one byte.
        const int level = b->mExternalReset == 4 || b->mExternalReset == 5;
        if (void* p = getDWork(b->mPrevResetStateDWorkIdx)) {
            std::memset(p, level ? 0 : 2, static_cast<std::size_t>(b->getCompDWorkWidth(b->mPrevResetStateDWorkIdx)));
        }
    }
    setFlag(this, b->mNumInitCondDWorkIdx, 0);
    if (b->mSatPortCacheDWorkIdx >= 0 && b->mSatPortIdx > 0) {
        if (void* cache = getDWork(b->mSatPortCacheDWorkIdx)) {
            std::memset(cache, 0, static_cast<std::size_t>(std::max(b->getCompOutputPortWidth(b->mSatPortIdx), 0)));
        }
    }
}

void DiscreteIntegratorExecBlock::SetupRuntimeResources()
{
    DiscreteIntegratorBlock* b = integrator();
    if (!b->isInFixptMode() || b->mFixptRec == nullptr) {
        return;
    }
    DintgFixptRec* rec = b->mFixptRec;
    // The record is filled in place, so it must exist by now; mpReset is a pointer of its own and
    // may be null even when there is a reset port.
    BlockLogOneInputContiguousness(b, 0, &rec->mU);
    if (b->mResetPortIdx != -1 && rec->mpReset != nullptr) {
        BlockLogOneInputContiguousness(b, b->mResetPortIdx, rec->mpReset);
    }
    if (b->mICPortIdx != -1) {
        BlockLogOneInputContiguousness(b, b->mICPortIdx, &rec->mIC);
    }
}

void DiscreteIntegratorExecBlock::CleanupRuntimeResources()
{
    DiscreteIntegratorBlock* b = integrator();
    if (b->isInFixptMode() && b->mFixptRec != nullptr) {
        // The log is saved from properties held inside the record, so this has to come before the
        // record is freed.
        if (vnsvDiagnosticImpl* diagnostic = fxpInstrumentLogSaveNamed(&b->mFixptRec->mBlockProps, nullptr)) {
            b->ThrowException(diagnostic);
        }
        b->freeFixptRec();
    }
    utFree(b->mResetFlags);
    // Jacobian tests this pointer before reading the flags, so it must not go on pointing at freed
    // memory.
    b->mResetFlags = nullptr;
}

void DiscreteIntegratorExecBlock::JacobianIrJc()
{
    DiscreteIntegratorBlock* b = integrator();
    int* ir = getJacobianIr();
    int* jc = getJacobianJc();
    if (ir == nullptr && jc == nullptr) {
        return;
    }
    // The pattern is declared full: each column lists all rows, so entry (r, c) sits at c * rows +
    // r, the index Jacobian uses too. Two states, two outputs and one input give 4 rows and 3
    // columns, with column starts 0, 4 and 8. States come before outputs in the rows and before
    // inputs in the columns.
    const int nx = b->getCompJacobianNumStates();
    const int rows = nx + b->getCompNumJacobianOutputs();
    const int columns = nx + b->getCompNumJacobianInputs();
    // The engine hands over no array sizes, so the closing column start Jc[columns] is left to the
    // engine, which sized the arrays from the entry count: a write there may lie past the array.
    for (int c = 0; c < columns; ++c) {
        if (jc != nullptr) {
            jc[c] = c * rows;
        }
        for (int r = 0; ir != nullptr && r < rows; ++r) {
            ir[c * rows + r] = r;
        }
    }
}

void DiscreteIntegratorExecBlock::Jacobian()
{
    DiscreteIntegratorBlock* b = integrator();
    double* pr = getJacobianPr();
    if (pr == nullptr) {
        return;
    }
    std::fill_n(pr, std::max(b->getCompJacobianNumEntries(), 0), 0.0);
    // The code below reads gain, state and limits as double, so a block without double states is
    // handed to the default.
    if (b->getCompNumDoubleRealDStates() == 0) {
        DefaultJacobian();
        return;
    }
    const int nx = b->getCompJacobianNumStates();
    const int ny = b->getCompNumJacobianOutputs();
    const int rows = nx + ny;
    const int nu = b->getCompInputPortWidth(0);
    const int s = b->mStatePortIdx;
    // True only when the output count fits a state port in last place with all outputs nx wide.
    // With nx = 2 and s = 1, ny must be 4: rows 0 and 1 are the next state, 2 and 3 the output, 4
    // and 5 the state port.
    const bool statePortRows = s != -1 && ny == nx * (s + 1);
    // Entries outside the engine's arrays (an input wider than the Jacobian inputs it counted) are
    // not written.
    const int nnz = std::max(b->getCompJacobianNumEntries(), 0);
    double scratch = 0.0;
    const auto entry = [pr, rows, nnz, &scratch](int r, int c) -> double& {
        const int index = c * rows + r;
        return index < nnz ? pr[index] : scratch;
    };
    const auto stateRow = [nx, s](int i) { return nx * (s + 1) + i; };
    // A scalar input drives all states from the single column nx; a wider one has a column per
    // state.
    const auto inputColumn = [nx, nu](int i) { return nu == 1 ? nx : nx + i; };

    const vnRunTimePrmData& gain = getRunTimePrm(0);
    const auto* w = static_cast<const double*>(gain.data);
    const auto weight = [w, &gain](int i) { return w == nullptr ? 1.0 : w[gain.width == 1 ? 0 : i]; };
    const int method = b->mIntegratorMethod;
    for (int i = 0; i < nx; ++i) {
        entry(i, i) = 1.0;
        entry(nx + i, i) = 1.0;
        if (statePortRows) {
            entry(stateRow(i), i) = 1.0;
        }
        const int k = inputColumn(i);
        const double wi = weight(i);
        // For methods 1 and 4 the entries describe y = x + w*u with y kept as the next state.
        // Methods 2 and 5 add w*u once more after the output, so w = 0.05 gives 0.05 in the output
        // row and 0.1 in the state row. In the other methods the input reaches only the next
        // state, and the output shows x alone.
        if (method == 1 || method == 4 || method == 2 || method == 5) {
            entry(nx + i, k) = wi;
            if (statePortRows) {
                entry(stateRow(i), k) = wi;
            }
            entry(i, k) = method == 1 || method == 4 ? wi : 2.0 * wi;
        } else {
            entry(i, k) = wi;
        }
    }
    // With limits ignored the linear entries stand; what follows only sets entries back to zero.
    if (b->getGrParamIntValue(DiscreteIntegratorBlockPrmDescs::IGNORE_LIMIT) != 0) {
        return;
    }
    if (b->getGrNumInputPorts() >= 2 && b->mResetPortIdx != -1) {
        // The type of the reset signal picks the check, not that of the output. mResetFlags is
        // read only after the check has run.
        const int resetType = inputType(b, this, b->mResetPortIdx);
        if (resetType == kDouble) {
            DoubleDummy::DintgBuiltinCheckReset(b, this);
        } else if (resetType == kSingle) {
            FloatDummy::DintgBuiltinCheckReset(b, this);
        } else if (resetType == kBoolean) {
            DoubleDummy::DintgBuiltinCheckBooleanReset(b, this);
        } else {
            if (vnsvDiagnosticImpl* diagnostic = DintgFixptCheckReset(b, this)) {
                b->ThrowException(diagnostic);
            }
        }
        const int resetWidth = b->getCompInputPortWidth(b->mResetPortIdx);
        for (int i = 0; b->mResetFlags != nullptr && i < nx; ++i) {
            // A scalar reset applies flag 0 to all states. While reset is active the output
            // follows neither state nor input, so both entries of its row are cleared.
            if (b->mResetFlags[resetWidth <= 1 ? 0 : i] == 0) {
                continue;
            }
            const int k = inputColumn(i);
            entry(nx + i, i) = 0.0;
            entry(nx + i, k) = 0.0;
            if (statePortRows) {
                entry(stateRow(i), i) = 0.0;
                entry(stateRow(i), k) = 0.0;
            }
        }
    }
    if (b->mSaturate) {
        const vnRunTimePrmData& upper = getRunTimePrm(3);
        const vnRunTimePrmData& lower = getRunTimePrm(4);
        const auto* x = static_cast<const double*>(getDWork(b->mStateDWorkIdx));
        const auto* up = static_cast<const double*>(upper.data);
        const auto* lo = static_cast<const double*>(lower.data);
        for (int i = 0; x != nullptr && up != nullptr && lo != nullptr && i < nx; ++i) {
            // Equality counts as saturated: with an upper limit of 10, x = 10 is cut off. Such an
            // element no longer responds to small changes, so its entries are cleared in the
            // state, output and state-port rows. A limit of width 1 is shared by all states.
            if (x[i] >= up[upper.width > 1 ? i : 0] || x[i] <= lo[lower.width > 1 ? i : 0]) {
                const int k = inputColumn(i);
                entry(i, i) = 0.0;
                entry(nx + i, i) = 0.0;
                entry(i, k) = 0.0;
                entry(nx + i, k) = 0.0;
                if (statePortRows) {
                    entry(stateRow(i), i) = 0.0;
                    entry(stateRow(i), k) = 0.0;
                }
            }
        }
    }
}

// The result is 0 on every path and carries no status; without a service, out is left untouched.
// counterBits tells which member was filled: 0 goes with time, while in the counter branch the
// service writes both counter and counterBits.
int DintgGetElapseTimeOrCounter(VNBlock* block, elapseTimeScalar* out)
{
    const vnElapsedTimeService* service = block == nullptr ? nullptr : block->getCompElapsedTimeService();
    if (service == nullptr || out == nullptr) {
        return 0;
    }
    if (service->isElapsedTimeCounter(block)) {
        service->getElapsedTimeCounter(block, &out->counter, &out->counterBits);
    } else {
        out->counterBits = 0;
        out->time = service->getElapsedTime(block);
    }
    return 0;
}

// Describes one element of an array: everything is copied first, and then only the shape and
// pointer fields are overwritten, so the order of these steps matters. Returning out lets the call
// stand inside another.
fxpArrayProp_tag* fxpGetScalarArrayProp(fxpArrayProp_tag* out, const fxpArrayProp_tag* in)
{
    *out = *in;
    out->pointerMode = false;
    out->width = 1;
    out->numDims = 2;
    out->dims[0] = 1;
    out->dims[1] = 1;
    out->scalarShape = 1;
    return out;
}

int DintgBuiltinStorePrevBooleanResetVal(VNBlock* block, vnSimBlock_tag* simBlock)
{
    auto* b = static_cast<DiscreteIntegratorBlock*>(block);
    if (b->mPrevResetStateDWorkIdx < 0 || b->mResetPortIdx <= 0) {
        return 0;
    }
    auto* previous = static_cast<std::int8_t*>(simBlock->getDWork(b->mPrevResetStateDWorkIdx));
    const vnSimPortSignal* r = simBlock->getInputSignal(b->mResetPortIdx);
    if (previous == nullptr || r == nullptr || (r->address == nullptr && r->elementPtrs == nullptr)) {
        return 0;
    }
    const int width = b->getCompInputPortWidth(b->mResetPortIdx);
    const int n = r->scalarExpanded || width <= 1 ? 1 : width;
    for (int i = 0; i < n; ++i) {
        // A pointer table takes precedence over the plain address, where booleans lie one byte
        // apart. Nonzero bytes are stored as 1, so 0, 7, 1 become 0, 1, 1 and a change from 7 to 1
        // does not look like an edge.
        const void* e = r->elementPtrs != nullptr ? r->elementPtrs[i] : static_cast<const std::uint8_t*>(r->address) + i;
        previous[i] = *static_cast<const std::uint8_t*>(e) != 0 ? 1 : 0;
    }
    return 0;
}
