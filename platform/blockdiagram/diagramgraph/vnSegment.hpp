#pragma once
// A line segment of a graph: it connects one output port (its source) with one input port (its
// destination). A branching line is one segment per destination, all with the same source.

#include "buildinfo/vn_export.hpp"

class vnPort;

class VN_EXPORT vnSegment {
public:
    vnSegment() = default;
    ~vnSegment();
    vnSegment(const vnSegment&) = delete;
    vnSegment& operator=(const vnSegment&) = delete;

    vnPort* getSourcePort() const noexcept { return mSource; }
    vnPort* getDestPort() const noexcept { return mDest; }

private:
    friend void SegmentSetSourcePort(vnSegment* segment, vnPort* port);
    friend void SegmentSetDestPort(vnSegment* segment, vnPort* port, bool flag);
    vnPort* mSource = nullptr;
    vnPort* mDest = nullptr;
};

// Attaches the segment's source (an output port) or destination (an input port); null detaches.
// The port's connected state follows. The flag is not used.
void SegmentSetSourcePort(vnSegment* segment, vnPort* port);
void SegmentSetDestPort(vnSegment* segment, vnPort* port, bool flag);
