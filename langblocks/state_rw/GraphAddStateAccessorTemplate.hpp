#pragma once
// The add template of a state accessor: it registers with the state-access
// manager of its diagram.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddStateAccessorTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddStateAccessorTemplate() override;
    void doSetupAccessToBlock() override;
};
