#pragma once
// The remove template of a state owner: its accessors wait for it in the unowned
// entry of its diagram's state-access manager.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveStateOwnerTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveStateOwnerTemplate() override;
    void doCleanupAccessToBlock() override;
};
