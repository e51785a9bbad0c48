// A port-grouped block and a callable-function subsystem in one built diagram: compiling sets the
// groups up, the engine's initial-value sources go to a group, and the function's trigger-port
// prototype becomes its compiled argument record.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/IvSrcMgr.hpp"
#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "tests/langblocks/fcncall/PortGroupedTestBlock.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using fctest::PortGroupedTestBlock;
using Lists = std::vector<std::vector<int>>;

class PortGroupsEndToEndTest : public lbtest::LangBlocksTest {};

TEST_F(PortGroupsEndToEndTest, GroupsSourcesAndAFunctionsPrototype)
{
    // The model block stand-in: 3 inputs, 2 outputs, one group driven by input 0 that runs input 2
    // (latched) and output 1.
    auto& m = b.adopt(std::make_unique<PortGroupedTestBlock>(&b.blockContext()), u"Model");
    m.setGrNumInputPorts(3);
    m.setGrNumOutputPorts(2);
    m.filler = [](PortGroupedTestBlock& block) {
        block.mFcnCallPortGroups.emplace_back(0);
        PortGroupedBlock::FcnCallPortGroup& g = block.mFcnCallPortGroups.back();
        g.mDataInputPorts = {2};
        g.mLatchedDataInputPorts = {2};
        g.mDataOutputPorts = {1};
        block.mNumFcnCallPortGroups = 1;
        block.mDataPortGroup.mDataInputPorts = {1};
        block.mDataPortGroup.mDataOutputPorts = {0};
    };
    vntest::TestBlock& call = b.block(CONSTANT_BLOCK, u"Call", 0, 1);
    vntest::TestBlock& u1 = b.block(CONSTANT_BLOCK, u"U1", 0, 1);
    vntest::TestBlock& u2 = b.block(CONSTANT_BLOCK, u"U2", 0, 1);
    vntest::TestBlock& y1 = b.block(TOWORKSPACE_BLOCK, u"Y1", 1, 0);
    vntest::TestBlock& y2 = b.block(TOWORKSPACE_BLOCK, u"Y2", 1, 0);
    b.connect(call, 0, m, 0);
    b.connect(u1, 0, m, 1);
    b.connect(u2, 0, m, 2);
    b.connect(m, 0, y1, 0);
    b.connect(m, 1, y2, 0);

    // The model block sets its groups up with its compile target, once its connections are known.
    int setUps = 0;
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
        if (step == vntest::DiagramBuilder::CompileStep::Connections) {
            m.mUnreadBool = false;
            m.setUpPortGroupInfo();
            ++setUps;
        }
    });

    // A callable function: y = f(u).
    b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::make_unique<TriggerPortBlock>(r.context);
    });
    const vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"F", 1, 1);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    trigger.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    ssContext.rec.answer<std::string>("getFunctionPrototype", "y = f(u)");

    b.compile();
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(m.resets, 1);
    EXPECT_EQ(m.mInputPortGroupIdx, (Lists{{0}, {-1}, {0}}));
    EXPECT_EQ(m.mOutputPortGroupIdx, (Lists{{-1}, {0}}));
    EXPECT_EQ(m.mInputPortLatched, (std::vector<bool>{false, false, true}));
    std::string annotation;
    PortGroupedBlock::WriteFcnCallInfoStr(m.mInputPortGroupIdx[2], annotation);
    EXPECT_EQ(annotation, "F0");

    // The engine attaches sources by group index.
    IvInitiatorSrc initiator{&call, 0, nullptr};
    IvDfSrc dataFlow{&u2, 0, nullptr};
    AddIvInitiatorSrc(&m, 0, &initiator);
    AddIvDfSrc(&m, 0, &dataFlow);
    AddNonGraphicalSrc(&m, 0, new ContextualNonGraphicalSrc(&m, 1, &u2, 0, 0));
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 0), &initiator);
    EXPECT_EQ(GetIvDfSrcs(&m, 0), &dataFlow);
    ASSERT_NE(GetNonGraphicalSrcs(&m, 0), nullptr);
    EXPECT_EQ(GetNonGraphicalSrcs(&m, 0)->source, &u2);

    // The function's prototype through its trigger port, parsed for the subsystem itself.
    auto& port = dynamic_cast<TriggerPortBlock&>(trigger);
    const std::string prototype = ConvertUStringToStdString(port.getFunctionPrototypeString(), true);
    ASSERT_EQ(prototype, "y = f(u)");
    SubsystemBlock& function = sstest::subsystemOf(ss);
    ASSERT_TRUE(function.GetIsVantricFunctionBlock());
    std::unique_ptr<vnsvDiagnosticImpl> failure(
        VnFcnCallUtil::TokenizeVantricFunctionPrototype(&prototype, &function.getFcnCallArgSpecs(), &function));
    ASSERT_EQ(failure, nullptr);
    VnFcnCallCompArgs args;
    function.createFcnCallCompArgsForRegistration(args, true);
    EXPECT_EQ(args.fArgPositions, (std::map<std::string, int>{{"u", 0}, {"y", 1}}));
    EXPECT_EQ(args.fDefaultArgNames, (std::map<std::string, int>{{"I0", 0}, {"O0", 1}}));
    EXPECT_EQ(args.fReturnArgIdx, -1);
    EXPECT_EQ(VnFcnCallUtil::CreatePrototypeFromSpecs(function.getFcnCallArgSpecs().fFunctionName,
                                                      &function.getFcnCallArgSpecs()),
              prototype);

    // Releasing the compile target's data takes the group and its manager.
    m.cleanUpPortGroupInfo();
    EXPECT_EQ(GetIvInitiatorSrcs(&m, 0), nullptr);
}

} // namespace
