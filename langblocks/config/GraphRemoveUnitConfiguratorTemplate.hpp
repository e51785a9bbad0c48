#pragma once
// The remove template of unit configurator blocks: its manager leaves the graph (nothing in a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/GraphConfiguratorTemplates.hpp"

class VN_EXPORT GraphRemoveUnitConfiguratorTemplate : public GraphRemoveConfiguratorTemplate {
public:
    ~GraphRemoveUnitConfiguratorTemplate() override = default;
};
