#pragma once
// The remove template of the generic kinds: it undoes what the generic add template did, and takes
// a control port's input port off the graph's owner.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

class VN_EXPORT GenericRemoveBlockTemplate : public GraphRemoveBlockTemplate {
public:
    ~GenericRemoveBlockTemplate() override;
    void doCleanupAccessToBlock() override;
    // For a control-port block: the owner's input port of the block's kind goes. The owner is
    // redrawn; the graph's interface is brought up to date.
    void doUpdateGraphicalInterface() override;
};
