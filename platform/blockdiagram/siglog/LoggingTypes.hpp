#pragma once
// The small value types of the signal-logging library: kinds of workspace variables and ports, a
// block's logging settings, the units and the interpolation of logged data.

#include "buildinfo/vn_export.hpp"

#include <optional>
#include <string>

// The code-generation mapping information of a model (the generated code's; opaque here).
struct xcgCAPI_ModelMappingInfo_tag;

// How logged values are interpolated between samples.
enum SSLoggerInterpMethod : int {
    SS_NOT_INTERP = 0,
    SS_ZOH_INTERP = 1,
    SS_LINEAR_INTERP = 2,
};

namespace vng {

// The kind of workspace variable a dataset is logged into. The two model-wide variables have a
// fixed description (LoggingManager::getModelVariableDesc); the others belong to a block.
enum WorkspaceVariableType : int {
    WS_SIGNAL_LOGGING = 0, // the model's signal-logging variable
    WS_BLOCK_VARIABLE = 1, // a variable of the logging block
    WS_OUTPUT = 6,         // the model's output variable
};

// The kind of port a logged signal leaves or enters.
enum PORT_TYPE : int {
    PORT_TYPE_INPUT = 0,
    PORT_TYPE_OUTPUT = 1,
};

// What a block's logging settings give, where they give anything.
struct VN_EXPORT BlockLoggingInfo {
    std::optional<int> maxPoints;
    std::optional<int> decimation;
    std::optional<std::u16string> loggingName;
};

// The units of logged data (empty: none).
struct VN_EXPORT units {
    std::u16string text;

    bool operator==(const units&) const = default;
};

} // namespace vng
