/*
 * Turns each setter call into a text entry of the form name(value) and appends it to one log, so a
 * test can compare values and call order together. The answering methods read plain fields that a
 * test fills in beforehand. The two halves are independent: no setter changes what is answered
 * later.
 */
#pragma once
// A queue block for the message tests: a bare block that implements the queue interface, logs every
// setting it is given and answers the id, full-send permission and external mark it holds.

#include "langblocks/message/QueueIntrf.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/BareBlock.hpp"

#include <string>
#include <vector>

namespace lbtest {

class TestQueueBlock : public vntest::BareBlock, public vnmsg::ImplicitQueueIntrf {
public:
    TestQueueBlock() = default;
    // A clone is built from scratch: its log is empty and its answers are the defaults, whatever
    // this block holds.
    VNBlock* Clone() const override { return new TestQueueBlock(); }

    void setQueueType(vnmsg::QueueTypeEnum v) override { log.push_back("setQueueType(" + std::to_string(v) + ")"); }
    void setDropDiagnostic(vnmsg::DropDiagnosticEnum v) override
    {
        log.push_back("setDropDiagnostic(" + std::to_string(v) + ")");
    }
    void setDataSize(int v) override { log.push_back("setDataSize(" + std::to_string(v) + ")"); }
    void setDataType(int v) override { log.push_back("setDataType(" + std::to_string(v) + ")"); }
    void setDims(const VnDims* d) override
    {
        // Null dims are logged as -1 instead of being dereferenced, so such a call reads
        // setDims(-1).
        log.push_back("setDims(" + std::to_string(d == nullptr ? -1 : d->getCompositeWidth()) + ")");
    }
    void setComplexity(int v) override { log.push_back("setComplexity(" + std::to_string(v) + ")"); }
    void setPriorityOrder(vnmsg::QueuePriorityOrderEnum v) override
    {
        log.push_back("setPriorityOrder(" + std::to_string(v) + ")");
    }
    // The length is cut to a whole number before logging: 2.9 would appear as setQueueLength(2).
    void setQueueLength(double v) override { log.push_back("setQueueLength(" + std::to_string(static_cast<int>(v)) + ")"); }
    int getQueueId() const override { return queueId; }
    int allowsSendWhenFull() const override { return allowsFull ? 1 : 0; }
    bool isExternalQueue() const override { return external; }
    void setOverwriteOption(const std::string& option) override { log.push_back("setOverwriteOption(" + option + ")"); }

    std::vector<std::string> log;
    int queueId = -1;
    bool allowsFull = false;
    bool external = false;
};

} // namespace lbtest
