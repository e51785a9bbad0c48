#pragma once
// The add template of state control blocks: the block's manager is made and installed in the graph (nothing in
// a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddStateConfiguratorTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddStateConfiguratorTemplate() override;
    void doSetupAccessToBlock() override;
};
