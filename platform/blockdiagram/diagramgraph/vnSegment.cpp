#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

vnSegment::~vnSegment()
{
    SegmentSetSourcePort(this, nullptr);
    SegmentSetDestPort(this, nullptr, false);
}

void SegmentSetSourcePort(vnSegment* segment, vnPort* port)
{
    if (segment == nullptr) {
        return;
    }
    if (segment->mSource != nullptr) {
        --segment->mSource->mNumSegments;
    }
    segment->mSource = port;
    if (port != nullptr) {
        ++port->mNumSegments;
    }
}

void SegmentSetDestPort(vnSegment* segment, vnPort* port, bool /*flag*/)
{
    if (segment == nullptr) {
        return;
    }
    if (segment->mDest != nullptr) {
        --segment->mDest->mNumSegments;
    }
    segment->mDest = port;
    if (port != nullptr) {
        ++port->mNumSegments;
    }
}
