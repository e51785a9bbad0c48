#pragma once
// Turns a top model's normal-mode visibility setting into bindings and makes the bound model blocks
// use their models' own diagrams.
//
// A binding is a chain of model blocks from the top model down (block i+1 lies in the model that
// block i references); every block of it becomes the visible instance of the model it references,
// that is, the one whose NormalModeModelName is the model's own name. Entries of the setting that
// the validation rejects, or that run through inactive variant choices, are dropped, the setting is
// rewritten without them and one summary warning lists them. Models that the setting does not
// cover and whose blocks sit in variant subsystems get a default binding of their shallowest
// active block.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_hier/NormalModeModelBlockMap.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
class VNRootBD;
class vnsvDiagnosticImpl;

namespace mdlref {

using NormalModeBinding = std::vector<VNBlock*>;
// A binding read from the setting, with the "Vantric.BlockPath" object it came from.
using ValidNormalModeBinding = std::pair<NormalModeBinding, std::shared_ptr<const dxArray>>;

class VN_EXPORT NormalModeBindingManager {
public:
    NormalModeBindingManager() = default;
    NormalModeBindingManager(const NormalModeBindingManager&) = delete;
    NormalModeBindingManager& operator=(const NormalModeBindingManager&) = delete;
    // Discards a summary that was not reported.
    virtual ~NormalModeBindingManager();

    // The whole pass: every binding, then the name exchanges. Two bindings that make different
    // blocks of one model visible throw Vantric:modelReference:DuplicateModelBlockNormalModeVisibility
    // (exchanges made before stay made).
    void applyNormalModeBindings(VNRootBD* top, bool skipSetting, NormalModeModelBlockMap& blocks);
    // The explicit bindings of the setting (its order; none when skipSetting), then the default
    // bindings (model-name order).
    std::vector<NormalModeBinding> getAllValidBindings(VNRootBD* top, bool skipSetting,
                                                       NormalModeModelBlockMap& blocks);
    void LoadSpecifiedSubModelVisibilities(VNRootBD* top, const dxArray* setting,
                                           std::vector<ValidNormalModeBinding>& valid);
    bool isValidBinding(const dxArray* blockPath, const std::u16string& topName);
    NormalModeBinding convertDXOObjectToBlockList(const dxArray* blockPath);
    VNBlock* getModelBlockForPath(const std::u16string& path);
    // Adds the diagnostic (taken over) as a cause of the summary, made at the first call.
    void recordInvalidBinding(vnsvDiagnosticImpl*& diagnostic, const std::u16string& topName);
    // When an entry was dropped: the setting becomes the valid entries and the summary is reported
    // as a warning.
    void updateAndWarnAboutInvalidBindings(VNRootBD* top, const std::vector<ValidNormalModeBinding>& valid);
    // {'path1', 'path2'}: the blocks' full paths; "{}" for none.
    static std::u16string getStringForBinding(const NormalModeBinding& binding);
    // The first binding that holds the block, or an empty one.
    static NormalModeBinding findBindingForBlock(const VNBlock* block, const std::vector<NormalModeBinding>& bindings);

private:
    bool mPending = false;
    vnsvDiagnosticImpl* mSummary = nullptr;
};

} // namespace mdlref
