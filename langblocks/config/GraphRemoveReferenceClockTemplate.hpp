#pragma once
// The remove template of reference clock blocks: its manager leaves the graph (nothing in a scratch graph).

#include "buildinfo/vn_export.hpp"
#include "langblocks/config/GraphConfiguratorTemplates.hpp"

class VN_EXPORT GraphRemoveReferenceClockTemplate : public GraphRemoveConfiguratorTemplate {
public:
    ~GraphRemoveReferenceClockTemplate() override = default;
};
