/*
 * Supplies the symbolic-dimension side of type propagation: reading and storing port ids, relating
 * ids that meet on a connection, and filling ports that are still unknown. A port id of -1 means
 * unknown, 0 is the default without symbols, and a positive id is symbolic. Differing ids on a
 * connection are related in the symbolic-dimension table rather than rejected. State owners and
 * accessors are passed on to the state propagators, and leftover ports are settled in three passes
 * with propagation in between.
 */
#include "propagation/SymbolicDimsAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/SymbolicDims.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/CoverWholePort.hpp"
#include "propagation/HandlerDiagnostics.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/TypesProp.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <algorithm>

namespace vn_propagation {

namespace {

using TypesProp = PropMgr::TypesProp;

// A block without a capabilities record counts as not supporting symbols.
bool supportsSymbolicDims(const VNBlock* block)
{
    const VnBlockCapabilities* caps = block->getCapabilities();
    return caps != nullptr && caps->supportsSymbolicDims;
}

// True when a single record with a known value describes the port, so that its value can speak for
// the port as a whole. The rate is tested first, and the next pointer is read only for a list
// rated known.
bool oneKnownRecord(const vnTypeInfo* list)
{
    return vnTypeInfo::GetRate(list) == vnTypeInfo::RATE_KNOWN && list->next == nullptr;
}

// The symbolic id of a port's numeric dimensions.
int symbolsOfDims(VNTypeSys::SymbolicDimsTable& table, const VnDims& dims)
{
    const VnDims copy = dims;
    return PropagationServices::SymDims::ConstructSymDimsUsingNumericDims(table, copy);
}

namespace locUtil {

// Fills the input ports that are still at -1 and have a record list; a port that already has an id
// is skipped, which makes repeated calls harmless to earlier results. Unknown records take the
// active handler's default, the list is then published to propagation, and the port's own id is
// stored last.
void SymDimsUnderSpecHandlerForInputPorts(VNBlock* block, PropMgr& run, PropMgr::BlocksQ* queue)
{
    TypesProp::AttributeHandler& handler = activeHandler(run);
    for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
        vnTypeInfo* list = block->getCompInputPortTypeInfo(i);
        if (block->getCompInputPortSymbolicDims(i) != -1 || list == nullptr) {
            continue;
        }
        vnTypeInfo::SetUnknownValues(list, -1, handler.GetDefaultTypeValue(run), run);
        TypesProp::SetCompInputPortTypePropInfo(block, i, list, TypesProp::SYMBOLIC_DIMS, queue, run);
        // One id can stand for the port only when a single record covers it; with several records
        // no id is stored here.
        if (list->next == nullptr) {
            block->getCompInputPortRecord(i).storeSymbolicDims(list->value);
        }
    }
}

// The output-port counterpart of the function above, with the same skip rule and the same order of
// steps.
void SymDimsUnderSpecHandlerForOutputPorts(VNBlock* block, PropMgr& run, PropMgr::BlocksQ* queue)
{
    TypesProp::AttributeHandler& handler = activeHandler(run);
    for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
        vnTypeInfo* list = block->getCompOutputPortTypeInfo(i);
        if (block->getCompOutputPortSymbolicDims(i) != -1 || list == nullptr) {
            continue;
        }
        vnTypeInfo::SetUnknownValues(list, -1, handler.GetDefaultTypeValue(run), run);
        TypesProp::SetCompOutputPortTypePropInfo(block, i, list, TypesProp::SYMBOLIC_DIMS, queue, run);
        if (list->next == nullptr) {
            block->getCompOutputPortRecord(i).storeSymbolicDims(list->value);
        }
    }
}

} // namespace locUtil

} // namespace

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::SymbolicDims::InitSymbolicDimsError(), "");
}

