#pragma once
// The add template of event listener blocks: its manager is made and installed in the graph (nothing in a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/GraphConfiguratorTemplates.hpp"

class VN_EXPORT GraphAddEventListenerTemplate : public GraphAddConfiguratorTemplate {
public:
    ~GraphAddEventListenerTemplate() override = default;
};
