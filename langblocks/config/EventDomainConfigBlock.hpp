#pragma once
// The event-calendar configuration block ("Event-Calendar Properties", type 42): it sets up the
// event calendar of the discrete-event subsystem that holds it (the handling of an arriving entity
// when storage is full, the order of simultaneous events and their maximum counts). Its four dialog
// parameters serve the outside discrete-event engine; the block itself has no ports, does nothing
// while simulating and never reads them. A graph holds at most one and records it in its
// event-calendar slot.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"

struct Color_tag;
struct krrect;
struct WinRec_tag;

class VN_EXPORT EventDomainConfigBlock : public VNBlock {
public:
    explicit EventDomainConfigBlock(VnBlockContext* context);
    explicit EventDomainConfigBlock(const EventDomainConfigBlock* other);
    ~EventDomainConfigBlock() override;

    // The default block, owned by the caller: named, portless, its dialog set up with the defaults.
    static EventDomainConfigBlock* CreateDefaultBlock(VnBlockContext* context);

    VNExecBlock* CreateExecutionBlock() override;
    VNBlock* Clone() const override;
    // The notched arrow icon with "EC" in its middle.
    void Draw(WinRec_tag* window, const krrect* rect) override;
    void DoPostPropagationTasks() override;
    // The parameters are neither checked nor cached: the outside engine reads them.
    void CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode) override;
    // N-D compliant, direct feedthrough, the inherited rate.
    void InitOrCheckPreCompileData() override;
    const VnBlockCapabilities* getCapabilities() const override;
    // Refuses the top level of a model, a graph with a trigger port block and a graph that already
    // holds an event-calendar block, in this order.
    void checkCanAddToGraph(bool topLevel, const vnGraph* graph) override;

    // Records the block in the graph's event-calendar slot.
    void addToGraph(vnGraph* graph);
    // Clears the graph's slot when it is this block.
    void deleteFromGraph(vnGraph* graph);
    // Paints the icon polygon for the orientation (0 right, 1 down, 2 left, 3 up) in the fill colour,
    // then selects the restore colour. Another orientation repaints the points left from before.
    void paintAndFramePoly(WinRec_tag* window, const krrect* rect, int orientation, const Color_tag* fill,
                           const Color_tag* restore) const;
};

// The block's run-time object: it does nothing.
class VN_EXPORT EventDomainConfigExecBlock : public VNExecBlock {
public:
    // Bound to no block, as the engine expects of it.
    EventDomainConfigExecBlock();
    ~EventDomainConfigExecBlock() override;
    void Output(int tid) override;
};
