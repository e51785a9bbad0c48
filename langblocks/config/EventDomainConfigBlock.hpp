#pragma once
// The event-domain configuration block (type 42): it sets up the event calendar of the graph that
// holds it, which records it as its event-calendar configuration block.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class VN_EXPORT EventDomainConfigBlock : public VNBlock {
public:
    explicit EventDomainConfigBlock(VnBlockContext* context);
    explicit EventDomainConfigBlock(const EventDomainConfigBlock* other);
    ~EventDomainConfigBlock() override;

    VNBlock* Clone() const override;

    // Records the block as the graph's event-calendar configuration block.
    void addToGraph(vnGraph* graph);
    // Clears the graph's record when it is this block.
    void deleteFromGraph(vnGraph* graph);
};
