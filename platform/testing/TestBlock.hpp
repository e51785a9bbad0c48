#pragma once
// A plain block for tests: any type code, any ports, and a few answers a test can set. For other
// behaviour derive from it and override the operations the test needs.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vntest {

class TestBlock : public VNBlock {
public:
    // The answers of the operations below (the base defaults until set).
    struct Answers {
        bool isVirtual = false;
        bool requireSimThruCG = false;
        bool isLoggingBlock = false;
        bool isInstrumentationBlock = false;
        bool isStateOwner = false;
        int interfaceElementType = INTERFACE_ELEMENT_NONE;
        bool canBePlacedWithinIRTSystem = true;
    };

    explicit TestBlock(InternalBlockTypeEnum type, VnBlockContext* context = nullptr) : VNBlock(type, context) {}
    // A test block given a subsystem graph by its diagram takes it along, also when it was only taken
    // out of its graph (vnGraph::removeBlock) before it went: the diagram keeps no graph of a block
    // that no longer exists.
    ~TestBlock() override
    {
        if (vnGraph* owned = getOwnedGraph(); owned != nullptr && owned != getGraph()) {
            vnGraph::destroy(owned);
        }
    }

    Answers answers;

    VNBlock* Clone() const override { return new TestBlock(*this); }
    bool isVirtual(VNBlkVirtualQueryType) const override { return answers.isVirtual; }
    bool getRequireSimThruCG() const override { return answers.requireSimThruCG; }
    bool isLoggingBlock() const override { return answers.isLoggingBlock; }
    bool isInstrumentationBlock() const override { return answers.isInstrumentationBlock; }
    bool getGrIsStateOwnerBlock() const override { return answers.isStateOwner; }
    int getBlockInterfaceElementType() const override { return answers.interfaceElementType; }
    bool getGrCanBePlacedWithinIRTSystem() const override { return answers.canBePlacedWithinIRTSystem; }

protected:
    TestBlock(const TestBlock&) = default;
};

} // namespace vntest
