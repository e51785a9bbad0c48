#include "platform/testing/RecordingGraphDomainType.hpp"

#include <string>

namespace vntest {

namespace {

// A point as the log shows it: "(h, v)".
std::string describePoint(const krpoint& point)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely on a literal + string here.
    std::string text("(");
    text += std::to_string(point.h);
    text += ", ";
    text += std::to_string(point.v);
    text += ")";
    return text;
}

} // namespace

int RecordingGraphDomainType::handleToCursorShape(const VNBlock* block, int handle)
{
    return rec.call<int>("handleToCursorShape", 0, block, handle);
}

void RecordingGraphDomainType::drawHandles(const VNBlock* block)
{
    rec.call<void>("drawHandles", none, block);
}

bool RecordingGraphDomainType::isPointOnBlock(const VNBlock* block, const krpoint& point)
{
    return rec.call<bool>("isPointOnBlock", false, block, describePoint(point));
}

bool RecordingGraphDomainType::locateSegmentSnapPoint(const VNBlock* block, const krpoint& point,
                                                      const DomainPortType& type, vnSnapPoint& snap)
{
    return rec.call<bool>("locateSegmentSnapPoint", false, block, describePoint(point), type.domain, &snap);
}

vnPort* RecordingGraphDomainType::createPortAtPoint(VNBlock* block, const krpoint& point, const DomainPortType& type)
{
    return rec.call<vnPort*>("createPortAtPoint", nullptr, block, describePoint(point), type.domain);
}

} // namespace vntest
