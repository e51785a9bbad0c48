/*
 * Stands in for the logging service that blocks consult, so a test can see what was asked and
 * steer the replies. A method passes its name, a default and its arguments to the shared recorder,
 * and returns what comes back. Defaults that need work, such as reading a path or building a log
 * variable, are lambdas, so naming one at the call builds nothing yet. The methods are const,
 * hence the recorder has to be mutable, and the two managers and the timing array are members that
 * callers receive by pointer.
 */
#include "platform/testing/RecordingLoggingBlockContext.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/siglog/vnLogVar.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <boost/make_shared.hpp>

namespace vntest {

int RecordingLoggingBlockContext::getInputPortInterpMethod(const VNBlock* block, int port) const
{
    return rec.call<int>("getInputPortInterpMethod", 1, block, port);
}

// The name serves twice, as the default answer and as logged argument 2, after the type and the
// block.
std::u16string RecordingLoggingBlockContext::getDatasetVariableName(vng::WorkspaceVariableType type,
                                                                    const VNBlock* block,
                                                                    const std::u16string& name) const
{
    return rec.call<std::u16string>("getDatasetVariableName", name, type, block, name);
}

std::u16string RecordingLoggingBlockContext::getBlockDescription(const VNBlock* block) const
{
    // A null block gives an empty string instead of being dereferenced. The default equals that of
    // getBlockPath, but the two log under different names, so a script can change the description
    // and leave the path alone.
    return rec.call<std::u16string>(
        "getBlockDescription", [&] { return block == nullptr ? std::u16string() : block->getFullPath(); }, block);
}

vng::LoggingManager* RecordingLoggingBlockContext::getLoggingManager(const VNBlock* block) const
{
    // Inside a const method the member is const while the interface returns a mutable pointer,
    // hence the cast. Callers may write through it as long as the context object itself was not
    // declared const. The manager belongs to this context, so the pointer must not outlive it.
    return rec.call<vng::LoggingManager*>("getLoggingManager", const_cast<vng::LoggingManager*>(&manager), block);
}

vng::CompLoggingManager* RecordingLoggingBlockContext::getCompLoggingManager(const VNBlock* block) const
{
    return rec.call<vng::CompLoggingManager*>("getCompLoggingManager",
                                              const_cast<vng::CompLoggingManager*>(&compManager), block);
}

bool RecordingLoggingBlockContext::areForeachSubsequentElements(const VNBlock* block) const
{
    return rec.call<bool>("areForeachSubsequentElements", false, block);
}

bool RecordingLoggingBlockContext::isInForeachSubsystem(const VNBlock* block) const
{
    return rec.call<bool>("isInForeachSubsystem", false, block);
}

std::vector<int> RecordingLoggingBlockContext::getForeachPosition(const VNBlock* block) const
{
    return rec.call<std::vector<int>>("getForeachPosition", std::vector<int>(), block);
}

std::vector<std::size_t> RecordingLoggingBlockContext::getForeachDimensions(const VNBlock* block) const
{
    return rec.call<std::vector<std::size_t>>("getForeachDimensions", std::vector<std::size_t>(), block);
}

const double* RecordingLoggingBlockContext::getDefaultTiming(const VNBlock* block, int index) const
{
    // The index is logged but does not affect the default: index 0 and index 3 both get the start
    // of the same two-element array. The cast makes the default a plain pointer instead of an
    // array.
    return rec.call<const double*>("getDefaultTiming", static_cast<const double*>(defaultTiming), block, index);
}

bool RecordingLoggingBlockContext::canDataTypeBeLogged(const VNTypeSys::DataType* type) const
{
    // Both ends of the range count: id 0 and VN_DTYPE_BOOLEAN pass, while -1, the id just above
    // VN_DTYPE_BOOLEAN and a null type give false. The log holds the type's name, or the text
    // "null", not the pointer.
    return rec.call<bool>(
        "canDataTypeBeLogged", [&] { return type != nullptr && type->id >= 0 && type->id <= VN_DTYPE_BOOLEAN; },
        type == nullptr ? std::string("null") : type->name);
}

boost::shared_ptr<vng::LoggingBlockContext::LogVarHierarchy>
RecordingLoggingBlockContext::getBusHierarchy(int busHierIdx, const xcgCAPI_ModelMappingInfo_tag* mapping,
                                              const std::u16string& blockPath, const std::u16string& subPath) const
{
    return rec.call<boost::shared_ptr<LogVarHierarchy>>("getBusHierarchy", boost::shared_ptr<LogVarHierarchy>(),
                                                        busHierIdx, mapping, blockPath, subPath);
}

boost::shared_ptr<vnLogVar>
RecordingLoggingBlockContext::createLogVar(const VNBlock* block, int maxPoints, int decimation, int width,
                                           const std::vector<int>& dims, int dataTypeId, int loggingId, bool complex,
                                           SSLoggerInterpMethod interp, const double* timing, const void** extra,
                                           const vng::units& logUnits) const
{
    // The log leaves out dims and extra, so logged positions differ from parameter positions:
    // dataTypeId is parameter 5 counting from 0 but logged argument 4. Units are logged by their
    // text. The default still hands everything to the new variable.
    return rec.call<boost::shared_ptr<vnLogVar>>(
        "createLogVar",
        [&] {
            return boost::make_shared<vnLogVar>(vnLogVar::Spec{block, maxPoints, decimation, width, dims, dataTypeId,
                                                               loggingId, complex, interp, timing, extra, logUnits});
        },
        block, maxPoints, decimation, width, dataTypeId, loggingId, complex, interp, timing, logUnits.text);
}

vnu::FullBlkPathToTopMdl RecordingLoggingBlockContext::getElementFullPath(const xcgCAPI_ModelMappingInfo_tag* mapping,
                                                                          const VNBlock* block,
                                                                          const std::u16string& blockPath,
                                                                          const std::u16string& subPath,
                                                                          const vnu::FullBlkPathToTopMdl* path) const
{
    // With path elements {"top/Ref"} and blockPath "sub/Gain", the default holds "top/Ref", then
    // "sub/Gain", with subPath set apart through the constructor. A null path leaves blockPath as
    // the sole element. For the path argument the log tells whether one was given, not its
    // elements.
    return rec.call<vnu::FullBlkPathToTopMdl>(
        "getElementFullPath",
        [&] {
            vnu::FullBlkPathToTopMdl full(path == nullptr ? std::vector<std::u16string>() : path->getPathElements(),
                                          subPath);
            full.addPathElement(blockPath);
            return full;
        },
        mapping, block, blockPath, subPath, path == nullptr ? std::string("null") : std::string("path"));
}

std::u16string RecordingLoggingBlockContext::getBlockPath(const VNBlock* block) const
{
    return rec.call<std::u16string>(
        "getBlockPath", [&] { return block == nullptr ? std::u16string() : block->getFullPath(); }, block);
}

} // namespace vntest
