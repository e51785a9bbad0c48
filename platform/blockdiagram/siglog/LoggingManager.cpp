/*
 * Creates and owns the dataset variables and supplies the fixed descriptions.
 */
#include "platform/blockdiagram/siglog/LoggingManager.hpp"

namespace vng {

LoggingManager::LoggingManager() = default;

LoggingManager::~LoggingManager() = default;

Dataset* LoggingManager::addDatasetVar(const std::u16string& variable, const std::u16string& description,
                                       WorkspaceVariableType type, bool flag, int format)
{
    // Each dataset has its own allocation, so the returned pointer survives growth of the vector
    // and is valid until the manager is destroyed. A repeated variable name makes a second
    // dataset.
    mDatasets.push_back(std::make_unique<Dataset>(variable, description, type, flag, format));
    return mDatasets.back().get();
}

std::u16string LoggingManager::getModelVariableDesc(WorkspaceVariableType type)
{
    switch (type) {
    case WS_SIGNAL_LOGGING:
        return u"Signal logging data";
    case WS_OUTPUT:
        return u"Output data";
    default:
        return {};
    }
}

} // namespace vng
