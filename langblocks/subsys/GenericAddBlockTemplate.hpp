#pragma once
// The add template of the generic kinds: blocks of types 22 and 57 join the graph's block sets, the
// event-domain configuration block (42) is recorded, iterator blocks (49, 62, 148) fill the iterator
// slot, control-port blocks their slot, observer ports set the observer-port flag. Then the graph's
// owner gets the input ports its control ports call for, and is redrawn.

#include "buildinfo/vn_export.hpp"
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

class VN_EXPORT GenericAddBlockTemplate : public GraphAddBlockTemplate {
public:
    ~GenericAddBlockTemplate() override;
    // A failed insertion into a block set throws the out-of-memory diagnostic; scratch graphs keep
    // no block sets.
    void doSetupAccessToBlock() override;
    // For a control-port block: the owner's input ports become the graph's Inport blocks plus its
    // control-port count, with the graph's port counts, unless the diagram is being loaded and the
    // owner has that many already. The owner is redrawn; the graph's interface is brought up to date.
    void doUpdateGraphicalInterface() override;
};
