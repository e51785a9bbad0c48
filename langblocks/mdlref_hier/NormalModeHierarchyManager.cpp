#include "langblocks/mdlref_hier/NormalModeModelBlockMap.hpp"

VN_DEFINE_FEATURE(ReuseCompileForMultiInstanceModelRef,
                  "Enables the reuse of VNCompBD for multi instance model reference ",
                  "mdlref_hier/NormalModeHierarchyManager", "Vantric Engine [ModelRef]", 0, 0, nullptr);
