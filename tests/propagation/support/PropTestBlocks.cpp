/*
 * Gives test blocks their reactions to a propagated type list. A list arrives at an input or
 * output override, which stores it on the port, may merge it into a port on the other side, and
 * records a compiled value once the list is one known record. The shared helper storeListAndValue
 * does the storing for most of these blocks, and the queue is handed along so that stores can
 * enqueue blocks. SameTypeTestBlock works differently: it has no list override and spreads plain
 * values from its attribute setters.
 */
#include "tests/propagation/support/PropTestBlocks.hpp"

#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

namespace proptest {

using TypesProp = PropMgr::TypesProp;

// The call is counted before the hook is looked at, so a test can count deliveries without giving
// a hook. In that case the list is dropped and nothing is stored on the port.
void HookedTestBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                                   PropMgr::BlocksQ* queue, PropMgr& run)
{
    ++inputCalls;
    if (onInput) {
        onInput(block, port, list, mode, queue, run);
    }
}

void HookedTestBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                                    PropMgr::BlocksQ* queue, PropMgr& run)
{
    ++outputCalls;
    if (onOutput) {
        onOutput(block, port, list, mode, queue, run);
    }
}

void storeListAndValue(VNBlock* block, int port, bool isInput, vnTypeInfo* list, PropMgr::BlocksQ* queue,
                       PropMgr& run)
{
    if (isInput) {
        TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(block, port, list, queue);
    } else {
        TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(block, port, list, queue);
    }
    // A port has one value, so a list of several records, such as one of count 2 followed by one
    // of count 1, stays a list even when its types are known. The same holds for a single record
    // whose type is not yet known.
    if (vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr) {
        if (isInput) {
            TypesProp::SetCompInputPortTypeValue(block, port, list->value, queue, run, true);
        } else {
            TypesProp::SetCompOutputPortTypeValue(block, port, list->value, queue, run, true);
        }
    }
}

void passFirstInputOn(VNBlock* self, int port, vnTypeInfo* list, Mode, PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(self, port, true, list, queue, run);
    if (port == 0) {
        vnTypeInfo* out = self->getCompOutputPortTypeInfo(0);
        // No changed flag is requested, so the output is stored again on each list that reaches
        // input 0, even if the merge added nothing. The block must have an output 0.
        vnTypeInfo::Update(list, out, run, nullptr);
        storeListAndValue(self, 0, false, out, queue, run);
    }
}

// Both overrides forward to virtual helpers that do nothing by default. A derived block overrides
// the helper for the side it handles, and lists arriving on its other side are ignored.
void NumberedPortTestBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                                         PropMgr::BlocksQ* queue, PropMgr& run)
{
    SetCompInputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void NumberedPortTestBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode mode,
                                                          PropMgr::BlocksQ* queue, PropMgr& run)
{
    SetCompOutputPortTypePropInfoHelper(block, port, list, mode, queue, run);
}

void InportTestBlock::SetCompOutputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                          PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(block, port, false, list, queue, run);
}

void OutportTestBlock::SetCompInputPortTypePropInfoHelper(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                          PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(block, port, true, list, queue, run);
}

void ControlPortTestBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                         PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(block, port, false, list, queue, run);
}

// The list itself is not put on the port; just the value is stored. The port argument is ignored
// because the store goes to output 0.
void GroundTestBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int, vnTypeInfo* list, Mode,
                                                    PropMgr::BlocksQ* queue, PropMgr& run)
{
    if (vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr) {
        TypesProp::SetCompOutputPortTypeValue(block, 0, list->value, queue, run, true);
    }
}

void RoutingTestBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                    PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(block, port, true, list, queue, run);
    // Input k is paired with output k. An input without a partner, such as input 0 of a block with
    // no outputs, keeps its list and passes nothing on.
    if (port < block->getGrNumOutputPorts()) {
        vnTypeInfo* out = block->getCompOutputPortTypeInfo(port);
        bool changed = false;
        vnTypeInfo::Update(list, out, run, &changed);
        // Storing just on a change keeps a list that brings nothing new from causing another
        // store, and possibly another visit, on the far side.
        if (changed) {
            storeListAndValue(block, port, false, out, queue, run);
        }
    }
}

