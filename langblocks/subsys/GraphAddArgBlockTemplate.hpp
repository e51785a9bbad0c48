#pragma once
// The add template of the argument blocks (types 46 and 47): the graphical classes are told of the
// block, except in a scratch graph.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GraphAddArgBlockTemplate : public GraphAddBlockTemplate {
public:
    ~GraphAddArgBlockTemplate() override;
    void doSetupAccessToBlock() override;
};
