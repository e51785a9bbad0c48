/*
 * Supplies what the propagation needs to treat complexity as a port attribute: reading and storing
 * a port's value, wording the diagnostics, and forcing ports to real where their data type has no
 * complex form. Most methods are thin adapters that add the complexity mode or pick the complexity
 * variant of a shared function. The decisions lie in the check for invalid attributes and in the
 * sweep that sets ports to real, which remembers its answers per data type. State attributes are
 * handed to StateAttribPropagator.
 */
#include "propagation/ComplexityAttributeHandler.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/DataType.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "propagation/HandlerCalls.hpp"
#include "propagation/HandlerDiagnostics.hpp"
#include "propagation/PortSweep.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/vnTypeInfo.hpp"

#include <array>
#include <cstddef>

namespace vn_propagation {

namespace {

// Types that have no complex form: boolean, structures (and buses), enumerations.
bool isRealOnly(const VNTypeSys::DataTypeTable* table, int id)
{
    // Boolean is recognised by its id alone, so the answer holds even without a table. Without a
    // table, any other id counts as having a complex form.
    if (id == VN_DTYPE_BOOLEAN) {
        return true;
    }
    if (table == nullptr) {
        return false;
    }
    // An id of -1 is kept away from the category query, but the enumeration query still gets it.
    return (id != -1 && table->isDataTypeOfCategory(id, VNTypeSys::DT_CATEGORY_STRUCT)) || table->isEnumType(id);
}

std::string typeName(const VNTypeSys::DataTypeTable* table, int id)
{
    // Gives empty text instead of asking the table for the name of an id it does not hold.
    return table != nullptr && table->isValidId(id) ? table->getDataTypeName(id) : std::string();
}

} // namespace

vnsvDiagnosticImpl* ComplexityAttributeHandler::InitTypeError()
{
    return vnsvCreateDiagnostic(Vantric::DataType::InitComplexSignalError(), "");
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::TypeMismatchError(VNBlock* src, int srcPort, VNBlock* dst, int dstPort,
                                                                  const std::u16string& srcText,
                                                                  const std::u16string& dstText, PropMgr&, bool forward)
{
    // The order of the two message types matters: the input port's comes first here, while
    // HandleMixedTypeValueOnPort passes the output port's first.
    return handlerdiag::mismatch<Vantric::DataType::InputPortComplexSignalMismatch,
                                 Vantric::DataType::OutputPortComplexSignalMismatch>(src, srcPort, dst, dstPort,
                                                                                     srcText, dstText, forward);
}

vnsvDiagnosticImpl* ComplexityAttributeHandler::TypePropError(VNBlock* block, int port, const std::u16string& valueText,
                                                              bool forward)
{
    return handlerdiag::propError<Vantric::DataType::PropForwardComplexSignalError,
                                  Vantric::DataType::PropBackwardComplexSignalError>(block, port, valueText, forward);
}

// The value list, the queue and the run are not used: the result depends on the block, the port
// and its direction alone.
vnsvDiagnosticImpl* ComplexityAttributeHandler::HandleMixedTypeValueOnPort(VNBlock* block, int port, bool isOutput,
                                                                           vnTypeInfo*, PropMgr::BlocksQ*, PropMgr&)
{
    return handlerdiag::mixed<Vantric::DataType::OutputPortCannotAcceptMixedSignal,
                              Vantric::DataType::InputPortCannotAcceptMixedSignal>(block, port, isOutput);
}

// The value only decides whether the check applies; the verdict comes from the port's data type
// with aliases resolved, so an alias of an enumeration is treated like the enumeration. The cases
// are tried in turn and the first that fits gives the diagnostic. Null means that nothing was
// found to report.
vnsvDiagnosticImpl* ComplexityAttributeHandler::TypesHaveInvalidAttributesError(VNBlock* block, int port, int value,
                                                                                PropMgr& run, bool isInput)
{
    if (!complexityCheckApplies(value)) {
        return nullptr;
    }
    using namespace Vantric::DataType;
    const VNTypeSys::DataTypeTable* table = run.getDataTypeTable();
    const int id =
        isInput ? block->getCompInputPortAliasedThruDataType(port) : block->getCompOutputPortAliasedThruDataType(port);
    const int number = handlerdiag::portNumber(block, port);
    const std::u16string path = block->getFullPath(false);
    // Comes before the test for a table because this case needs neither a table nor a type name.
    if (id == VN_DTYPE_BOOLEAN) {
        return isInput ? block->CreateDiagnostic(InvInputBooleanComplexSignal(number, path), "")
                       : block->CreateDiagnostic(InvOutputBooleanComplexSignal(number, path), "");
    }
    if (table == nullptr) {
        return nullptr;
    }
    const std::string name = typeName(table, id);
    if (table->isEnumType(id)) {
        return isInput ? block->CreateDiagnostic(InvInputEnumTypeComplexSignal(number, path, name), "")
                       : block->CreateDiagnostic(InvOutputEnumTypeComplexSignal(number, path, name), "");
    }
    if (id != -1 && table->isDataTypeOfCategory(id, VNTypeSys::DT_CATEGORY_STRUCT)) {
        return isInput ? block->CreateDiagnostic(InvInputStructComplexSignal(number, path, name), "")
                       : block->CreateDiagnostic(InvOutputStructComplexSignal(number, path, name), "");
    }
    // A fixed-point type is refused only when it is scaled. Slope 1.0 with bias 0.0 passes and the
    // method returns null; slope 0.5, or slope 1.0 with bias 3.0, gives the diagnostic.
    if (table->isDataTypeOfCategory(id, VNTypeSys::DT_CATEGORY_FIXPT) &&
        (table->getDataTypeFixptSlope(id) != 1.0 || table->getDataTypeFixptBias(id) != 0.0)) {
        return isInput ? block->CreateDiagnostic(InvInputFixptComplexSignal(number, path, name), "")
                       : block->CreateDiagnostic(InvOutputFixptComplexSignal(number, path, name), "");
    }
    return nullptr;
}

void ComplexityAttributeHandler::SetShowAttributeForUserOnError(VNBlock* block, PropMgr& run, bool flag)
{
    // There is no display of numeric types of its own: the data types are shown.
    handlerdiag::showPortAttributesOnError(block, run.getRootBD(), flag, false);
}

int ComplexityAttributeHandler::GetPreCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompInputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetPreCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getPreCompOutputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetCompInputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompInputPortComplexSignal(port);
}

int ComplexityAttributeHandler::GetCompOutputPortTypeValue(const VNBlock* block, int port)
{
    return block->getCompOutputPortComplexSignal(port);
}

// Complexity has no aliases to resolve, so this is the plain compiled value and the run is not
// needed. The data type handler does look up its table at this point.
int ComplexityAttributeHandler::GetCompInputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompInputPortTypeValue(block, port);
}

