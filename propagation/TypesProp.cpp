/*
 * Runs the propagation modes over a set of blocks and owns the record memory their lists use.
 * Execute sets up the run once, then for each permitted mode queues the blocks, creates the
 * handler and calls Propagate, which initialises the lists, spreads known values, fills in
 * defaults and detaches the lists again. A port's list starts with a record of the head array and
 * continues with records lent by the pool, so the two parts are released differently. The handler
 * changes with the mode, and the forwarders at the end reach whichever one is active.
 */
#include "propagation/TypesProp.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/propagation/PropCtx.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "propagation/AttributeHandler.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/ComplexityAttributeHandler.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/DataTypeAttributeHandler.hpp"
#include "propagation/IsVirtualBlock.hpp"
#include "propagation/PortAttribute.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/PortValueStore.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/RunMemory.hpp"
#include "propagation/SelectorMgr.hpp"
#include "propagation/SpecSrcMgr.hpp"
#include "propagation/StatData.hpp"
#include "propagation/SymbolicDimsAttributeHandler.hpp"
#include "propagation/UnitAttributeHandler.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <algorithm>
#include <new>
#include <string>

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

// Returns a port's list tail to the pool and detaches the list.
void detachList(TypesProp& state, VNCompPortRecord& record) noexcept
{
    // The head record stays in the head array; just the records after it are pool records. A list
    // head, a, b gives a and b back. A port without a list is left as it is, so detaching twice
    // does no harm.
    if (record.typeInfo != nullptr) {
        // Most lists end as their head record alone: nothing goes back then.
        if (record.typeInfo->next != nullptr) {
            state.Recover(record.typeInfo->next);
            record.typeInfo->next = nullptr;
        }
        record.typeInfo = nullptr;
    }
}

// Returns the lists' tails to the pool and detaches every port's list when a mode ends, however it
// ends.
class ResetListsAtEnd {
public:
    // Keeps the caller's array rather than a copy, so blocks must outlive the guard and keep its
    // order.
    ResetListsAtEnd(VNBlock** blocks, int n, PropMgr& run) : mBlocks(blocks), mN(n), mRun(run) {}
    ~ResetListsAtEnd()
    {
        // Reached with mDone false when a step of the mode threw, also when updateBusFlagsAndReset
        // itself stopped halfway: ports already detached then have a null list and are passed
        // over.
        if (!mDone) {
            TypesProp::ResetTypePropInfosOfAllBlocks(mBlocks, mN, mRun);
        }
    }
    ResetListsAtEnd(const ResetListsAtEnd&) = delete;
    ResetListsAtEnd& operator=(const ResetListsAtEnd&) = delete;

