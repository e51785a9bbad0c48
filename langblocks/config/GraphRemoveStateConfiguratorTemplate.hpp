#pragma once
// The remove template of state control blocks: the block's manager leaves the graph (nothing in a scratch
// graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveStateConfiguratorTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveStateConfiguratorTemplate() override;
    void doCleanupAccessToBlock() override;
};
