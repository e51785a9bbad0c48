/*
 * Describes one logged element, takes in its time series one by one and finally builds the signal
 * element for a dataset. addTimeseriesDescript validates a series, then either records it for
 * streaming or has the logging service create a log variable, which goes to the bus hierarchy or
 * to the description itself. createElement compares the number of stored variables with the number
 * expected and picks the element class. The two steps share addedCount, which also selects the
 * next bus leaf, and the invalid mark, which keeps a series already refused from being reported a
 * second time.
 */
#include "logloadblock/ElementDescript.hpp"

#include "logloadblock/LoggingServices.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/logLoadBlocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/siglog/CompLoggingManager.hpp"
#include "platform/blockdiagram/siglog/SfuncSignalElement.hpp"
#include "platform/blockdiagram/siglog/SignalElement.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/TypeSystemFeatures.hpp"

#include <boost/make_shared.hpp>

#include <utility>

namespace vng_blk {

namespace {

[[noreturn]] void refuse(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(message));
}

// The type classes of the data types that can be logged when their switch is on.
constexpr int kDateTimeClass = VNTypeSys::DT_CATEGORY_DATETIME;
constexpr int kStringClass = VNTypeSys::DT_CATEGORY_STRING;

} // namespace

// The names in the initialisers' parentheses are the parameters, which hide the members; the
// strings and the hierarchy are moved from, so code added to the body must not read those
// parameters. The limits are stored unchecked, as DatasetDescript::append has tested them before.
ElementDescript::ElementDescript(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                                 std::u16string blockPath, std::u16string subPath, int portIdx, vng::PORT_TYPE portType,
                                 boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx, int maxPoints, int decimation,
                                 int auxIndex)
    : sfuncName(std::move(sfuncName)),
      elementName(std::move(elementName)),
      propagatedName(std::move(propagatedName)),
      blockPath(std::move(blockPath)),
      subPath(std::move(subPath)),
      portIdx(portIdx),
      portType(portType),
      maxPoints(maxPoints),
      decimation(decimation),
      auxIndex(auxIndex),
      busHierIdx(busHierIdx),
      hierarchy(std::move(hierarchy))
{
}

ElementDescript::~ElementDescript() = default;

// A bus hierarchy with three leaves expects 3 series. A hierarchy without children counts as a
// single signal and expects 1, as does an element with no hierarchy.
std::size_t ElementDescript::expectedTimeseries() const noexcept
{
    return hierarchy != nullptr && hierarchy->hasChildren() ? hierarchy->getNumLeaves() : 1;
}

// Each refusal sets invalid before it throws, because createElement may still be called after the
// caller has handled the exception.
void ElementDescript::validateTimeseriesParams(const VNBlock* block, const std::u16string& path, int nDims,
                                               const int* dims, int dataTypeId)
{
    const std::size_t expected = expectedTimeseries();
    // addedCount is the number stored so far: with 3 expected, a further series is refused once it
    // has reached 3.
    if (addedCount >= expected) {
        invalid = true;
        refuse(Vantric::logLoadBlocks::SfuncInvAddTimeseries(path, expected));
    }
    // At least one dimension is needed, so a scalar is passed as one dimension of 1. Zero and
    // negative sizes are refused: {3, 0} fails at its second entry.
    bool dimsValid = nDims >= 1 && dims != nullptr;
    for (int i = 0; dimsValid && i < nDims; ++i) {
        dimsValid = dims[i] >= 1;
    }
    if (!dimsValid) {
        invalid = true;
        refuse(Vantric::logLoadBlocks::SfuncInvDimensions(path));
    }

    const VNTypeSys::DataTypeTable* table = block == nullptr ? nullptr : block->getGrDataTypeTable();
    const VNTypeSys::DataType* entry = table == nullptr ? nullptr : table->getDataType(dataTypeId);
    // The service has the first say; the two switches below admit types that it turns down.
    if (detail::loggingService(block).canDataTypeBeLogged(entry)) {
        return;
    }
    // Without a type table the category is DT_CATEGORY_OTHER, so the type counts as neither a
    // date-time nor a string.
    const int typeClass = table == nullptr ? VNTypeSys::DT_CATEGORY_OTHER : table->getDataTypeCategory(dataTypeId);
    // Any nonzero value turns this switch on, whereas the string switch below has to be exactly 1.
    if (VNFEAT_AbsoluteTime->value() != 0 && typeClass == kDateTimeClass) {
        return;
    }
    if (VNFEAT_VNStringSupport->value() == 1 && typeClass == kStringClass) {
        return;
    }
    invalid = true;
    const std::string typeName = table == nullptr ? std::string() : table->getDataTypeName(dataTypeId);
    refuse(Vantric::logLoadBlocks::SfuncInvDType(path, typeName));
}

