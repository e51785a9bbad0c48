#pragma once
// Block-path objects for normal-mode instances, and the top model's normal-mode callback run once
// for every instance of the hierarchy, the instances below a model block before the block's own.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_hier/NormalModeModelBlockMap.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VNBlock;
class VNRootBD;

namespace mdlref {

class VN_EXPORT NormalModeCallbackManager {
public:
    using ChildrenMap = std::map<std::u16string, std::shared_ptr<std::vector<VNBlock*>>>;

    // A new "Vantric.BlockPath" object (persistent; the caller owns it) of the full paths, in order.
    // A cell array that cannot be made throws a bad-allocation error.
    static dxArray* createBlockPath(const std::vector<std::u16string>& fullPaths);
    // Runs the top model's callback for every instance reached from the top model; nothing without
    // a callback or without normal-mode blocks. A callback's error is thrown once the callbacks of
    // the instances below it have run. References that form a cycle raise boost::not_a_dag.
    static void applyCallbackToHierarchy(VNRootBD* top, const NormalModeModelBlockMap& blocks);
    static void applyCallbackRecursively(const std::vector<VNBlock*>& blocks, const ChildrenMap& children,
                                         std::vector<std::u16string>& path, const std::shared_ptr<const dxArray>& callback);
    static void applyCallbackToOneModel(const std::vector<std::u16string>& path, const std::u16string& name,
                                        const std::shared_ptr<const dxArray>& callback);
};

} // namespace mdlref