    // The normal end of a mode: the bus flags of the mixed lists, then the reset, in one pass over
    // the ports (each port's flags read only its own list, before the list goes).
    void updateBusFlagsAndReset(TypesProp::AttributeHandler& handler)
    {
        TypesProp& state = *mRun.getTypesProp();
        if (allAsEntered()) {
            // The run's own blocks with their ports as entered: straight over the dense ports.
            const bool fetch = fetchesAhead(mN);
            for (int i = 0; i < mN; ++i) {
                // The bound keeps the look-ahead inside the array for the last SWEEP_FETCH_AHEAD
                // blocks.
                if (fetch && i + SWEEP_FETCH_AHEAD < mN) {
                    mRun.prefetchPortsAt(i + SWEEP_FETCH_AHEAD);
                }
                vnPort* const* ports = mRun.enteredPortsAt(i);
                const int numOut = mRun.numOutputsAt(i);
                // Outputs come first in the dense port array, then inputs. With 2 outputs and 3
                // inputs, k runs from 0 to 4, and k = 3 is input 1.
                for (int k = 0, end = numOut + mRun.numInputsAt(i); k < end; ++k) {
                    VNCompPortRecord& record = ports[k]->comp();
                    vnTypeInfo* list = record.typeInfo;
                    if (list == nullptr) {
                        continue;
                    }
                    // A single record with a value other than -2 describes the whole port
                    // uniformly, so the handler is not asked about it. The value -2 is the mixed
                    // marker, as in GetTypeValueAsString.
                    if (list->next != nullptr || list->value == -2) {
                        const bool isOutput = k < numOut;
                        handler.updateBusFlagsOfPort(mBlocks[i], isOutput ? k : k - numOut, isOutput, list, mRun);
                    }
                    detachList(state, record);
                }
            }
            mDone = true;
            return;
        }
        // General path for arrays that differ from the run's own order or for ports changed since
        // entry. Here the handler sees every visited port, even one with a null list.
        const PortSweep sweep(mRun, mBlocks, mN);
        for (int i = 0; i < mN; ++i) {
            VNBlock* block = mBlocks[i];
            sweep.fetchAhead(i, false);
            sweep.visit(
                i,
                [&](vnPort& port, int p) {
                    // The flags must be read before the detach, which sends the list's tail to the
                    // free list, where Loan may hand it out again.
                    handler.updateBusFlagsOfPort(block, p, true, port.comp().typeInfo, mRun);
                    detachList(state, port.comp());
                },
                [&](vnPort& port, int p) {
                    handler.updateBusFlagsOfPort(block, p, false, port.comp().typeInfo, mRun);
                    detachList(state, port.comp());
                });
        }
        // Set last, so that an exception from the handler still leaves the remaining ports to the
        // destructor.
        mDone = true;
    }

private:
    bool allAsEntered() const noexcept
    {
        // The size test comes first because the loop below uses i as a place among the run's
        // blocks. The fast path reads ports by that place, so one block out of order would pair a
        // block with another block's ports.
        if (!mRun.portsAsEntered() || mN > mRun.numBlocks()) {
            return false;
        }
        for (int i = 0; i < mN; ++i) {
            if (!mRun.isRunBlockAt(mBlocks[i], i)) {
                return false;
            }
        }
        return true;
    }

    VNBlock** mBlocks;
    int mN;
    PropMgr& mRun;
    bool mDone = false;
};

std::u16string utf16(const std::string& text)
{
    return fl::i18n::to_ustring(text);
}

// The table's name for a data type, or empty for an id without an entry.
std::string dataTypeName(const VNTypeSys::DataTypeTable* table, int id)
{
    return table != nullptr && table->isValidId(id) ? table->getDataTypeName(id) : std::string();
}

// An invalid id gives an empty symbol, so building a message does not fail on it.
std::string unitSymbol(const VNUnitSys::UnitTable& units, int id)
{
    return units.isUnitIdValid(id) ? units.getUnitSymbolExpr(id) : std::string();
}

// Replaces a port's data type with the replacement recorded in the table. If type 3 has
// replacement 40, the port gets 40 and is marked changed; without a replacement, or with one equal
// to itself, it keeps its id and its mark.
void remapPort(VNCompPortRecord& record, const VNTypeSys::DataTypeTable& table)
{
    const int old = record.dataType;
    if (old == VN_DTYPE_NONE) {
        return;
    }
    int id = old;
    const int replacement = table.isValidId(old) ? table.getDataTypeReplacementId(old) : VN_DTYPE_NONE;
    if (replacement != VN_DTYPE_NONE) {
        id = replacement;
    }
    // The mark is set just for a real change, so a port whose old id is -1 or whose id stays the
    // same is not reported as changed.
    if (id != old && old != -1) {
        record.setAttribChanged(true);
    }
    record.dataType = id;
}

// Ids run from 0 to the number of types less one: with 30 types, 29 passes this check and 30
// throws before the table is touched.
void setReplacementId(VNTypeSys::DataTypeTable& table, int id, int replacementId)
{
    if (replacementId >= table.getNumDataTypes()) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
            Vantric::DataType::UndefinedDataTypeToBeAliasedTo("", table.getDataTypeName(id), replacementId), ""));
    }
    table.setDataTypeReplacementId(id, replacementId);
}

} // namespace