// Returns null on each path, so a mismatch never becomes an error here. Its effect is on the
// table: the two ports' ids are split into dimensions and these are related pair by pair.
vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst,
                                                                    int dstPort, const std::u16string&,
                                                                    const std::u16string&, PropMgr&, bool forward)
{
    const vnTypeInfo* srcList = src->getCompOutputPortTypeInfo(srcPort);
    const vnTypeInfo* dstList = dst->getCompInputPortTypeInfo(dstPort);
    VNTypeSys::SymbolicDimsTable* table = src->getGrSymbolicDimsTable();
    // Without a table, or when either port lacks a single known record, there is no pair of ids to
    // relate.
    if (!oneKnownRecord(srcList) || !oneKnownRecord(dstList) || table == nullptr) {
        return nullptr;
    }
    int a = srcList->value;
    int b = dstList->value;
    // The table's id for the constant 1, used below to recognise unit dimensions.
    const int one = VNTypeSys::SymbolicDimsIntValue(*table, 1);
    // An id of 0 holds no symbols, so it is replaced by one built from the port's numeric
    // dimensions. With 0 at the source and 7 at the destination, the source's output dimensions
    // supply the new id and 7 stays.
    if (a == 0) {
        a = symbolsOfDims(*table, src->getCompOutputPortDims(srcPort));
    } else if (b == 0) {
        b = symbolsOfDims(*table, dst->getCompInputPortDims(dstPort));
    }
    // When the dimension counts differ, the side being propagated to is adjusted against the
    // numeric dimensions of the other: the destination id going forward, the source id going
    // backward. Both blocks must support symbols for this.
    if (supportsSymbolicDims(src) && supportsSymbolicDims(dst) && table->getNumDims(a) != table->getNumDims(b)) {
        if (forward) {
            PropagationServices::SymDims::AdjustForUnitDim(*table, b, src->getCompOutputPortDims(srcPort), b);
        } else {
            PropagationServices::SymDims::AdjustForUnitDim(*table, a, dst->getCompInputPortDims(dstPort), a);
        }
    }
    // The counts can still differ here, so the loop stops at the shorter one: with 3 and 2
    // dimensions, indices 0 and 1 are related and the third is left alone.
    const int n = std::min(table->getNumDims(a), table->getNumDims(b));
    // The relation is recorded against the block that propagation comes from. A synthesized block
    // is replaced by its original when it has one.
    const VNBlock* relation = forward ? src : dst;
    if (relation->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) && relation->getGrOriginalBlock() != nullptr) {
        relation = relation->getGrOriginalBlock();
    }
    for (int i = 0; i < n; ++i) {
        const int da = table->getDim(a, i);
        const int db = table->getDim(b, i);
        // A pair with a unit dimension on either side is skipped, so a symbol is not tied to 1.
        // For [N 1] against [M K], N is related to M, while 1 and K stay unrelated.
        if (da != one && db != one) {
            table->addEqualRelation(da, db, relation);
        }
    }
    return nullptr;
}

vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypePropError(VNBlock* block, int port,
                                                                const std::u16string& valueText, bool forward)
{
    return handlerdiag::propError<Vantric::SymbolicDims::PropForwardSymbolicDimsError,
                                  Vantric::SymbolicDims::PropBackwardSymbolicDimsError>(block, port, valueText,
                                                                                        forward);
}

// Records with different ids on one port are refused: the result is a diagnostic that names the
// port and block. The record list, queue and run are not used, so nothing is changed or queued
// here.
vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput,
                                                                             vnTypeInfo*, PropMgr::BlocksQ*, PropMgr&)
{
    const fl::i18n::KrLocale& locale = fl::i18n::KrLocale::global();
    const std::u16string word =
        isOutput ? fl::i18n::MessageCatalog::get_message(Vantric::SymbolicDims::OutputPortStrUC(), locale)
                 : fl::i18n::MessageCatalog::get_message(Vantric::SymbolicDims::InputPortStrUC(), locale);
    return block->CreateDiagnostic(Vantric::SymbolicDims::PortCannotAcceptMixedSymbolicDims(
                                       word, handlerdiag::portNumber(block, port), block->getFullPath(false)),
                                   "");
}

// Symbolic dimensions have no invalid attribute combinations to report, so the answer is null
// whatever the ports hold.
vnsvDiagnosticImpl* SymbolicDimsAttributeHandler::TypesHaveInvalidAttributesError(VNBlock*, int, int, PropMgr&, bool)
{
    return nullptr;
}

void SymbolicDimsAttributeHandler::SetShowAttributeForUserOnError(VNBlock*, PropMgr&, bool) {}

int SymbolicDimsAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortSymbolicDims(port);
}

int SymbolicDimsAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortSymbolicDims(port);
}

// No alias is followed for symbolic dimensions; the port's own compiled id is the answer.
int SymbolicDimsAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int SymbolicDimsAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

// Differs from -1 on purpose of meaning: a port given 0 counts as known, and the under-specified
// handlers then skip it.
int SymbolicDimsAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void SymbolicDimsAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortSymbolicDimsGateway(block);
}

// Stores the id and, unless the call is direct, also spreads it over the records for the port's
// full composite width.
void SymbolicDimsAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                   PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::SYMBOLIC_DIMS, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
    if (!direct) {
        // The id is read back because the setter decides what the port ends up with; if the port
        // is still at -1, there is nothing to spread.
        const int stored = GetCompInputPortTypeValue(block, port);
        if (stored != -1) {
            coverWholePort(block->getCompInputPortTypeInfo(port),
                           block->getCompInputPortDims(port).getCompositeWidth(), stored, run);
        }
    }
}

// Works as the input version does, with the output port's id, records and width.
void SymbolicDimsAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                    PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::SYMBOLIC_DIMS, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
    if (!direct) {
        const int stored = GetCompOutputPortTypeValue(block, port);
        if (stored != -1) {
            coverWholePort(block->getCompOutputPortTypeInfo(port),
                           block->getCompOutputPortDims(port).getCompositeWidth(), stored, run);
        }
    }
}

// Gives the ports that are still unknown a default in three passes, from the blocks least able to
// hold symbols to all of them. Propagating after each pass lets the new values reach neighbouring
// ports before the next pass fills what is left. The result is null in all cases, so
// under-specified ports are not reported as errors.
vnsvDiagnosticImpl*
SymbolicDimsAttributeHandler::CreateOrReportDiagnosticForUnderSpecifiedTypes(VNBlock** blocks, int& n,
                                                                             PropMgr::BlocksQ* queue, PropMgr& run)
{
    // Runs propagation only when there is a queue with blocks in it; without a queue the passes
    // just fill ports.
    auto settle = [&]() {
        if (queue != nullptr && !queue->empty()) {
            PropMgr::TypesProp::PropKnownTypes(blocks, n, *queue, PropMgr::TypesProp::SYMBOLIC_DIMS, run, nullptr);
        }
    };
    auto give = [&](VNBlock* block, bool inputs, bool outputs) {
        if (inputs) {
            locUtil::SymDimsUnderSpecHandlerForInputPorts(block, run, queue);
        }
        if (outputs) {
            locUtil::SymDimsUnderSpecHandlerForOutputPorts(block, run, queue);
        }
        // The block is queued even if none of its ports needed a value, so the next propagation
        // visits it again.
        if (queue != nullptr) {
            queue->push_back(block);
        }
        // Resets the propagation state through the run's active handler, after the ports have been
        // filled.
        activeHandler(run).ResetPropStatesForConstrainedBlocks(block, queue, run);
    };
    // Blocks that know nothing of symbols first, then subsystem inputs and source outputs, then the rest.
    for (int i = 0; i < n; ++i) {
        // These blocks get defaults on both sides at once.
        if (!supportsSymbolicDims(blocks[i])) {
            give(blocks[i], true, true);
        }
    }
    settle();
    for (int i = 0; i < n; ++i) {
        VNBlock* block = blocks[i];
        // The subsystem test comes first, so a subsystem without inputs is not treated as a source
        // here; its unknown outputs wait for the last pass.
        if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            give(block, true, false);
        } else if (block->getGrNumInputPorts() == 0) {
            give(block, false, true);
        }
    }
    settle();
    // The last pass goes over all blocks, including those already handled. Ports that have an id
    // by now are skipped, so defaults go only to ports that propagation did not reach.
    for (int i = 0; i < n; ++i) {
        give(blocks[i], true, true);
    }
    settle();
    return nullptr;
}

// Resets both directions, so that the block can pass values on through its inputs as well as its
// outputs.
void SymbolicDimsAttributeHandler::ResetPropStatesForConstrainedBlocks(VNBlock* block, PropMgr::BlocksQ* queue,
                                                                       PropMgr& run)
{
    PropMgr::TypesProp::ResetFwdPropState(block, queue, run, -1);
    PropMgr::TypesProp::ResetBwdPropState(block, queue, run, -1);
}

