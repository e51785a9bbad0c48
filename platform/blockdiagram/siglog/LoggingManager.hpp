#pragma once
// The logging manager of a model: the dataset variables it logs and, when the model streams its
// signals, its signal-stream manager. It owns the datasets.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/siglog/Dataset.hpp"
#include "platform/blockdiagram/siglog/LoggingTypes.hpp"

#include <memory>
#include <string>
#include <vector>

namespace sigstg {
class SigStreamManager;
}

namespace vng {

class VN_EXPORT LoggingManager {
public:
    LoggingManager();
    LoggingManager(const LoggingManager&) = delete;
    LoggingManager& operator=(const LoggingManager&) = delete;
    ~LoggingManager();

    // A new dataset variable (the manager keeps it).
    Dataset* addDatasetVar(const std::u16string& variable, const std::u16string& description,
                           WorkspaceVariableType type, bool flag, int format);
    const std::vector<std::unique_ptr<Dataset>>& getDatasets() const noexcept { return mDatasets; }

    // The fixed description of a model-wide variable (signal logging, output); empty for the others.
    static std::u16string getModelVariableDesc(WorkspaceVariableType type);

    // The signal-stream manager (not owned), or null when the model streams nothing.
    sigstg::SigStreamManager* getSigStreamManager() const noexcept { return mSigStream; }
    void setSigStreamManager(sigstg::SigStreamManager* manager) noexcept { mSigStream = manager; }

private:
    std::vector<std::unique_ptr<Dataset>> mDatasets;
    sigstg::SigStreamManager* mSigStream = nullptr;
};

} // namespace vng
