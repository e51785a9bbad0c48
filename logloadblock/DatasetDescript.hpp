#pragma once
// The description of one logged dataset variable: its name, its workspace variable type, its element
// descriptions in order (null for an element that is not logged) and, inside a For Each subsystem,
// the for-each dimensions. createDatasetAndReturnElements turns it into a dataset of the block's
// logging manager with one element per element description.
//
// Every refusal is a thrown diagnostic of the "Vantric:logLoadBlocks" catalogue; a refused call leaves
// the description as it was.

#include "buildinfo/vn_export.hpp"
#include "logloadblock/ElementDescript.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

class VNBlock;
namespace vng {
class Dataset;
class DatasetElement;
class LoggingBlockContext;
} // namespace vng

namespace vng_blk {

class VN_EXPORT DatasetDescript {
public:
    using Hierarchy = ElementDescript::Hierarchy;

    // A dataset of the block.
    DatasetDescript(VNBlock* block, const std::u16string& name, vng::WorkspaceVariableType type);
    // A dataset of generated code, described by its mapping information.
    DatasetDescript(void* mapping, const std::u16string& name, vng::WorkspaceVariableType type);
    // A dataset with the path to the top model given as n narrow path components (null: empty).
    DatasetDescript(int n, const char* const* components, const std::u16string& name,
                    vng::WorkspaceVariableType type);
    ~DatasetDescript();
    DatasetDescript(const DatasetDescript&) = delete;
    DatasetDescript& operator=(const DatasetDescript&) = delete;

    // Appends an element description and returns it. A logging-settings record, when given, replaces
    // the limits (and names the element when it has a logging name). Null texts are empty, except the
    // block path, which every element needs.
    ElementDescript* addElementDescript(const char* sfuncName, const char16_t* elementName,
                                        const std::u16string& propagatedName, const char16_t* blockPath,
                                        const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                        boost::shared_ptr<Hierarchy> hierarchy, int maxPoints, int decimation,
                                        int auxIndex, const vng::BlockLoggingInfo* info);
    ElementDescript* addElementDescript(const char* sfuncName, const char16_t* elementName,
                                        const std::u16string& propagatedName, const char16_t* blockPath,
                                        const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                                        boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx, int maxPoints,
                                        int decimation, int auxIndex, const vng::BlockLoggingInfo* info);
    // The hierarchy of a bus index (negative: none) comes from the logging service (null: the
    // block's).
    ElementDescript* addElementDescript(const char* sfuncName, const char16_t* elementName,
                                        const std::u16string& propagatedName, const char16_t* blockPath,
                                        const char16_t* subPath, int portIdx, vng::PORT_TYPE portType, int busHierIdx,
                                        int maxPoints, int decimation, const vng::BlockLoggingInfo* info,
                                        const vng::LoggingBlockContext* service);
    // Appends the place of an element that is not logged.
    void addNonLoggedElement();
    // Appends n for-each dimensions.
    void setForeachDimensions(unsigned n, const unsigned* dims);

    const std::list<ElementDescript*>& getElementDescriptList() const noexcept { return elementDescripts; }
    const std::vector<std::size_t>& getForeachDimensions() const noexcept { return foreachDimensions; }

    // Creates the dataset and its elements (nothing without element descriptions). `elements` gets
    // one pointer per element description, null for a place that is not logged or an element that
    // was refused; the caller provides the room. `last` is the element added to the dataset last
    // (read and written); `dataset`, when given, gets the dataset.
    void createDatasetAndReturnElements(const VNBlock* block, void** elements);
    void createDatasetAndReturnElements(const VNBlock* block, void** elements, vng::DatasetElement** last);
    void createDatasetAndReturnElements(const VNBlock* block, void** elements, vng::Dataset** dataset, bool flag);
    void createDatasetAndReturnElements(const VNBlock* block, void** elements, vng::DatasetElement** last,
                                        vng::Dataset** dataset, bool flag);

private:
    ElementDescript* append(const char* sfuncName, const char16_t* elementName, const std::u16string& propagatedName,
                            const char16_t* blockPath, const char16_t* subPath, int portIdx, vng::PORT_TYPE portType,
                            boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx, int maxPoints, int decimation,
                            int auxIndex, const vng::BlockLoggingInfo* info);

    VNBlock* block = nullptr;
    vnu::FullBlkPathToTopMdl pathToTopMdl;
    xcgCAPI_ModelMappingInfo_tag* modelMappingInfo = nullptr;
    std::u16string name;
    vng::WorkspaceVariableType wsType;
    std::list<ElementDescript*> elementDescripts;
    std::vector<std::size_t> foreachDimensions;
};

} // namespace vng_blk
