#pragma once
// The logging service of a block's engine context ("LoggingBlockContext"): how the model logs what a
// logging block describes. Each operation is named after the role the logging blocks give it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VnContextService.hpp"
#include "platform/blockdiagram/modelutil/FullBlkPathToTopMdl.hpp"
#include "platform/blockdiagram/siglog/CompositeData.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>
#include <vector>

class VNBlock;
class vnLogVar;
namespace VNTypeSys {
struct DataType;
}

namespace vng {

class CompLoggingManager;
class LoggingManager;

class VN_EXPORT LoggingBlockContext : public VnContextService {
public:
    using LogVarHierarchy = CompositeData<boost::shared_ptr<vnLogVar>>;

    // --- ports of a logging block
    // The interpolation method of the data logged at an input port (SSLoggerInterpMethod values).
    virtual int getInputPortInterpMethod(const VNBlock* block, int port) const = 0;

    // --- datasets
    // The name of the workspace variable a dataset of the block is logged into.
    virtual std::u16string getDatasetVariableName(WorkspaceVariableType type, const VNBlock* block,
                                                  const std::u16string& name) const = 0;
    // The description of a dataset the block logs.
    virtual std::u16string getBlockDescription(const VNBlock* block) const = 0;
    // The logging manager of the block's model.
    virtual LoggingManager* getLoggingManager(const VNBlock* block) const = 0;
    // The compile-time logging manager of the block's model (null when there is none).
    virtual CompLoggingManager* getCompLoggingManager(const VNBlock* block) const = 0;

    // --- For Each subsystems
    // Whether the block's elements belong to an element of an earlier for-each iteration.
    virtual bool areForeachSubsequentElements(const VNBlock* block) const = 0;
    virtual bool isInForeachSubsystem(const VNBlock* block) const = 0;
    // The block's position in the for-each hierarchy and the hierarchy's dimensions.
    virtual std::vector<int> getForeachPosition(const VNBlock* block) const = 0;
    virtual std::vector<std::size_t> getForeachDimensions(const VNBlock* block) const = 0;

    // --- time series
    // The block's default timing (the index is the engine's; -1 asks for the block's own).
    virtual const double* getDefaultTiming(const VNBlock* block, int index) const = 0;
    // Whether data of the type can be logged (the type's entry in the block's table, or null).
    virtual bool canDataTypeBeLogged(const VNTypeSys::DataType* type) const = 0;
    // The bus hierarchy of a bus index of the block (empty when there is none).
    virtual boost::shared_ptr<LogVarHierarchy> getBusHierarchy(int busHierIdx,
                                                               const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                               const std::u16string& blockPath,
                                                               const std::u16string& subPath) const = 0;
    // A new log variable for one time series.
    virtual boost::shared_ptr<vnLogVar> createLogVar(const VNBlock* block, int maxPoints, int decimation, int width,
                                                     const std::vector<int>& dims, int dataTypeId, int loggingId,
                                                     bool complex, SSLoggerInterpMethod interp, const double* timing,
                                                     const void** extra, const units& logUnits) const = 0;
    // The full path of a logged element (the dataset's path to the top model, or null).
    virtual vnu::FullBlkPathToTopMdl getElementFullPath(const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                        const VNBlock* block, const std::u16string& blockPath,
                                                        const std::u16string& subPath,
                                                        const vnu::FullBlkPathToTopMdl* path) const = 0;
    // The path of the block within its model, as logged signals name it.
    virtual std::u16string getBlockPath(const VNBlock* block) const = 0;
};

} // namespace vng
