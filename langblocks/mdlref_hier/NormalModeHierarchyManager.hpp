#pragma once
// The normal-mode model blocks of one top-model run: which diagram each block's instance uses,
// the path of each instance from the top model, and the top model's normal-mode callback over
// them. The engine constructs one manager per run and records every normal-mode model block.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_hier/NormalModeModelBlockMap.hpp"
#include "langblocks/mdlref_hier/ReferencedNormalModeModel.hpp"

#include <set>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;

namespace mdlref {

class VN_EXPORT NormalModeHierarchyManager {
public:
    NormalModeHierarchyManager(VNRootBD* top, bool skipVisibilitySetting) : mTop(top), mSkipSetting(skipVisibilitySetting) {}

    // Records the block under the name of the diagram its instance uses; with separate compiles
    // per instance, a diagram that copies another model records that model's name as a source.
    void recordModelBlock(VNBlock* block, const VNRootBD* diagram);
    bool isInNormalModeList(const VNRootBD* diagram) const;
    // The whole pass before a run: the visibility bindings (which may exchange the instances'
    // diagrams), the instance paths, then one new entry per referenced diagram appended to the list
    // in an order that puts every model before the model that references it, each with its block,
    // its parent entry and its zero-crossing flag. References that form a cycle raise
    // boost::not_a_dag before any binding or path is made.
    void applyVisibilitySettingAndCreateSortedNormalModeVector(ReferencedNormalModeModelList& list);
    // The block listed first under the name, or null.
    VNBlock* getBlockReferencingModel(const std::u16string& name) const;
    // Gives each recorded instance's diagram its block path from the top model. A diagnostic of the
    // diagram's record is thrown; references that form a cycle raise boost::not_a_dag.
    void recordPathsToTopModel();
    // Appends the full paths of the model blocks from the top model down to the block.
    void getPathFromTopModelToBlock(const VNBlock* block, std::vector<std::u16string>& path) const;
    void applyNormalModeCallbackToHierarchy();

    const NormalModeModelBlockMap& getModelBlockMap() const noexcept { return mBlocks; }
    const std::set<std::u16string>& getSourceModelNames() const noexcept { return mSourceModels; }
    bool getSkipVisibilitySetting() const noexcept { return mSkipSetting; }

private:
    void appendPath(const VNBlock* block, std::vector<std::u16string>& path, std::set<const VNRootBD*>& onWalk) const;

    NormalModeModelBlockMap mBlocks;
    VNRootBD* mTop;
    bool mSkipSetting;
    std::set<std::u16string> mSourceModels;
};

} // namespace mdlref
