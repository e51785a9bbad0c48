#include "platform/blockdiagram/modelutil/BdCaseFeature.hpp"

int vnu::feature::bdcase::featureFlag()
{
    return VNFEAT_BlockDiagramNameCaseCheck->value();
}

VN_DEFINE_FEATURE(BlockDiagramNameCaseCheck, "Report library references that differ in letter case",
                  "modelutil/BdCaseFeature", "Vantric Engine [Libraries]", 1, 1, nullptr);
