#pragma once
// The remove template of a state accessor: it leaves the state-access
// manager of its diagram.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveStateAccessorTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveStateAccessorTemplate() override;
    void doCleanupAccessToBlock() override;
};
