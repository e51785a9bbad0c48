/*
 * Collects the descriptions of logged elements in order and later turns them into one dataset
 * variable of the logging manager. The public addElementDescript overloads funnel into append,
 * which checks the limits before the list changes, and addNonLoggedElement keeps a place with a
 * null. Once the time series have been added to the returned descriptions,
 * createDatasetAndReturnElements asks each description for its element and adds it to the dataset,
 * or chains it to the element the caller passes as last. That pointer carries the state from one
 * call to the next, so a for-each caller must hand the same variable back each time.
 */
#include "logloadblock/DatasetDescript.hpp"

#include "logloadblock/LoggingServices.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/logLoadBlocks.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/siglog/BlockDataElement.hpp"
#include "platform/blockdiagram/siglog/Dataset.hpp"
#include "platform/blockdiagram/siglog/LoggingManager.hpp"
#include "platform/blockdiagram/siglog/SigStreamManager.hpp"

#include <memory>
#include <utility>

namespace vng_blk {

namespace {

// Building a std::u16string from a null pointer is undefined, so optional texts pass through here
// and a null becomes an empty string.
std::u16string textOf(const char16_t* text)
{
    return text == nullptr ? std::u16string() : std::u16string(text);
}

// Leaves by throwing, so code after a check that calls this can rely on the checked value.
[[noreturn]] void refuse(const resource_core::BaseMsgID& message)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(message));
}

} // namespace

// ---- construction ------------------------------------------------------------------------------

DatasetDescript::DatasetDescript(VNBlock* owner, const std::u16string& datasetName, vng::WorkspaceVariableType type)
    : block(owner), name(datasetName), wsType(type)
{
}

// The mapping arrives untyped and is cast without a check, so the caller must pass a pointer to a
// xcgCAPI_ModelMappingInfo_tag. The block stays null in a description made this way.
DatasetDescript::DatasetDescript(void* mapping, const std::u16string& datasetName, vng::WorkspaceVariableType type)
    : modelMappingInfo(static_cast<xcgCAPI_ModelMappingInfo_tag*>(mapping)), name(datasetName), wsType(type)
{
}

// A null array gives an empty path whatever n is. A null entry inside the array still adds an
// empty component, so the number of path levels stays n.
DatasetDescript::DatasetDescript(int n, const char* const* components, const std::u16string& datasetName,
                                 vng::WorkspaceVariableType type)
    : name(datasetName), wsType(type)
{
    for (int i = 0; i < n && components != nullptr; ++i) {
        pathToTopMdl.addPathElement(components[i] == nullptr ? std::u16string()
                                                             : ConvertStdStringToUString(components[i], true));
    }
}

// The list owns its descriptions through raw pointers, so pointers handed out by
// addElementDescript end here. Deleting the null of a non-logged place does nothing.
DatasetDescript::~DatasetDescript()
{
    for (ElementDescript* e : elementDescripts) {
        delete e;
    }
    // The block and the mapping information belong to others; they are cleared, not deleted.
    block = nullptr;
    modelMappingInfo = nullptr;
}

// ---- element descriptions ----------------------------------------------------------------------

ElementDescript* DatasetDescript::append(const char* sfuncName, const char16_t* elementName,
                                         const std::u16string& propagatedName, const char16_t* blockPath,
                                         const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                         boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx, int maxPoints,
                                         int decimation, int auxIndex, const vng::BlockLoggingInfo* info)
{
    // Tested first because the path goes into the refusal messages below and is turned into a
    // string for the description, neither of which has another null check.
    if (blockPath == nullptr) {
        detail::throwInternalError("logged element without a block path");
    }
    std::u16string element = textOf(elementName);
    // The record wins even where it is silent: with arguments 500 and 2 and a record that holds
    // only a decimation of 4, the limits become 0 and 4, not 500 and 4. The name is different, as
    // the argument stays when the record has no logging name.
    if (info != nullptr) {
        maxPoints = info->maxPoints.value_or(0);
        decimation = info->decimation.value_or(1);
        if (info->loggingName) {
            element = *info->loggingName;
        }
    }
    // Runs after the record was applied, so its values are checked too. A maximum of 0 passes,
    // while a decimation must be at least 1.
    if (maxPoints < 0) {
        refuse(Vantric::logLoadBlocks::SfuncInvMaxPts(maxPoints, blockPath));
    }
    if (decimation < 1) {
        refuse(Vantric::logLoadBlocks::SfuncInvDecimation(decimation, blockPath));
    }
    // The unique_ptr keeps ownership until the list holds the pointer; if push_back throws, the
    // new description is freed and the list is unchanged.
    auto description = std::make_unique<ElementDescript>(
        sfuncName == nullptr ? std::string() : std::string(sfuncName), std::move(element), propagatedName, blockPath,
        textOf(subPath), portIdx, portType, std::move(hierarchy), busHierIdx, maxPoints, decimation, auxIndex);
    elementDescripts.push_back(description.get());
    return description.release();
}

