#pragma once
// The add template of reference clock blocks: the block's manager is made and installed in the graph (nothing in
// a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddReferenceClockTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddReferenceClockTemplate() override;
    void doSetupAccessToBlock() override;
};
