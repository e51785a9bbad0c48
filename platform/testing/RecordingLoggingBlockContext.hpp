#pragma once
// The recording logging service ("LoggingBlockContext"): every operation is logged in `rec` and
// answered by its script, or by the default noted here.
//   getInputPortInterpMethod  1 (zero-order hold)
//   getDatasetVariableName    the name given
//   getBlockDescription       the block's full path
//   getLoggingManager         &manager          getCompLoggingManager  &compManager
//   getDefaultTiming          defaultTiming
//   canDataTypeBeLogged       the built-in numeric and boolean types (ids 0 to 8)
//   getBusHierarchy           none (empty)
//   createLogVar              a new vnLogVar of the arguments
//   getElementFullPath        the dataset's path elements (when given), then blockPath; subPath
//   getBlockPath              the block's full path
//   anything else             false, empty
// Enter it as the block context's service: `b.blockContext().services["LoggingBlockContext"] = &log;`.

#include "platform/blockdiagram/blockcore/LoggingBlockContext.hpp"
#include "platform/blockdiagram/siglog/CompLoggingManager.hpp"
#include "platform/blockdiagram/siglog/LoggingManager.hpp"
#include "platform/testing/CallRecorder.hpp"

namespace vntest {

class RecordingLoggingBlockContext : public vng::LoggingBlockContext {
public:
    mutable CallRecorder rec;
    vng::LoggingManager manager;
    vng::CompLoggingManager compManager;
    double defaultTiming[2] = {0.0, 0.0};

    int getInputPortInterpMethod(const VNBlock* block, int port) const override;
    std::u16string getDatasetVariableName(vng::WorkspaceVariableType type, const VNBlock* block,
                                          const std::u16string& name) const override;
    std::u16string getBlockDescription(const VNBlock* block) const override;
    vng::LoggingManager* getLoggingManager(const VNBlock* block) const override;
    vng::CompLoggingManager* getCompLoggingManager(const VNBlock* block) const override;
    bool areForeachSubsequentElements(const VNBlock* block) const override;
    bool isInForeachSubsystem(const VNBlock* block) const override;
    std::vector<int> getForeachPosition(const VNBlock* block) const override;
    std::vector<std::size_t> getForeachDimensions(const VNBlock* block) const override;
    const double* getDefaultTiming(const VNBlock* block, int index) const override;
    bool canDataTypeBeLogged(const VNTypeSys::DataType* type) const override;
    boost::shared_ptr<LogVarHierarchy> getBusHierarchy(int busHierIdx, const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                       const std::u16string& blockPath,
                                                       const std::u16string& subPath) const override;
    boost::shared_ptr<vnLogVar> createLogVar(const VNBlock* block, int maxPoints, int decimation, int width,
                                             const std::vector<int>& dims, int dataTypeId, int loggingId, bool complex,
                                             SSLoggerInterpMethod interp, const double* timing, const void** extra,
                                             const vng::units& logUnits) const override;
    vnu::FullBlkPathToTopMdl getElementFullPath(const xcgCAPI_ModelMappingInfo_tag* mapping, const VNBlock* block,
                                                const std::u16string& blockPath, const std::u16string& subPath,
                                                const vnu::FullBlkPathToTopMdl* path) const override;
    std::u16string getBlockPath(const VNBlock* block) const override;
};

} // namespace vntest
