#pragma once
// The remove template of unit configuration blocks: the block's manager leaves the graph (nothing in a scratch
// graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveUnitConfiguratorTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveUnitConfiguratorTemplate() override;
    void doCleanupAccessToBlock() override;
};
