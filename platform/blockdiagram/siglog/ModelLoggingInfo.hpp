#pragma once
// The logging library's record of which signals of one model instance are logged, and its
// lists of the signals a model block can log (available signals).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct dxArray_tag;

namespace vng {

class VN_EXPORT ModelLoggingInfo {
public:
    ModelLoggingInfo() = default;
    ModelLoggingInfo(const ModelLoggingInfo&) = default;
    ModelLoggingInfo& operator=(const ModelLoggingInfo&) = default;
    virtual ~ModelLoggingInfo();

    std::vector<std::u16string> loggedSignals;
    bool logAsSpecifiedInModel = true;

    // --- graphical interface and logging
    // A model's data-logging settings: per model-block path, whether the block logs as its
    // model specifies and the signals logged instead (paths within the block's model).
    //
    // Its array form (getDxArray, and what the array constructor reads) is a 1x1 struct with fields
    // "Model" (text) and "Blocks", a 1xN struct with fields "BlockPath" (text),
    // "LogAsSpecifiedInModel" (logical) and "Signals" (cell of texts). A null array holds no
    // settings; any other shape is refused (fl::except::Exception of
    // Vantric:Logging:InvalidLoggingOverride).
    struct BlockSettings {
        bool logAsSpecifiedInModel = true;
        std::vector<std::u16string> signals;
        bool operator==(const BlockSettings&) const = default;
    };
    explicit ModelLoggingInfo(const dxArray_tag* array);
    // No logging settings yet for the model (the flag is the logging library's; callers pass false).
    ModelLoggingInfo(const std::string& model, bool flag);
    void copy(const ModelLoggingInfo& other) { *this = other; }
    // Takes the source's settings of the block at sourcePath and of the blocks below it over to the
    // same places under targetPath, replacing what is there.
    void copySettingsFrom(const ModelLoggingInfo& source, const std::u16string& sourcePath,
                          const std::u16string& targetPath);
    // True for a block that has no settings.
    bool getLogAsSpecifiedInModel(const std::u16string& blockPath) const;
    void setLogAsSpecifiedInModel(const std::u16string& blockPath, bool value);
    // Whether signals are logged instead for the block or for a block below it.
    bool modelHasOverrideSignals(const std::u16string& blockPath) const;
    // Drops the signals of the block and of the blocks below it; with `allSettings` their settings go
    // too.
    void removeSignalsForMdlBlock(const std::u16string& blockPath, bool allSettings);
    void addSignal(const std::u16string& blockPath, std::u16string signal);
    // A new array of the settings (the caller's); the flag is the logging library's (false).
    dxArray_tag* getDxArray(bool flag) const;

    const std::string& getModelName() const noexcept { return modelName; }
    const std::map<std::u16string, BlockSettings>& getBlocks() const noexcept { return blocks; }

private:
    std::string modelName;
    std::map<std::u16string, BlockSettings> blocks;
};

} // namespace vng

// One signal of a referenced model that a model block can log: the object the engine puts in an
// available-signal list (a handle vector of the older object system, whose elements are opaque).
struct VN_EXPORT AvailSigInterface {
    std::u16string blockPath;
    int portIndex = 0;
};
using AvailSigsVector = Vector;

// A new copy of a list of available signals (the flag is the logging library's; callers pass false);
// a null list copies as a new empty list. Null when the copy cannot be made.
VN_EXPORT AvailSigsVector* CopyQBIVector(const AvailSigsVector* list, bool flag);
// For tests: the next `count` copies of a list answer null, as when memory runs out (0: none).
VN_EXPORT void failQBIVectorCopies(int count) noexcept;