void SymbolicDimsAttributeHandler::initStateAccessorCompTypeValues(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::initStateAccessorCompSymbolicDims(root);
}

void SymbolicDimsAttributeHandler::propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue,
                                                                      PropMgr& run)
{
    BlockAccess::StateAttribPropagator::propagateStateSymbolicDimsToAllBlocks(owner, queue, run);
}

void SymbolicDimsAttributeHandler::cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::cacheStateSymbolicDimsStatusAfterNormalPropagation(root);
}

// While the diagram's table is not in use there are no symbols to spread, and the default is
// enough.
bool SymbolicDimsAttributeHandler::propagateOnlyDefaultValues(const VNRootBD& root) const
{
    return !root.getSymbolicDimsTable().isInUse();
}

// Decides what happens when symbols from one block reach a block that does not support them. It
// returns true if there is nothing to resolve or if the other port could take the ids; otherwise
// it throws on the other block, and false is never returned.
bool SymbolicDimsAttributeHandler::QueryAndResolveBlockPairInCompatibilityForTypeProp(
    VNBlock* block, int port, const vnTypeInfo* list, VNBlock* other, int otherPort, vnTypeInfo*& otherList,
    PropMgr::BlocksQ* queue, PropMgr& run, bool forward)
{
    bool symbolic = false;
    // One positive id is enough to make the list symbolic; lists made up of 0 and -1 are not.
    for (const vnTypeInfo* r = list; r != nullptr; r = r->next) {
        symbolic = symbolic || r->value > 0;
    }
    // The lists first: the capability queries are the blocks' and cost more.
    if (vnTypeInfo::GetRate(otherList) != vnTypeInfo::RATE_UNKNOWN || !symbolic || supportsSymbolicDims(other) ||
        !supportsSymbolicDims(block)) {
        return true;
    }
    // A block that knows nothing of symbols takes them only at the edge of the diagram.
    if (forward ? other->getGrNumOutputPorts() == 0 : other->getGrNumInputPorts() == 0) {
        // The other port's list is passed by reference, so the caller sees the updated list as
        // well.
        vnTypeInfo::Update(list, otherList, run, nullptr);
        if (forward) {
            PropMgr::TypesProp::SetCompInputPortTypePropInfo(other, otherPort, otherList,
                                                             PropMgr::TypesProp::SYMBOLIC_DIMS, queue, run);
        } else {
            PropMgr::TypesProp::SetCompOutputPortTypePropInfo(other, otherPort, otherList,
                                                              PropMgr::TypesProp::SYMBOLIC_DIMS, queue, run);
        }
        // The port's own id is set only when a single known record remains, since several records
        // have no common id.
        if (oneKnownRecord(otherList)) {
            if (forward) {
                other->setCompInputPortSymbolicDimsFcn(otherPort, otherList->value);
            } else {
                other->setCompOutputPortSymbolicDimsFcn(otherPort, otherList->value);
            }
        }
        return true;
    }
    vnsvDiagnosticImpl* main = TypePropError(block, port, u"symbolic dimensions", forward);
    vnsvDiagnosticImpl* cause = other->CreateDiagnostic(
        Vantric::SymbolicDims::BlockDoesNotSupportSymbolicDimsProp(other->getFullPath(false)), "");
    // The cause goes to the last item of the main diagnostic: with 2 items, that is index 1. If
    // either diagnostic is empty there is nothing to attach or nowhere to put it, and the cause is
    // discarded instead of being left without an owner.
    if (vnsvGetNumItemsInDiagnostic(main) > 0 && vnsvGetNumItemsInDiagnostic(cause) > 0) {
        vnsvAddCauseToDiagnosticItem(main, vnsvGetNumItemsInDiagnostic(main) - 1, cause);
    } else {
        vnsvDiscardDiagnostic(cause);
    }
    // No return follows, so this call has to leave the function by throwing.
    other->ThrowException(main);
}

} // namespace vn_propagation

VN_FILE_STATICS();
