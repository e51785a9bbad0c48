#pragma once
// The remove template of event listener blocks: its manager leaves the graph (nothing in a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/GraphConfiguratorTemplates.hpp"

class VN_EXPORT GraphRemoveEventListenerTemplate : public GraphRemoveConfiguratorTemplate {
public:
    ~GraphRemoveEventListenerTemplate() override = default;
};
