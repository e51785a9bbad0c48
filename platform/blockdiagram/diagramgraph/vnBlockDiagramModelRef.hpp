#pragma once
// What a block diagram keeps about model references in normal mode: the top model's normal-mode
// visibility setting (an array of "Vantric.BlockPath" objects naming the model blocks whose
// instances use their models' own diagrams), its normal-mode callback, and, for a referenced
// diagram instance, the block path from the top model down to it and the model it copies. The record lives in the
// diagram (made on first use) and goes with it.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNRootBD;
class vnsvDiagnosticImpl;

class VN_EXPORT vnBlockDiagramModelRef {
public:
    vnBlockDiagramModelRef() = default;
    vnBlockDiagramModelRef(const vnBlockDiagramModelRef&) = delete;
    vnBlockDiagramModelRef& operator=(const vnBlockDiagramModelRef&) = delete;

    // The diagram's record (made on first use).
    static vnBlockDiagramModelRef& get(const VNRootBD* diagram);

    // The visibility setting, or null when none is set (the record owns it).
    const dxArray* getNormalModeVisibility(const VNRootBD* diagram) const noexcept;
    // Stores a copy of the value (null clears the setting).
    void setNormalModeVisibility(const dxArray* value, VNRootBD* diagram);

    // The normal-mode callback value (shared; null when none is set), and setting it (a copy; null
    // clears it).
    std::shared_ptr<const dxArray> getNormalModeCallback() const noexcept { return mCallback; }
    void setNormalModeCallback(const dxArray* value);

    // The instance's block path from the top model (a "Vantric.BlockPath" object): the record takes
    // the value over. Anything but such an object is refused with a diagnostic (the value is then
    // destroyed and the path kept before stays); null on success.
    vnsvDiagnosticImpl* setInstanceBlockPath(dxArray* path);
    // The path last set, or null.
    const dxArray* getInstanceBlockPath() const noexcept { return mInstancePath.get(); }

    // Of an extra instance of a referenced model (a copy of its diagram under another name): the
    // name of the model it copies; empty for a model's own diagram.
    const std::u16string& getSourceModelName() const noexcept { return mSourceModelName; }
    void setSourceModelName(std::u16string name) { mSourceModelName = std::move(name); }

    // --- graphical interface and logging
    // The model's arguments, those the diagram declares (VNRootBD::getModelArguments, saved with
    // it): whether it has any, and their names in order (UTF-8; a valid variable name is a
    // model-workspace argument, anything else names a block parameter).
    bool hasArguments(const VNRootBD* diagram) const;
    std::vector<std::string> getArgumentNames(const VNRootBD* diagram) const;
    // --- opening model blocks
    // Whether the diagram's model is referenced in Normal mode by several model blocks, one of whose
    // instances the editor shows (the engine sets it).
    bool hasNormalModeInstances() const noexcept { return mNormalModeInstances; }
    void setNormalModeInstances(bool on) noexcept { mNormalModeInstances = on; }
    // --- model graphical interface
    // Whether the diagram's model shows a graphical interface to model blocks: one flag for the
    // interface stored with the model, one for the interface the engine built from the loaded
    // diagram (both off until set).
    bool hasStoredGraphicalInterface() const noexcept { return mStoredGraphicalInterface; }
    void setHasStoredGraphicalInterface(bool on) noexcept { mStoredGraphicalInterface = on; }
    bool hasBuiltGraphicalInterface() const noexcept { return mBuiltGraphicalInterface; }
    void setHasBuiltGraphicalInterface(bool on) noexcept { mBuiltGraphicalInterface = on; }
    // --- graphical interface loaders
    // Whether the diagram is a test harness (a model block may not reference one; off until set).
    bool isTestHarness() const noexcept { return mTestHarness; }
    void setTestHarness(bool on) noexcept { mTestHarness = on; }

private:
    std::unique_ptr<dxArray, TDxArrayDeleter> mVisibility;
    std::shared_ptr<const dxArray> mCallback;
    std::unique_ptr<dxArray, TDxArrayDeleter> mInstancePath;
    std::u16string mSourceModelName;
    // --- opening model blocks
    bool mNormalModeInstances = false;
    // --- model graphical interface
    bool mStoredGraphicalInterface = false;
    bool mBuiltGraphicalInterface = false;
    // --- graphical interface loaders
    bool mTestHarness = false;
};