// activeHandler dereferences its pointer right after this call, so the function must not return.
void throwNoActiveHandler()
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError("no propagation mode is active"), ""));
}

// ---- construction, pool and mode ---------------------------------------------------------------

PropMgr::TypesProp::TypesProp()
    : mSpecSrcMgr(std::make_unique<SpecSrcMgr>()), mSelectorMgr(std::make_unique<SelectorMgr>())
{
}

// Chunks and head array need separate calls because they come from different allocators, utCalloc
// and new[]. The managers and the handler are released by their unique_ptr members.
PropMgr::TypesProp::~TypesProp()
{
    FreeAvailableTypeInfo();
    FreeVectorOfTypeInfos();
}

// Takes the first free record, opening a chunk if there is none. A chunk yields 99 records, since
// its record 0 links the chunks; the 100th record lent with none returned therefore opens a second
// chunk.
vnTypeInfo* PropMgr::TypesProp::Loan()
{
    if (mFree == nullptr) {
        void* memory = utCalloc(POOL_CHUNK_SIZE, sizeof(vnTypeInfo));
        if (memory == nullptr) {
            vnsvThrowIExceptionFromDiagnostic(vnsvCreateOutOfMemoryDiagnostic());
        }
        auto* chunk = static_cast<vnTypeInfo*>(memory);
        // utCalloc returns raw memory, so each record is constructed in place before use.
        for (int i = 0; i < POOL_CHUNK_SIZE; ++i) {
            new (&chunk[i]) vnTypeInfo();
        }
        // Links records 1 to 98 to their successors; record 99 keeps the null link of a new record
        // and ends the free list.
        for (int i = 1; i < POOL_CHUNK_SIZE - 1; ++i) {
            chunk[i].next = &chunk[i + 1];
        }
        mFree = &chunk[1];
        chunk[0].next = mChunks;
        mChunks = chunk;
    }
    vnTypeInfo* record = mFree;
    // The successor is read before Reset, so the rest of the free list cannot be lost when the
    // record is cleared.
    mFree = record->next;
    record->Reset();
    ++mNumLoaned;
    return record;
}

void PropMgr::TypesProp::Recover(vnTypeInfo* list) noexcept
{
    // A range test on the address tells head records from pool records. Putting a head on the free
    // list would let Loan hand out a record that still belongs to a port.
    if (list != nullptr && mHeads != nullptr && list >= mHeads && list < mHeads + mNumHeads) {
        // A port's head record belongs to the head array, never to the pool: only its tail goes.
        vnTypeInfo* tail = list->next;
        list->next = nullptr;
        list = tail;
    }
    if (list == nullptr) {
        return;
    }
    // Walks to the end to splice the whole list in front of the free list and to count it.
    // Returning three records lowers mNumLoaned by 3; a list returned twice would corrupt both the
    // links and the count.
    vnTypeInfo* last = list;
    long n = 1;
    while (last->next != nullptr) {
        last = last->next;
        ++n;
    }
    last->next = mFree;
    mFree = list;
    mNumLoaned -= n;
}

void PropMgr::TypesProp::FreeAvailableTypeInfo() noexcept
{
    // Frees whole chunks, including records still on loan, so no list may be used afterwards. The
    // link must be read before its chunk is freed.
    while (mChunks != nullptr) {
        vnTypeInfo* next = mChunks->next;
        utFree(mChunks);
        mChunks = next;
    }
    mFree = nullptr;
    mNumLoaned = 0;
}

