#pragma once
// The add template of event listener blocks: the block's manager is made and installed in the graph (nothing in
// a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddEventListenerTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddEventListenerTemplate() override;
    void doSetupAccessToBlock() override;
};