ElementDescript* DatasetDescript::addElementDescript(const char* sfuncName, const char16_t* elementName,
                                                     const std::u16string& propagatedName, const char16_t* blockPath,
                                                     const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                                     boost::shared_ptr<Hierarchy> hierarchy, int maxPoints,
                                                     int decimation, int auxIndex, const vng::BlockLoggingInfo* info)
{
    // The -1 says that the hierarchy, if there is one, was given directly and not by a bus index.
    return append(sfuncName, elementName, propagatedName, blockPath, subPath, portIdx, portType, std::move(hierarchy),
                  -1, maxPoints, decimation, auxIndex, info);
}

ElementDescript* DatasetDescript::addElementDescript(const char* sfuncName, const char16_t* elementName,
                                                     const std::u16string& propagatedName, const char16_t* blockPath,
                                                     const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                                     boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx,
                                                     int maxPoints, int decimation, int auxIndex,
                                                     const vng::BlockLoggingInfo* info)
{
    return append(sfuncName, elementName, propagatedName, blockPath, subPath, portIdx, portType, std::move(hierarchy),
                  busHierIdx, maxPoints, decimation, auxIndex, info);
}

// Resolves the bus index to a hierarchy before append runs, so an index the service doesn't know
// is refused while the list is still untouched. A negative index skips the lookup and gives an
// element without a hierarchy.
ElementDescript* DatasetDescript::addElementDescript(const char* sfuncName, const char16_t* elementName,
                                                     const std::u16string& propagatedName, const char16_t* blockPath,
                                                     const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                                     int busHierIdx, int maxPoints, int decimation,
                                                     const vng::BlockLoggingInfo* info,
                                                     const vng::LoggingBlockContext* service)
{
    boost::shared_ptr<Hierarchy> hierarchy;
    if (busHierIdx >= 0) {
        const vng::LoggingBlockContext& lookUp = service != nullptr ? *service : detail::loggingService(block);
        // textOf lets a null block path through at this point; append is where it gets refused.
        hierarchy = lookUp.getBusHierarchy(busHierIdx, modelMappingInfo, textOf(blockPath), textOf(subPath));
        if (hierarchy == nullptr) {
            refuse(Vantric::logLoadBlocks::SfuncLogInvalidHierIdx(textOf(blockPath), busHierIdx));
        }
    }
    // This overload has no auxIndex parameter and passes -1 for it.
    return append(sfuncName, elementName, propagatedName, blockPath, subPath, portIdx, portType, std::move(hierarchy),
                  busHierIdx, maxPoints, decimation, -1, info);
}

void DatasetDescript::addNonLoggedElement()
{
    // The null takes up a position, which keeps the later elements aligned with the caller's
    // output array.
    elementDescripts.push_back(nullptr);
}

void DatasetDescript::setForeachDimensions(unsigned n, const unsigned* dims)
{
    // Repeated calls accumulate: {2, 3} followed by {4} leaves {2, 3, 4}. A null array adds
    // nothing.
    for (unsigned i = 0; i < n && dims != nullptr; ++i) {
        foreachDimensions.push_back(dims[i]);
    }
}

// ---- the dataset ---------------------------------------------------------------------------------

void DatasetDescript::createDatasetAndReturnElements(const VNBlock* owner, void** elements)
{
    createDatasetAndReturnElements(owner, elements, nullptr, nullptr, true);
}

void DatasetDescript::createDatasetAndReturnElements(const VNBlock* owner, void** elements, vng::DatasetElement** last)
{
    createDatasetAndReturnElements(owner, elements, last, nullptr, true);
}

void DatasetDescript::createDatasetAndReturnElements(const VNBlock* owner, void** elements, vng::Dataset** dataset,
                                                     bool flag)
{
    createDatasetAndReturnElements(owner, elements, nullptr, dataset, flag);
}