// Provides count cleared head records. The array grows but does not shrink: after a run with 100
// ports, one with 40 clears the first 40 and keeps the room. Growing deletes the old array, so no
// port may still point into it.
void PropMgr::TypesProp::AllocateVectorOfTypeInfos(int count)
{
    if (count > mHeadCapacity) {
        FreeVectorOfTypeInfos();
        mHeads = new vnTypeInfo[static_cast<std::size_t>(count)];
        mHeadCapacity = count;
    } else {
        // The room of an earlier run: its records start zeroed as new ones do.
        std::fill_n(mHeads, count > 0 ? count : 0, vnTypeInfo());
    }
    mNumHeads = count > 0 ? count : 0;
}

void PropMgr::TypesProp::FreeVectorOfTypeInfos() noexcept
{
    // Deleting a null array is harmless, which lets the first allocation and the destructor call
    // this without a check.
    delete[] mHeads;
    mHeads = nullptr;
    mNumHeads = 0;
    mHeadCapacity = 0;
}

void PropMgr::TypesProp::prepareForNextRun()
{
    // With a zero count the free list already holds every record, and the rebuild can be skipped.
    if (mNumLoaned != 0) {
        // Records a run kept to the end: every record of every chunk is free again.
        mFree = nullptr;
        for (vnTypeInfo* chunk = mChunks; chunk != nullptr; chunk = chunk->next) {
            // Going down from 99 to 1 makes the records of a chunk come out in ascending order.
            // Record 0 is left out because its link holds the chunk chain being walked.
            for (int i = POOL_CHUNK_SIZE - 1; i >= 1; --i) {
                chunk[i].next = mFree;
                mFree = &chunk[i];
            }
        }
        mNumLoaned = 0;
    }
    // The array and its capacity stay for the next run; zero heads in use makes Recover treat no
    // address as a head.
    mNumHeads = 0;
    mSpecSrcMgr = std::make_unique<SpecSrcMgr>();
    mMode = DATA_TYPE;
    mSelectorMgr = std::make_unique<SelectorMgr>();
    mHandler.reset();
}

int PropMgr::TypesProp::getNumPoolChunks() const noexcept
{
    int n = 0;
    for (const vnTypeInfo* c = mChunks; c != nullptr; c = c->next) {
        ++n;
    }
    return n;
}

int PropMgr::TypesProp::getNumFreeRecords() const noexcept
{
    return vnTypeInfo::GetLengthOfTypeInfoList(mFree);
}

// Assigning the new handler destroys the old one, so a reference obtained from activeHandler must
// not be kept across modes. Any state a handler gathered ends with its mode.
void PropMgr::TypesProp::setMode(vnPropSignal mode)
{
    mMode = mode;
    switch (mode) {
    case UNIT:
        mHandler = std::make_unique<UnitAttributeHandler>();
        break;
    case DATA_TYPE:
        mHandler = std::make_unique<DataTypeAttributeHandler>();
        break;
    case COMPLEXITY:
        mHandler = std::make_unique<ComplexityAttributeHandler>();
        break;
    case SYMBOLIC_DIMS:
        mHandler = std::make_unique<SymbolicDimsAttributeHandler>();
        break;
    }
}

// ---- the run -----------------------------------------------------------------------------------

