#pragma once
// The remove template of reference clock blocks: the block's manager leaves the graph (nothing in a scratch
// graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveReferenceClockTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveReferenceClockTemplate() override;
    void doCleanupAccessToBlock() override;
};