void ElementDescript::addTimeseriesDescript(const VNBlock* block, const char16_t* seriesName, int nDims,
                                            const int* dims, int dataTypeId, bool complex,
                                            SSLoggerInterpMethod interp, const double* timing, const void** extra,
                                            const vng::units* logUnits, bool signalStream)
{
    const vng::LoggingBlockContext& service = detail::loggingService(block);
    // Must come before the width is computed and the dimensions are copied, since both read dims
    // without checking it again.
    validateTimeseriesParams(block, blockPath, nDims, dims, dataTypeId);

    const VNTypeSys::DataTypeTable* table = block->getGrDataTypeTable();
    const int loggingId = table == nullptr ? -1 : table->getDataTypeLoggingId(dataTypeId);
    // The number of values in one sample: dimensions {2, 3} give 6. Validation has ensured that
    // each factor is at least 1.
    int width = 1;
    for (int i = 0; i < nDims; ++i) {
        width *= dims[i];
    }
    // A null timing means the block's default from the service; it is filled in before the
    // streaming decision.
    if (timing == nullptr) {
        timing = service.getDefaultTiming(block, -1);
    }
    const vng::units unitsOrDefault = logUnits == nullptr ? vng::units() : *logUnits;

    const vng::CompLoggingManager* compiled = service.getCompLoggingManager(block);
    // Streaming needs all of these together: a compiled logging manager that streams or logs to
    // file, an S-function block and a caller that asks for it. If one is missing, a log variable
    // is created below.
    if (compiled != nullptr && compiled->getSigstreamNormalOrLoggingToFile() &&
        block->getBlockType() == SFUNCTION_BLOCK && signalStream) {
        // Streamed: the stream takes the series as described; no log variable is made for it.
        timeseries.push_back(std::make_unique<TimeseriesDescript>(
            seriesName == nullptr ? std::u16string() : std::u16string(seriesName), elementName, propagatedName,
            blockPath, nDims, dims, dataTypeId, complex, interp, static_cast<unsigned long>(decimation),
            static_cast<unsigned long>(maxPoints), unitsOrDefault));
        return;
    }

    boost::shared_ptr<vnLogVar> variable =
        service.createLogVar(block, maxPoints, decimation, width, std::vector<int>(dims, dims + nDims), dataTypeId,
                             loggingId, complex, interp, timing, extra, unitsOrDefault);
    // A hierarchy without children holds the variable itself. Otherwise addedCount is the
    // zero-based leaf index, so the third series goes to leaf 2 and callers must add series in
    // leaf order. The series name is kept just for an element without a hierarchy.
    if (hierarchy != nullptr) {
        if (!hierarchy->hasChildren()) {
            hierarchy->setData(variable);
        } else if (Hierarchy* leaf = hierarchy->getLeaf(addedCount)) {
            leaf->setData(variable);
        }
    } else {
        logVar = variable;
        signalName = seriesName == nullptr ? std::u16string() : std::u16string(seriesName);
    }
    // Counted last, so if creating the variable throws, the count is unchanged and the next series
    // takes the same leaf.
    ++addedCount;
}

boost::shared_ptr<vng::DatasetElement> ElementDescript::createElement(const VNBlock* block,
                                                                      const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                                      const vnu::FullBlkPathToTopMdl* path,
                                                                      vng::WorkspaceVariableType type)
{
    const std::size_t expected = expectedTimeseries();
    // The invalid mark matters only when the count is off: an element that got all its series and
    // then refused an extra one is still created. With 2 of 3 series and no earlier refusal, this
    // throws.
    if (addedCount != expected) {
        if (invalid) {
            return {};
        }
        refuse(Vantric::logLoadBlocks::SfuncInvAddTimeseries(blockPath, expected));
    }

    vnu::FullBlkPathToTopMdl fullPath =
        detail::loggingService(block).getElementFullPath(mapping, block, blockPath, subPath, path);
    // Block names may contain line breaks; they become spaces before the path goes into the
    // element.
    fullPath.replaceNewlineWithSpace();

    // A non-empty S-function name selects the element class. That class gets neither the workspace
    // type nor the port type, port index and auxIndex, which are passed on just for a plain signal
    // element.
    if (!sfuncName.empty()) {
        if (hierarchy != nullptr) {
            return boost::make_shared<vng::SfuncSignalElement>(sfuncName, elementName, propagatedName,
                                                               std::move(fullPath), hierarchy);
        }
        return boost::make_shared<vng::SfuncSignalElement>(sfuncName, elementName, propagatedName, signalName,
                                                           std::move(fullPath), logVar);
    }
    // The hierarchy already carries the log variables of its leaves, so no separate variable or
    // signal name is passed along with it.
    if (hierarchy != nullptr) {
        return boost::make_shared<vng::SignalElement>(elementName, propagatedName, std::move(fullPath), type, portType,
                                                      portIdx, hierarchy, auxIndex);
    }
    return boost::make_shared<vng::SignalElement>(elementName, signalName, propagatedName, std::move(fullPath), type,
                                                  portType, portIdx, logVar, auxIndex);
}

// Dimensions are available just through a bus hierarchy; for any other element this throws an
// internal error, so callers must know that there is one.
const std::vector<std::size_t>& ElementDescript::getDimsVector() const
{
    if (hierarchy == nullptr) {
        detail::throwInternalError("dimensions of an element without a bus hierarchy");
    }
    return hierarchy->getDims();
}

} // namespace vng_blk

VN_FILE_STATICS();