void PropMgr::TypesProp::Execute(VNBlock** blocks, int n, VNBlock** scratch, VNRootBD& root)
{
    const bool trace = VNFEAT_TypesPropPrintDebugInfo->value() > 0;

    // run is declared before the memory loan, so the loan is destroyed first and can still use
    // run.
    PropMgr run(root);
    run.setTrace(trace);
    // A new queue and run state, or the ones the run before left on this thread.
    RunMemory::Loan memory(run);

    requirePropCtx().beginRun(blocks, n);

    // Aliases are registered before any mode starts, so the data-type mode finds them in the
    // table.
    if ((root.getSettingWord() & VNRootBD::SETTING_DEFINE_ALIAS_TYPES) != 0) {
        DefineAliasTypes(root);
    }
    AllocReqdMemory(blocks, n, run);

    BlocksQ& queue = *run.getBlocksQ();
    TypesProp& state = *run.getTypesProp();
    for (int m = UNIT; m <= SYMBOLIC_DIMS; ++m) {
        const auto mode = static_cast<vnPropSignal>(m);
        if (mode == UNIT) {
            if (!root.unitsAllowed()) {
                // Skips one mode and goes on, unlike the break below, which can end the loop
                // because symbolic dimensions are the last mode.
                continue;
            }
            // Done before the unit handler is created and the lists are built, so they work on
            // resolved units.
            root.getUnitTable().resolveUnresolvedUnits();
        }
        if (mode == SYMBOLIC_DIMS && !root.symbolicDimsAllowed()) {
            break;
        }
        // The blocks were entered in this order just now: they are marked by their place, and the
        // queueing reads nothing of them.
        const bool inOrder = queue.isSetUpFor(run) && run.entersEachBlockOnce() && run.numBlocks() == n;
        if (inOrder) {
            queue.pushRunBlocksInOrder(blocks, n);
        } else {
            for (int i = 0; i < n; ++i) {
                queue.push_back(blocks[i], run.indexOf(blocks[i]));
            }
        }
        // Must precede Propagate, which fetches both the mode and the handler from the run state.
        state.setMode(mode);
        try {
            Propagate(blocks, n, scratch, nullptr, queue, run);
        } catch (const fl::except::IException& e) {
            // Unwinding has already run the guard in Propagate, so the lists are detached, but the
            // failed mode's handler is still active and can be told of the error. Throwing again
            // ends the run, and later modes do not start.
            vnsvDiagnosticImpl* diagnostic = vnsvCreateDiagnosticFromIException(e, true);
            if (n > 0) {
                state.getHandler()->SetShowAttributeForUserOnError(blocks[0], run, true);
            }
            vnsvThrowIExceptionFromDiagnostic(diagnostic);
        }
    }
}

void PropMgr::TypesProp::DefineAliasTypes(VNRootBD& root)
{
    const bool purelyInteger =
        vnoGetConfigSetBoolPropValue(QBInterface::getObject(root.getActiveConfigSet()), "PurelyIntegerCode");
    VNTypeSys::DataTypeTable& table = root.getDataTypeTable();
    // Taken once: the types registered below are not visited. The last registered type is not
    // visited either.
    const int m = table.getNumDataTypes() - 1;
    for (int id = 0; id < m; ++id) {
        if (purelyInteger) {
            const int base = table.getDataTypeBaseId(id);
            // With purely integer code, floating-point types and types based on them get no alias.
            if (base == VN_DTYPE_DOUBLE || base == VN_DTYPE_SINGLE) {
                continue;
            }
        }
        // Aliases are made for built-in types and for types that resolve to fixed-point; all
        // others are passed over.
        if (!table.checkForBuiltInDataType(id) &&
            !table.isDataTypeOfCategory(table.getDataTypeAliasedThruTo(id), VNTypeSys::DT_CATEGORY_FIXPT)) {
            continue;
        }
        // The id makes the name unique within the table: type 14 becomes adt_14.
        const std::string name = "adt_" + std::to_string(id);
        int newId = -1;
        if (vnsvDiagnosticImpl* d = RegisterDataType(&table, "", name.c_str(), 10, &newId)) {
            vnsvThrowIExceptionFromDiagnostic(d);
        }
        // Both ids lead to the new type. If type 14 gets alias 52, remapPort turns 14 into 52 and
        // leaves 52 alone, so remapping a port again changes nothing.
        setReplacementId(table, id, newId);
        setReplacementId(table, newId, newId);
        try {
            // This link runs the other way, from the new type to the one it stands for, so the
            // alias can be resolved to the original.
            table.setDataTypeIdAliasedTo(newId, id);
        } catch (const fl::except::IException& e) {
            if (vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromIException(e, true)) {
                vnsvThrowIExceptionFromDiagnostic(d);
            }
        }
    }
}

