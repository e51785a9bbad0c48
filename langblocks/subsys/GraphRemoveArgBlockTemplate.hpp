#pragma once
// The remove template of the argument blocks (types 46 and 47): the graphical classes are told of
// the block, except in a scratch graph.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GraphRemoveArgBlockTemplate : public GraphRemoveBlockTemplate {
public:
    ~GraphRemoveArgBlockTemplate() override;
    void doCleanupAccessToBlock() override;
};
