#pragma once
// The add template of unit configuration blocks: the block's manager is made and installed in the graph (nothing in
// a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddUnitConfiguratorTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddUnitConfiguratorTemplate() override;
    void doSetupAccessToBlock() override;
};
