#pragma once
// The remove template of event listener blocks: the block's manager leaves the graph (nothing in a scratch
// graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveEventListenerTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveEventListenerTemplate() override;
    void doCleanupAccessToBlock() override;
};
