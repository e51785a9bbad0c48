/*
 * Scripts two engine calls in the fixture's constructor, so that a derived test builds a diagram,
 * runs the code and reads back what the engine was asked. The scripted answers and the helper
 * methods work on one shared diagram, and destinations are read from its segments at the moment of
 * the call, so lines drawn after construction count. The answers fill walks, choicesAfter and
 * inserted; generateOnInsertion goes the other way, a switch the test sets before the insertion
 * call.
 */
#pragma once
// A fixture for diagrams driven by root function calls: real Inport, subsystem, asynchronous task
// and inline variant blocks made with the diagram builder, and the engine's parts scripted from the
// built diagram (the walk over the destinations of a block's outputs follows its lines; inserting
// the blocks of a root function-call inport can record a generator block for it).

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fctest {

class RootFcnCallTest : public lbtest::LangBlocksTest {
protected:
    using Subsystem = vntest::DiagramBuilder::Subsystem;

    RootFcnCallTest()
    {
        // variant() casts the block it gets to InlineVariantBlock by reference, which throws
        // std::bad_cast for another class, so the factories have to yield the concrete variant
        // classes.
        b.factories().set(VARIANTSOURCE_BLOCK, [](const vntest::BlockRequest& r) {
            return std::unique_ptr<VNBlock>(VariantSrcBlock::CreateDefaultBlock(r.context));
        });
        b.factories().set(VARIANTSINK_BLOCK, [](const vntest::BlockRequest& r) {
            return std::unique_ptr<VNBlock>(VariantSinkBlock::CreateDefaultBlock(r.context));
        });
        auto& engine = contexts.engine.rec;
        // The answer holds no cursor: the caller passes back the block it got last, or null to
        // start. For lines to A, B and C, null gives A, A gives B, and C gives null, which ends
        // the walk.
        engine.answerWith("getNextDstThroughVirtualConnections", [this](const vntest::RecordedCall& c) {
            ++walks;
            const auto* source = c.arg<const VNBlock*>(0);
            const auto* previous = c.arg<const VNBlock*>(1);
            // Keyed by source, so a later step from the same block overwrites the value of the
            // earlier one.
            choicesAfter[source] = c.arg<int>(2);
            const std::vector<VNBlock*> dsts = destinationsOf(source);
            if (previous == nullptr) {
                // The casts of nullptr give every return the type VNBlock*; without them the
                // lambda's return type could not be deduced.
                return dsts.empty() ? static_cast<VNBlock*>(nullptr) : dsts.front();
            }
            // Written as i + 1 < size because size() - 1 would wrap round on an empty list. The
            // last block has no successor and falls through to null, as does a previous block that
            // is not a destination.
            for (std::size_t i = 0; i + 1 < dsts.size(); ++i) {
                if (dsts[i] == previous) {
                    return dsts[i + 1];
                }
            }
            return static_cast<VNBlock*>(nullptr);
        });
        engine.answerWith("insertBlocksForFcnCallRootInport", [this](const vntest::RecordedCall& c) {
            auto* inport = c.arg<VNBlock*>(0);
            // Noted whether or not a generator is made, so a test can check the request alone.
            inserted.emplace_back(inport, c.arg<int>(2));
            if (generateOnInsertion) {
                recordGeneratorFor(*inport);
            }
            return vntest::none;
        });
    }

    // The blocks the lines from the block's outputs reach, in the order of the lines.
    static std::vector<VNBlock*> destinationsOf(const VNBlock* source)
    {
        std::vector<VNBlock*> found;
        const vnGraph* graph = source == nullptr ? nullptr : source->getGraph();
        // A null source or a block outside a graph has no destinations, so the walk ends at its
        // first step.
        if (graph == nullptr) {
            return found;
        }
        for (const auto& segment : graph->getSegments()) {
            const vnPort* from = segment->getSourcePort();
            const vnPort* to = segment->getDestPort();
            // A line with a loose end has a null port; testing both ports first keeps getOwner()
            // from being called on null.
            if (from != nullptr && to != nullptr && from->getOwner() == source) {
                found.push_back(to->getOwner());
            }
        }
        return found;
    }

    SubsystemBlock& subsystemOf(const Subsystem& ss) { return dynamic_cast<SubsystemBlock&>(*ss.block); }
    void addTrigger(const Subsystem& ss, bool callable)
    {
        auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, callable);
    }
    // Has no ports, so data cannot reach it by lines; the function name in its argument specs is
    // the block's own name.
    Subsystem callable(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem ss = b.subsystem(name, 0, 0, parent);
        addTrigger(ss, true);
        subsystemOf(ss).getFcnCallArgSpecs().fFunctionName = ConvertUStringToStdString(name, true);
        return ss;
    }
    // Differs from callable() in having one input and one output and in leaving
    // IS_VANTRIC_FUNCTION false.
    Subsystem fcnCallSubsystem(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem ss = b.subsystem(name, 1, 1, parent);
        addTrigger(ss, false);
        return ss;
    }
    VNBlock& rootFcnCallInport(const std::u16string& name, int number)
    {
        VNBlock& in = plainInport(name, number);
        in.setGrBooleanParamValue(InportBlockPrmDescs::OUTPUT_FUNCTION_CALL, true);
        return in;
    }
    VNBlock& plainInport(const std::u16string& name, int number)
    {
        auto& in = dynamic_cast<NumberedPortBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
        in.setPortNumber(number);
        return in;
    }
    VNBlock& plainOutport(const std::u16string& name, int number)
    {
        auto& out = dynamic_cast<NumberedPortBlock&>(b.add(OUTPORT_BLOCK, name, 1, 0, &b.root()));
        out.setPortNumber(number);
        return out;
    }
    AsyncTaskSpecBlock& taskSpec(const std::u16string& name)
    {
        return dynamic_cast<AsyncTaskSpecBlock&>(b.add(ASYNCTASKSPEC_BLOCK, name, 1, 1));
    }
    InlineVariantBlock& variant(int type, const std::u16string& name, int numOutputs)
    {
        return dynamic_cast<InlineVariantBlock&>(b.add(static_cast<InternalBlockTypeEnum>(type), name, 1, numOutputs));
    }
    // As the engine does when it inserts the generator of a root function-call inport.
    void recordGeneratorFor(VNBlock& inport)
    {
        VNBlock& generator = b.block(static_cast<InternalBlockTypeEnum>(113),
                                     u"Gen_" + inport.getVantricObjectName(), 0, 1);
        generator.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
        GetRootIOFcnCallInfo(&b.diagram()).setRootInportFcnCallGenBlock(&inport, &generator);
    }
    // The diagram compiled for generating its code as a top model.
    void compileForCode()
    {
        // The compiled form has to be set first, because the next line dereferences getCompBD().
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        b.diagram().getCompBD()->setModeField(1);
    }

    vntest::ScopedEngineContexts contexts;
    int walks = 0;
    std::map<const VNBlock*, int> choicesAfter;
    // Pairs of the inport and the third argument of the insertion call, in call order.
    std::vector<std::pair<const VNBlock*, int>> inserted;
    bool generateOnInsertion = false;
};

} // namespace fctest