// Runs one mode. The later steps work on scratch and remaining, while blocks keeps its order for
// the final reset, whose fast path compares it with the run's own order.
void PropMgr::TypesProp::Propagate(VNBlock** blocks, int n, VNBlock** scratch, StatData* stats, BlocksQ& queue,
                                   PropMgr& run)
{
    if (n <= 0) {
        return;
    }
    const vnPropSignal mode = run.getTypesProp()->getMode();
    AttributeHandler& handler = activeHandler(run);
    // Default-only modes leave before the guard exists and before scratch is written, since no
    // lists are built for them.
    if (handler.propagateOnlyDefaultValues(run.getRootBD())) {
        InitCompTypeValuesToDefaultValues(blocks, n, mode, run);
        return;
    }
    for (int i = 0; i < n; ++i) {
        scratch[i] = blocks[i];
    }
    int remaining = n;
    // Created before the first list is attached, so an exception in any later step still detaches
    // what was built.
    ResetListsAtEnd reset(blocks, n, run);
    InitCompTypesAndTypeInfos(scratch, n, mode, run);
    PropKnownTypes(scratch, remaining, queue, mode, run, stats);
    // The place matters: at this point the ports hold what known values gave them and no defaults
    // yet.
    handler.cacheStateTypeValueStatusAfterNormalPropagation(run.getRootBD());
    GetConstrainedBlockAndInitTypesWithDefaults(scratch, remaining, mode, stats, queue, run);
    // Needs the complete lists, so it follows the default pass; after it no port has a list.
    reset.updateBusFlagsAndReset(handler);
}

// Enters the blocks in the run and sizes its arrays. It must finish before any block is queued,
// because Execute asks the queue whether it is set up for this run.
void PropMgr::TypesProp::AllocReqdMemory(VNBlock** blocks, int n, PropMgr& run)
{
    run.reserveBlocks(n > 0 ? static_cast<std::size_t>(n) : 0);
    TypesProp& state = *run.getTypesProp();
    int total = 0;
    for (int i = 0; i < n; ++i) {
        if (fetchesAhead(n) && i + SWEEP_FETCH_AHEAD < n) {
            prefetchBlock(blocks[i + SWEEP_FETCH_AHEAD]);
        }
        VNBlock* block = blocks[i];
        const int numIn = block->getGrNumInputPorts();
        const int numOut = block->getGrNumOutputPorts();
        run.addBlock(block, numIn, numOut);
        // One head record per port: blocks with 1 input and 1 output, and with 2 inputs and 1
        // output, need 5.
        total += numIn + numOut;
        if (block->getBlockType() == SELECTOR_BLOCK && isVirtualBlock(block)) {
            state.getSelectorMgr()->UpdateMaxElms(block);
        }
    }
    // Comes after the loop because the graph is built over the blocks entered there.
    run.buildPortGraph();
    if (total >= 1) {
        state.AllocateVectorOfTypeInfos(total);
    }
    // The input buffer is allocated once every virtual Selector block has been passed to
    // UpdateMaxElms.
    state.getSelectorMgr()->AllocInputBuff();
    if (BlocksQ* queue = run.getBlocksQ()) {
        queue->reserve(n > 0 ? static_cast<std::size_t>(n) : 0);
        queue->setUpFor(run);
    }
}

// Used by the guard's destructor, possibly during unwinding, so it must not throw. It leaves bus
// flags alone.
void PropMgr::TypesProp::ResetTypePropInfosOfAllBlocks(VNBlock** blocks, int n, PropMgr& run) noexcept
{
    TypesProp& state = *run.getTypesProp();
    auto detach = [&state](vnPort& port, int) { detachList(state, port.comp()); };
    const PortSweep sweep(run, blocks, n);
    for (int i = 0; i < n; ++i) {
        sweep.fetchAhead(i, false);
        sweep.visit(i, detach, detach);
    }
}