void RoutingTestBlock::SetCompOutputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                     PropMgr::BlocksQ* queue, PropMgr& run)
{
    storeListAndValue(block, port, false, list, queue, run);
    // The same pairing in the other direction: what becomes known at output k is merged back into
    // input k.
    if (port < block->getGrNumInputPorts()) {
        vnTypeInfo* in = block->getCompInputPortTypeInfo(port);
        bool changed = false;
        vnTypeInfo::Update(list, in, run, &changed);
        if (changed) {
            storeListAndValue(block, port, true, in, queue, run);
        }
    }
}

void BusCreatorTestBlock::SetCompInputPortTypePropInfo(VNBlock* block, int port, vnTypeInfo* list, Mode,
                                                       PropMgr::BlocksQ* queue, PropMgr& run)
{
    TypesProp::SetCompInputPortTypeInfoAndEnqueBlock(block, port, list, queue);
    vnTypeInfo* out = block->getCompOutputPortTypeInfo(0);
    if (out == nullptr) {
        return;
    }
    vnTypeInfo* cursor = out;
    bool first = true;
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        // The output is rebuilt from all inputs on each call, not just from the one that changed.
        // They share one cursor and one flag, so the records of an input follow those of the input
        // before it.
        vnTypeInfo::Overwrite(&cursor, block->getCompInputPortTypeInfo(i), run, &first);
    }
    // The cursor now stands on the last record in use. If the output had 4 records and the joined
    // list needs 2, the last two are given back here. This must come before next is cleared, or
    // the pointer to them would be lost.
    run.getTypesProp()->Recover(cursor->next);
    cursor->next = nullptr;
    TypesProp::SetCompOutputPortTypeInfoAndEnqueBlock(block, 0, out, queue);
}

namespace {

// Stores on the port, then on every unset port of the other side.
template <class GetIn, class SetIn, class GetOut, class SetOut>
void spread(VNBlock& b, bool fromInput, int port, int value, GetIn getIn, SetIn setIn, GetOut getOut, SetOut setOut)
{
    // The value -1 marks an unset port. If input 0 receives 3 while the outputs hold -1 and 5,
    // they end up as 3 and 5: a port that already has a value is left as it is, and a conflict is
    // not reported here.
    if (fromInput) {
        setIn(port, value);
        for (int i = 0; i < b.getGrNumOutputPorts(); ++i) {
            if (getOut(i) == -1) {
                setOut(i, value);
            }
        }
    } else {
        setOut(port, value);
        for (int i = 0; i < b.getGrNumInputPorts(); ++i) {
            if (getIn(i) == -1) {
                setIn(i, value);
            }
        }
    }
}

} // namespace

// The expansion uses port and value from the method around it, so the definitions below must keep
// those parameter names, although the header calls the second one dataType, unit and so on.
#define VN_SPREAD(fromInput, Attr)                                                                              \
    spread(                                                                                                     \
        *this, fromInput, port, value, [this](int p) { return getCompInputPort##Attr(p); },                     \
        [this](int p, int v) { setCompInputPort##Attr(p, v); }, [this](int p) { return getCompOutputPort##Attr(p); }, \
        [this](int p, int v) { setCompOutputPort##Attr(p, v); })

void SameTypeTestBlock::setCompInputPortDataTypeFcn(int port, int value)
{
    VN_SPREAD(true, DataType);
}
void SameTypeTestBlock::setCompOutputPortDataTypeFcn(int port, int value)
{
    VN_SPREAD(false, DataType);
}
void SameTypeTestBlock::setCompInputPortComplexSignalFcn(int port, int value)
{
    VN_SPREAD(true, ComplexSignal);
}
void SameTypeTestBlock::setCompOutputPortComplexSignalFcn(int port, int value)
{
    VN_SPREAD(false, ComplexSignal);
}
void SameTypeTestBlock::setCompInputPortUnitFcn(int port, int value)
{
    VN_SPREAD(true, Unit);
}
void SameTypeTestBlock::setCompOutputPortUnitFcn(int port, int value)
{
    VN_SPREAD(false, Unit);
}
// Dimension ids, like the other attributes, count as unset at -1, and each attribute spreads
// independently of the rest.
void SameTypeTestBlock::setCompInputPortSymbolicDimsFcn(int port, int value)
{
    VN_SPREAD(true, SymbolicDims);
}
void SameTypeTestBlock::setCompOutputPortSymbolicDimsFcn(int port, int value)
{
    VN_SPREAD(false, SymbolicDims);
}

#undef VN_SPREAD

} // namespace proptest