int ComplexityAttributeHandler::GetCompOutputPortAliasedThruTypeValue(const VNBlock* block, int port, PropMgr&)
{
    return GetCompOutputPortTypeValue(block, port);
}

// Real for any run, whereas the data type handler takes its default from a setting of the root
// diagram.
int ComplexityAttributeHandler::GetDefaultTypeValue(PropMgr&)
{
    return 0;
}

void ComplexityAttributeHandler::SetCompDefaultPortTypeValue(VNBlock* block)
{
    VNBlock::SetCompDefaultPortComplexityGateway(block);
}

// Takes the root diagram and the type table from the run and adds the mode. The data type handler
// makes the same call with its own mode, so a change to the shared setter affects both.
void ComplexityAttributeHandler::SetCompInputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                 PropMgr::BlocksQ* queue, bool direct)
{
    SetCompInputPortTypeValue(block, port, value, PropMgr::TypesProp::COMPLEXITY, queue, &run.getRootBD(),
                              run.getDataTypeTable(), direct);
}

void ComplexityAttributeHandler::SetCompOutputPortTypeValueHelper(VNBlock* block, int port, int value, PropMgr& run,
                                                                  PropMgr::BlocksQ* queue, bool direct)
{
    SetCompOutputPortTypeValue(block, port, value, PropMgr::TypesProp::COMPLEXITY, queue, &run.getRootBD(),
                               run.getDataTypeTable(), direct);
}

void ComplexityAttributeHandler::UpdateTypePropRelatedPortBusFlagsHelper(VNBlock* block, int port, bool isOutput,
                                                                         bool flag, int listLength)
{
    VNCompPortRecord& record = isOutput ? block->getCompOutputPortRecord(port) : block->getCompInputPortRecord(port);
    record.setFlag(VNCompPortRecord::MIXED_COMPLEXITY, flag);
    // The length is one field for both modes: the data type handler writes it too, so it tells the
    // length passed last, by whichever handler. Only the flag above belongs to complexity.
    record.typeInfoLength = listLength;
}

namespace {

// Which data types have no complex form, as isRealOnly answers for the run's table, remembered per
// aliased-through data type of the blocks' table while neither table can have changed: nothing
// outside the run is called between two answers taken from it.
class RealOnlyTypes {
public:
    // The array has no initial values of its own, so forget() must run before the first question.
    explicit RealOnlyTypes(const VNTypeSys::DataTypeTable* runTable) : mRunTable(runTable) { forget(); }