void PropMgr::TypesProp::UpdatePortTypeInfoUsingPortTypeValue(VNBlock* block, vnPropSignal mode, PropMgr& run)
{
    // The attribute comes from the active handler and not from mode, so the caller must pass the
    // mode that is running.
    portstore::refreshListHeads(block, activeHandler(run).attribute(), mode, run);
}

namespace {

// Opens one direction of the block again: its complete flag of that direction is cleared, the block
// is queued and the port states of that side (all, or the one port) lose their done bit.
void reopen(VNBlock* block, PropMgr::BlocksQ* queue, PropMgr& run, int port, bool forward)
{
    // A block outside the run has a negative index: it is still queued, but has no states to
    // clear.
    const int index = run.indexOf(block);
    if (index >= 0) {
        PropMgr::PropState& s = run.propStateAt(index);
        s = static_cast<PropMgr::PropState>(s & ~(forward ? PropMgr::PROP_STATE_FWD_COMPLETE
                                                          : PropMgr::PROP_STATE_BWD_COMPLETE));
    }
    if (queue != nullptr) {
        queue->push_back(block);
    }
    if (index < 0) {
        return;
    }
    PropMgr::PropStateOfGrSrcDst* states = forward ? run.outputPortStatesAt(index) : run.inputPortStatesAt(index);
    if (states == nullptr) {
        return;
    }
    // The smaller of the current and the entered port count, because the states were laid out at
    // entry. A block entered with 2 outputs that now has 3 touches states 0 and 1.
    const int count = std::min(forward ? block->getGrNumOutputPorts() : block->getGrNumInputPorts(),
                               forward ? run.numOutputsAt(index) : run.numInputsAt(index));
    // A negative port means all ports of the side. Port 1 of 3 visits just index 1, and port 5 of
    // 3 visits none.
    for (int i = port < 0 ? 0 : port; i < (port < 0 ? count : std::min(port + 1, count)); ++i) {
        states[i] &= ~PropMgr::PORT_STATE_DONE;
    }
}

} // namespace

void PropMgr::TypesProp::ResetFwdPropState(VNBlock* block, BlocksQ* queue, PropMgr& run, int port)
{
    // The forward side covers the outputs; the inputs and the backward flag keep their state.
    reopen(block, queue, run, port, true);
}

void PropMgr::TypesProp::ResetBwdPropState(VNBlock* block, BlocksQ* queue, PropMgr& run, int port)
{
    reopen(block, queue, run, port, false);
}

// Words a list for messages. Mixed is tested first, so it wins over an unknown rate, and a partly
// known list names its value in braces: value 0 in the complexity mode gives "numeric type {real,
// unknown}". An id without a table entry leaves the name empty.
std::u16string PropMgr::TypesProp::GetTypeValueAsString(const vnTypeInfo* list, vnPropSignal mode, const PropMgr& run)
{
    const int rate = vnTypeInfo::GetRate(list);
    const int value = vnTypeInfo::GetValue(list, run);
    const bool allUnknown = rate == vnTypeInfo::RATE_UNKNOWN;
    const bool partly = rate != vnTypeInfo::RATE_KNOWN;
    switch (mode) {
    case UNIT: {
        if (value == -2) {
            return u"mixed unit";
        }
        if (allUnknown) {
            return u"unknown unit";
        }
        const std::u16string symbol = utf16(unitSymbol(run.getRootBD().getUnitTable(), value));
        return partly ? u"unit {" + symbol + u", unknown}" : u"unit " + symbol;
    }
    case DATA_TYPE: {
        if (value == -2) {
            return u"mixed data type";
        }
        if (allUnknown) {
            return u"unknown data type";
        }
        const std::u16string name = utf16(dataTypeName(run.getDataTypeTable(), value));
        return partly ? u"data type {" + name + u", unknown}" : u"data type '" + name + u"'";
    }
    case COMPLEXITY: {
        if (value == -2) {
            return u"mixed numeric type";
        }
        if (allUnknown) {
            return u"unknown numeric type";
        }
        // Any value other than 0 and the mixed marker reads as complex.
        const std::u16string word = value == 0 ? u"real" : u"complex";
        return partly ? u"numeric type {" + word + u", unknown}" : u"numeric type " + word;
    }
    case SYMBOLIC_DIMS:
        return u"symbolic dimensions";
    }
    return {};
}

