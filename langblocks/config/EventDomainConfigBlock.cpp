#include "langblocks/config/EventDomainConfigBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

EventDomainConfigBlock::EventDomainConfigBlock(VnBlockContext* context) : VNBlock(EVENTDOMAINCONFIG_BLOCK, context) {}

EventDomainConfigBlock::EventDomainConfigBlock(const EventDomainConfigBlock* other) : VNBlock(*other) {}

EventDomainConfigBlock::~EventDomainConfigBlock() = default;

VNBlock* EventDomainConfigBlock::Clone() const
{
    return new EventDomainConfigBlock(this);
}

void EventDomainConfigBlock::addToGraph(vnGraph* graph)
{
    if (graph != nullptr) {
        graph->setEventCalendarBlock(this);
    }
}

void EventDomainConfigBlock::deleteFromGraph(vnGraph* graph)
{
    if (graph != nullptr && graph->getEventCalendarBlock() == this) {
        graph->setEventCalendarBlock(nullptr);
    }
}

VN_FILE_STATICS();