    // Answers come from the array only when the block uses the run's table, because slots are
    // found by id alone and another table may give the same id to another type. Type -1 uses slot
    // 0 and type 62 uses slot 63; type 63 would need slot 64, so it is worked out afresh each
    // time, as are ids below -1.
    bool of(const VNTypeSys::DataTypeTable* blockTable, int dataType)
    {
        const std::size_t at = static_cast<std::size_t>(dataType + 1);
        if (blockTable != mRunTable || dataType < -1 || at >= mKnown.size()) {
            return isRealOnly(mRunTable, aliasedThru(blockTable, dataType));
        }
        // The slot belongs to the id before aliases are resolved, so a repeated type costs one
        // array read and no table call. An alias and its target fill separate slots.
        if (mKnown[at] == UNASKED) {
            mKnown[at] = isRealOnly(mRunTable, aliasedThru(blockTable, dataType)) ? 1 : 0;
        }
        return mKnown[at] == 1;
    }
    // Code outside the run may have changed the tables.
    void forget() noexcept { mKnown.fill(UNASKED); }

private:
    // Must differ from the stored answers 0 and 1. The element type is signed char because plain
    // char may be unsigned, and -1 would then not compare equal.
    static constexpr signed char UNASKED = -1;

    // The compiled data type resolved through the table's aliases, as the block's own query does.
    static int aliasedThru(const VNTypeSys::DataTypeTable* table, int dataType)
    {
        // These two ids go on unresolved, and so does any id when the block has no table.
        if (dataType == -1 || dataType == VN_DTYPE_NONE || table == nullptr) {
            return dataType;
        }
        return table->getDataTypeAliasedThruTo(dataType);
    }

    // Borrowed from the run, not owned, so the object must not outlive the table.
    const VNTypeSys::DataTypeTable* mRunTable;
    std::array<signed char, 64> mKnown; // by data type + 1: -1 and the first 63 ids
};

} // namespace

// Looks at each input and output port of the n blocks and sets complexity to 0 where the data type
// has no complex form. A boolean port with a list and complexity 1 ends with 0; a port whose type
// has a complex form keeps its value. Ports without a list are passed over. The stores get a null
// queue.
void ComplexityAttributeHandler::SetComplexityOfBoolOpaqueStructTypesToReal(VNBlock** blocks, int n, PropMgr& run)
{
    RealOnlyTypes realOnly(run.getDataTypeTable());
    // The stores call the blocks: each block's own ports, fetched ahead in a large run.
    const PortSweep sweep(run, blocks, n);
    for (int b = 0; b < n; ++b) {
        VNBlock* block = blocks[b];
        sweep.fetchAhead(b, true);
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            const VNCompPortRecord& record = block->getCompInputPortRecordUnchecked(i);
            vnTypeInfo* list = record.typeInfo;
            // The cheap tests come first: the type is looked up only for a port that has a list
            // and is not already real.
            if (list == nullptr || record.getComplexity() == 0 ||
                !realOnly.of(block->getGrDataTypeTable(), record.dataType)) {
                continue;
            }
            // The list head is changed before the call because the store receives the list, not a
            // separate value.
            list->value = 0;
            PropMgr::TypesProp::SetCompInputPortTypePropInfo(block, i, list, PropMgr::TypesProp::COMPLEXITY, nullptr,
                                                             run);
            // The store calls the block, which may change the type tables, so the remembered
            // answers are dropped. Ports that are skipped store nothing, and the answers carry
            // over from them to the next port and block.
            realOnly.forget();
        }
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            const VNCompPortRecord& record = block->getCompOutputPortRecordUnchecked(i);
            vnTypeInfo* list = record.typeInfo;
            if (list == nullptr || record.getComplexity() == 0 ||
                !realOnly.of(block->getGrDataTypeTable(), record.dataType)) {
                continue;
            }
            list->value = 0;
            PropMgr::TypesProp::SetCompOutputPortTypePropInfo(block, i, list, PropMgr::TypesProp::COMPLEXITY, nullptr,
                                                              run);
            // Needed here as well: the same answers serve the input ports of the next block.
            realOnly.forget();
        }
    }
}

void ComplexityAttributeHandler::PropagateOrSetPrmPortAttribute(VNBlock* block)
{
    handlerdiag::forEachOpenParameterPort(block, [block](const VNPrmDesc* desc, int index) {
        // The index selects the evaluated parameter and the descriptor names the port it goes to.
        // The yes or no answer becomes the mode's own values, 1 for complex and 0 for real.
        block->PropagateOrSetPrmPortComplexity(desc, block->getGrEvaluatedPrmIsComplex(index) ? 1 : 0);
    });
}

// This and the two state operations after it keep nothing in the handler. They pass their
// arguments on unchanged, and the data type handler has the same three with data type
// counterparts.
void ComplexityAttributeHandler::initStateAccessorCompTypeValues(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::initStateAccessorCompComplexSignal(root);
}

void ComplexityAttributeHandler::propagateStateTypeValueToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue,
                                                                    PropMgr& run)
{
    BlockAccess::StateAttribPropagator::propagateStateComplexSignalToAllBlocks(owner, queue, run);
}

void ComplexityAttributeHandler::cacheStateTypeValueStatusAfterNormalPropagation(VNRootBD& root)
{
    BlockAccess::StateAttribPropagator::cacheStateComplexSignalStatusAfterNormalPropagation(root);
}

} // namespace vn_propagation

VN_FILE_STATICS();