void PropMgr::TypesProp::SetCompHiddenBlockInputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode,
                                                              const VNRootBD*, const VNTypeSys::DataTypeTable* table)
{
    // The mode comes from the caller instead of activeHandler, so this wrapper needs no run. The
    // root parameter is not read.
    AttributeHandler::SetCompInputPortTypeValue(block, port, value, mode, nullptr, nullptr, table, false);
}

void PropMgr::TypesProp::SetCompHiddenBlockOutputPortTypeValue(VNBlock* block, int port, int value, vnPropSignal mode,
                                                               const VNRootBD*, const VNTypeSys::DataTypeTable* table)
{
    AttributeHandler::SetCompOutputPortTypeValue(block, port, value, mode, nullptr, nullptr, table, false);
}

void PropMgr::TypesProp::RemapCompPortBuiltInDataTypeValuesToAliases(VNBlock* block, PropMgr& run)
{
    // Blocks that accept base types only must keep the original ids, and without a table there are
    // no replacements to look up.
    if (block->getCompBaseTypesOnly() || run.getDataTypeTable() == nullptr) {
        return;
    }
    const VNTypeSys::DataTypeTable& table = *run.getDataTypeTable();
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        remapPort(block->getCompOutputPortRecord(i), table);
    }
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        remapPort(block->getCompInputPortRecord(i), table);
    }
}

void PropMgr::TypesProp::CheckConsistencyOfPortTypeInfos(VNBlock**, int, PropMgr&) noexcept {}

// ---- forwarders to the active handler ----------------------------------------------------------

void PropMgr::TypesProp::UpdateTypePropRelatedBusFlags(VNBlock** blocks, int n, PropMgr& run)
{
    // Like the forwarders below, this throws the internal error if no mode has started.
    activeHandler(run).UpdateTypePropRelatedBusFlags(blocks, n, run);
}

void PropMgr::TypesProp::InitFcnCallPortCompTypeValues(VNBlock** blocks, int n, PropMgr& run)
{
    activeHandler(run).InitFcnCallPortCompTypeValues(blocks, n);
}

void PropMgr::TypesProp::SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock** blocks, int n, PropMgr& run)
{
    activeHandler(run).SetComplexityOfBoolOpaqueStructTypesToReal(blocks, n, run);
}

void PropMgr::TypesProp::InitCompTypeValuesForBlocksWithPrmPorts(VNBlock* block, PropMgr& run)
{
    // The run serves just to find the handler and is not passed on.
    activeHandler(run).PropagateOrSetPrmPortAttribute(block);
}

int PropMgr::TypesProp::GetCompInputPortTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    // What the number means depends on the running mode: the same port gives a unit id in the unit
    // mode and a data type id in the data-type mode.
    return activeHandler(run).GetCompInputPortTypeValue(block, port);
}

int PropMgr::TypesProp::GetCompOutputPortTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return activeHandler(run).GetCompOutputPortTypeValue(block, port);
}

int PropMgr::TypesProp::GetPreCompInputPortTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return activeHandler(run).GetPreCompInputPortTypeValue(block, port);
}

int PropMgr::TypesProp::GetPreCompOutputPortTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return activeHandler(run).GetPreCompOutputPortTypeValue(block, port);
}

int PropMgr::TypesProp::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return activeHandler(run).GetCompInputPortAliasedThruTypeValue(block, port, run);
}

int PropMgr::TypesProp::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr& run)
{
    return activeHandler(run).GetCompOutputPortAliasedThruTypeValue(block, port, run);
}

} // namespace vn_propagation

VN_FILE_STATICS();
