#pragma once
// The domain-type object of a graph whose blocks model a physical domain: it takes over the editor's
// questions about a subsystem of that domain (cursor shapes, handles, line snap points, ports made at
// a point, hit tests). Plain graphs have none. The graph does not own it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <string>

class VNBlock;
class vnPort;

// The kind of port a line of a domain ends on: the domain's name and the port's type within it.
struct VN_EXPORT DomainPortType {
    std::string domain;
    int type = 0;
};

// Where a line snaps onto a block: the point and the port there (null: on the block's outline).
struct VN_EXPORT vnSnapPoint {
    krpoint point;
    vnPort* port = nullptr;
};

class VN_EXPORT vnGraphDomainType {
public:
    virtual ~vnGraphDomainType() = default;

    // The cursor shape over the block's handle.
    virtual int handleToCursorShape(const VNBlock* block, int handle) = 0;
    // Draws the block's selection handles.
    virtual void drawHandles(const VNBlock* block) = 0;
    // Whether the point lies on the block.
    virtual bool isPointOnBlock(const VNBlock* block, const krpoint& point) = 0;
    // The snap point of a line of the port type near the point; false when there is none.
    virtual bool locateSegmentSnapPoint(const VNBlock* block, const krpoint& point, const DomainPortType& type,
                                        vnSnapPoint& snap) = 0;
    // A new port of the type at the point of the block; null when none is made.
    virtual vnPort* createPortAtPoint(VNBlock* block, const krpoint& point, const DomainPortType& type) = 0;
};
