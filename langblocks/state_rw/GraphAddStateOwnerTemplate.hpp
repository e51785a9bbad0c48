#pragma once
// The add template of a state owner: it registers with the state-access manager
// of its diagram, which gives it back the accessors that lost it.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddStateOwnerTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddStateOwnerTemplate() override;
    void doSetupAccessToBlock() override;
};