void DatasetDescript::createDatasetAndReturnElements(const VNBlock* owner, void** elements,
                                                     vng::DatasetElement** last, vng::Dataset** dataset, bool flag)
{
    // Returns without writing to any of the output arguments, so the caller must have initialised
    // them. A list that holds just non-logged places is not empty and still creates the dataset.
    if (elementDescripts.empty()) {
        return;
    }
    vng::DatasetElement* ownLast = nullptr;
    // Without a caller's variable a local one stands in, starting at null, so the first element
    // created in this call goes into the dataset itself.
    if (last == nullptr) {
        last = &ownLast;
    }

    // The service comes from the owner passed in, not from the block stored at construction, which
    // may be null.
    const vng::LoggingBlockContext& service = detail::loggingService(owner);
    const std::u16string variable = service.getDatasetVariableName(wsType, owner, name);
    std::u16string description;
    if (wsType == vng::WS_OUTPUT || wsType == vng::WS_SIGNAL_LOGGING) {
        description = vng::LoggingManager::getModelVariableDesc(wsType);
    } else if (modelMappingInfo != nullptr) {
        // Generated code takes the block path of the first logged element as the description;
        // leading non-logged places are skipped, and the text stays empty if there is no logged
        // one.
        for (const ElementDescript* e : elementDescripts) {
            if (e != nullptr) {
                description = e->getBlockPath();
                break;
            }
        }
    } else {
        description = service.getBlockDescription(owner);
    }

    vng::LoggingManager* manager = service.getLoggingManager(owner);
    if (manager == nullptr) {
        detail::throwInternalError("no logging manager for the dataset");
    }
    // An output variable that is streamed to a file is written there whatever the caller asked.
    const sigstg::SigStreamManager* stream = manager->getSigStreamManager();
    // The whole && chain is the condition of the ?: operator. A WS_OUTPUT dataset streamed to a
    // file passes false even if flag is true; in the other cases flag goes through unchanged.
    const bool passed = stream != nullptr && stream->logToFile() && wsType == vng::WS_OUTPUT ? false : flag;
    vng::Dataset* ds = manager->addDatasetVar(variable, description, wsType, passed, 0);
    if (dataset != nullptr) {
        *dataset = ds;
    }

    // An empty path is handed on as null, so createElement can tell that no path to the top model
    // was given.
    const vnu::FullBlkPathToTopMdl* path = pathToTopMdl.empty() ? nullptr : &pathToTopMdl;
    const bool inForeach = service.isInForeachSubsystem(owner);
    std::size_t slot = 0;
    for (ElementDescript* e : elementDescripts) {
        // The slot advances before any continue, so positions match the list: for logged,
        // non-logged, logged, slots 0 and 2 get elements and slot 1 gets null. Clearing it first
        // also leaves null behind if createElement throws.
        void*& reported = elements[slot++];
        reported = nullptr;
        if (e == nullptr) {
            continue;
        }
        boost::shared_ptr<vng::DatasetElement> el = e->createElement(owner, modelMappingInfo, path, wsType);
        if (el == nullptr) {
            // A refused description has no element to add: the dataset gets no empty entry.
            continue;
        }
        // A plain pointer that does not keep the element alive; the caller must not delete it.
        reported = el.get();
        auto* earlier = dynamic_cast<vng::BlockDataElement*>(*last);
        // A later for-each element hangs on the element already in the dataset instead of becoming
        // a new entry, and *last keeps pointing at that first one. The cast gives null both for no
        // earlier element and for one of another kind, hence the separate test of *last.
        if (*last != nullptr && service.areForeachSubsequentElements(owner)) {
            if (earlier == nullptr) {
                detail::throwInternalError("for-each element after an element that holds no block data");
            }
            earlier->addForeachSubsequentElement(el);
        } else {
            *last = el.get();
            ds->addElement(el);
            if (inForeach || !foreachDimensions.empty()) {
                // Taken after addElement, so the count already includes this element and the
                // number is zero-based: the third entry gets 2.
                el->setSequenceNumber(static_cast<int>(ds->getNumberOfElements()) - 1);
            }
        }
        if (inForeach) {
            el->setForeachHierarchyPos(service.getForeachPosition(owner));
            el->setForeachHierarchyDims(service.getForeachDimensions(owner));
        }
        // Dimensions set on the description are applied after those of the service, so this call
        // has to stay behind the block above.
        if (!foreachDimensions.empty()) {
            el->setForeachHierarchyDims(foreachDimensions);
        }
    }
}

} // namespace vng_blk

VN_FILE_STATICS();
