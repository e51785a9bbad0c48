#pragma once
// The editing domain type of a subsystem graph: the base through which another product's modelling
// domain (a discrete-event one, say) takes over how the subsystem block that owns the graph behaves
// in the editor. It binds the domain type to its graph and that graph's owner block; the default
// hooks pass each request on to the owner block or its engine context. Derived classes (outside)
// override what they need and supply the pure operations; the order of the virtual operations is
// binding for them. The graph's owner creates, installs (vnGraph::setGraphDomainType) and deletes it.

#include "buildinfo/vn_export.hpp"

class SubsystemBlock;
class VNBlock;
class VnEvent;
class vnGraph;
struct BlockOpenRec_tag;
struct krpoint;

class VN_EXPORT VnGraphDomainType {
public:
    // Bound to the graph and, when the graph has an owner, to its owner block.
    explicit VnGraphDomainType(vnGraph* graph);
    // The same as the constructor from the graph: nothing is taken from the other domain type.
    VnGraphDomainType(const VnGraphDomainType& other, vnGraph* graph);
    VnGraphDomainType(const VnGraphDomainType&) = delete;
    VnGraphDomainType& operator=(const VnGraphDomainType&) = delete;

    // ---- virtual operations, in slot order (the forwarding ones need an owner block) ------------
    // The owner block's cursor shape over the handle.
    virtual int SSHandleToCursorShape(int handle) const;
    // Not handled: false.
    virtual bool SSHandleHandleClick(vnGraph* graph, const krpoint& point, VnEvent* event);
    // Draws the owner block's handles.
    virtual void SSDrawHandles() const;
    // Whether the point lies on the owner block.
    virtual bool SSIsPointOnBlock(const krpoint& point) const;
    // Has the engine reposition the owner block's ports; throws the engine's diagnostic when that
    // fails, else invalidates the owner block once.
    virtual void SSPositionPorts();
    // The engine context's invalidation of the owner block, and its result.
    virtual int SSInvalidate() const;
    virtual int unnamed07() const;
    virtual int unnamed08() const;
    virtual void pure09() = 0;
    virtual void pure10() = 0;
    virtual void pure11() = 0;
    virtual void pure12() = 0;
    virtual int unnamed13() const;
    virtual int unnamed14() const;
    virtual int unnamed15() const;
    virtual void pure16() = 0;
    virtual void pure17() = 0;
    virtual void pure18() = 0;
    virtual ~VnGraphDomainType();

    // Opens the owner subsystem's content graph with the open record's graph request (flags 0);
    // records opened kind 5 and that graph in the open record whatever the open answers, and
    // returns the open's result.
    int SSGraphOpen(BlockOpenRec_tag* record);

    // The domain type the subsystem's content graph holds; null without a content graph or a
    // domain type.
    static VnGraphDomainType* getSubsystemDomainType(const SubsystemBlock* subsystem);

    vnGraph* getGraph() const noexcept { return mGraph; }
    VNBlock* getOwnerBlock() const noexcept { return mOwnerBlock; }

protected:
    vnGraph* mGraph;
    VNBlock* mOwnerBlock;
};
