#pragma once
// The description of one logged element: its names and block path, its port, its logging limits
// and either one log variable (a leaf signal) or a bus hierarchy of log variables. Time series are
// added one by one and checked on the way; an element whose time series were refused is marked
// invalid and later yields no element instead of a second refusal.
//
// An element expects one time series per leaf of its hierarchy (one without a hierarchy, or with one
// that has no children).

#include "buildinfo/vn_export.hpp"
#include "logloadblock/TimeseriesDescript.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/siglog/CompositeData.hpp"
#include "platform/blockdiagram/siglog/DatasetElement.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class vnLogVar;

namespace vng_blk {

class VN_EXPORT ElementDescript {
public:
    using Hierarchy = vng::CompositeData<boost::shared_ptr<vnLogVar>>;
    using TimeseriesList = std::vector<std::unique_ptr<TimeseriesDescript>>;

    ElementDescript(std::string sfuncName, std::u16string elementName, std::u16string propagatedName,
                    std::u16string blockPath, std::u16string subPath, int portIdx, vng::PORT_TYPE portType,
                    boost::shared_ptr<Hierarchy> hierarchy, int busHierIdx, int maxPoints, int decimation,
                    int auxIndex);
    ~ElementDescript();
    ElementDescript(const ElementDescript&) = delete;
    ElementDescript& operator=(const ElementDescript&) = delete;

    // Checks and adds one time series (a signal-stream series of an S-function block is kept for
    // the stream instead of getting a log variable).
    void addTimeseriesDescript(const VNBlock* block, const char16_t* signalName, int nDims, const int* dims,
                               int dataTypeId, bool complex, SSLoggerInterpMethod interp, const double* timing,
                               const void** extra, const vng::units* logUnits, bool signalStream);
    // Refuses one time series too many, dimensions below 1 and data that cannot be logged.
    void validateTimeseriesParams(const VNBlock* block, const std::u16string& blockPath, int nDims, const int* dims,
                                  int dataTypeId);
    // The dataset element of the description; empty when the description is invalid.
    boost::shared_ptr<vng::DatasetElement> createElement(const VNBlock* block,
                                                         const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                         const vnu::FullBlkPathToTopMdl* path,
                                                         vng::WorkspaceVariableType type);

    TimeseriesList::const_iterator getTimeseriesDescriptPtrs() const noexcept { return timeseries.begin(); }
    TimeseriesList::const_iterator getTimeseriesDescriptPtrsEnd() const noexcept { return timeseries.end(); }
    const std::u16string& getBlockPath() const noexcept { return blockPath; }
    int getBusHierIdx() const noexcept { return busHierIdx; }
    int getPortIdx() const noexcept { return portIdx; }
    // The dimensions of the hierarchy's signal (an element without a hierarchy is refused).
    const std::vector<std::size_t>& getDimsVector() const;

private:
    std::size_t expectedTimeseries() const noexcept;

    std::string sfuncName;
    std::u16string elementName;
    std::u16string propagatedName;
    std::u16string blockPath;
    std::u16string subPath;
    int portIdx;
    vng::PORT_TYPE portType;
    int maxPoints;
    int decimation;
    int auxIndex;
    int busHierIdx;
    TimeseriesList timeseries;
    boost::shared_ptr<vnLogVar> logVar;
    boost::shared_ptr<Hierarchy> hierarchy;
    std::u16string signalName;
    std::size_t addedCount = 0;
    bool invalid = false;
};

} // namespace vng_blk
