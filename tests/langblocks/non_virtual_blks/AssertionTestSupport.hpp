#pragma once
// A diagram with Assertion blocks for the tests of the block, its run time and its code: the
// recording engine contexts, the language-block host, and the diagram settings the block reads.

#include "langblocks/non_virtual_blks/AssertionBlk.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/BaseMsgID.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace asserttest {

using Prm = AssertionBlkPrmDescs;

// The key of the diagnostic the call raises (empty when it raises none).
template <class F>
std::string raisedKey(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.get_message_id().getKey();
    }
    return {};
}

class AssertionTest : public ::testing::Test {
protected:
    AssertionTest()
    {
        sgv::Repository::instance().clear();
        vnsv::clearRecordedWarnings();
    }
    ~AssertionTest() override { sgv::Repository::instance().clear(); }

    AssertionBlock& assertion(const char16_t* name = u"Assert", vnGraph* graph = nullptr)
    {
        return dynamic_cast<AssertionBlock&>(b.add(ASSERTION_BLOCK, name, 1, 0, graph));
    }
    void setAssertMode(int mode) { BDConfigSetInfo::getDebugComponent(b.diagram()).assertMode = mode; }
    void setTarget(const std::string& file) { BDConfigSetInfo::getCodeGenComponent(b.diagram()).systemTargetFile = file; }
    // A subsystem of the root graph with the mask type (empty: unmasked).
    vntest::DiagramBuilder::Subsystem maskedSubsystem(const std::u16string& name, const std::u16string& maskType,
                                                       vnGraph* parent = nullptr)
    {
        auto ss = b.subsystem(name, 0, 0, parent);
        if (!maskType.empty()) {
            auto mask = std::make_unique<VNMaskInterface>();
            mask->setMaskType(maskType);
            ss.block->setGrMask(std::move(mask));
        }
        return ss;
    }
    // An atomic subsystem with a For Each block in its iterator slot.
    vntest::DiagramBuilder::Subsystem forEach(const std::u16string& name)
    {
        auto ss = b.subsystem(name, 0, 0);
        ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph);
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, ss.graph->getBlocks().back());
        return ss;
    }

    vntest::ScopedEngineContexts ctx; // made first, gone last
    lbtest::LangBlocksHost host{u"m"};
    vntest::DiagramBuilder& b = host.builder();
};

} // namespace asserttest
