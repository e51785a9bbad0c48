// Calls that reach into a subsystem from outside it, and what code generation cannot make of a
// diagram's callable functions.

#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/fcncall/RootFcnCallTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives two checks of VnFcnCallUtil on small diagrams built in memory: whether a call crosses
// into a subsystem from outside, and what the check after propagation reports for a model built
// for code. The boundary fixture hands one diagnostic pointer to each check, so a test can call it
// repeatedly and see what was added. The code generation fixture builds on it: serve() compiles
// and fills the root port groups, then check() runs over the diagram. Blocks are therefore added
// before serve(), and engine answers are replaced through the recorder in contexts before the
// check that should meet them.
class CallableFunctionScope : public fctest::RootFcnCallTest {
protected:
    Subsystem atomic(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem ss = b.subsystem(name, 0, 0, parent);
        ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        return ss;
    }
    VNBlock& caller(vnGraph* graph = nullptr)
    {
        return b.add(FUNCTIONCALLER_BLOCK, u"Caller", 0, 0, graph == nullptr ? &b.root() : graph);
    }
    // Passes the fixture's own pointer, which the check fills in when it reports something.
    // Repeated calls in one test therefore add to the same diagnostic instead of starting a new
    // one.
    bool crosses(const VNBlock& from, const VNBlock& function, bool report = true)
    {
        return VnFcnCallUtil::IsCallCrossingSubsystemBoundary(&from, &function, collected, report);
    }
    // Runs with null as well, since several tests end without anything having been collected.
    ~CallableFunctionScope() override { vnsvDiscardDiagnostic(collected); }

    // Owned by the fixture. It stays null until a crossing is reported, so tests compare it with
    // null to prove silence.
    vnsvDiagnosticImpl* collected = nullptr;
};

TEST_F(CallableFunctionScope, ACallerInTheFunctionsOwnSubsystemCrossesNothing)
{
    Subsystem a = atomic(u"A");
    Subsystem f = callable(u"f", a.graph);
    EXPECT_FALSE(crosses(caller(a.graph), *f.block));
    EXPECT_EQ(collected, nullptr);
}

TEST_F(CallableFunctionScope, ARootCallerIntoAnAtomicSubsystemIsCollectedOnce)
{
    Subsystem a = atomic(u"A");
    Subsystem f = callable(u"f", a.graph);
    VNBlock& c = caller();
    EXPECT_TRUE(crosses(c, *f.block));
    ASSERT_NE(collected, nullptr);
    ASSERT_EQ(collected->items.size(), 1u);
    EXPECT_EQ(collected->items[0].identifier(), "Vantric:FcnCall:VantricFunctionInAtomicSSInvalidAccess");
    // The text has to name the path of the atomic subsystem, so the user can see which boundary
    // was crossed.
    EXPECT_NE(ConvertUStringToStdString(collected->items[0].text(), true).find("model/A"), std::string::npos);

    // Without report only the answer; an atomic subsystem the engine opens is no crossing.
    EXPECT_TRUE(crosses(c, *f.block, false));
    // From here on the engine answers true for whatever subsystem it is asked about. Nothing in
    // the diagram changes, so the different result below comes from this answer alone.
    contexts.engine.rec.answerWith("isSubsystemOpenToOutsideCallers", [](const vntest::RecordedCall&) { return true; });
    EXPECT_FALSE(crosses(c, *f.block));
    // Still the one item of the first call: neither the call without report nor the one into the
    // opened subsystem added to it.
    EXPECT_EQ(collected->items.size(), 1u);
}

TEST_F(CallableFunctionScope, AReachIntoAVirtualSubsystemIsNoCrossing)
{
    Subsystem v = b.subsystem(u"V", 0, 0);
    Subsystem f = callable(u"f", v.graph);
    VNBlock& c = caller();
    // The same pair of blocks gets two answers. With report the virtual subsystem is let through
    // and nothing is collected; without it the bare crossing is answered, so the two results are
    // not interchangeable.
    EXPECT_FALSE(crosses(c, *f.block));
    EXPECT_TRUE(crosses(c, *f.block, false)) << "it does cross; only the report lets it pass";
    EXPECT_EQ(collected, nullptr);
}

TEST_F(CallableFunctionScope, ACallerInASiblingBranchIsNotSeenAsCrossing)
{
    // f lies in A inside P; the caller sits in Q beside P at the root. The walk up from Q meets
    // neither A nor P before the root and answers false, as the rule is written.
    Subsystem p = b.subsystem(u"P", 0, 0);
    Subsystem a = atomic(u"A", p.graph);
    Subsystem f = callable(u"f", a.graph);
    Subsystem q = b.subsystem(u"Q", 0, 0);
    EXPECT_FALSE(crosses(caller(q.graph), *f.block));
    EXPECT_EQ(collected, nullptr);
    // From inside P the same call does cross.
    EXPECT_TRUE(crosses(caller(p.graph), *f.block));
}

// ---- code-generation checks -----------------------------------------------------------------

class CodeGenChecks : public CallableFunctionScope {
protected:
    // A referenced model built for code whose root groups serve the named functions with data ports.
    void serve(const std::vector<std::string>& names)
    {
        compileForCode();
        b.diagram().setModelRefTargetType(2);
        // Held by reference, so the flag and the groups set below land in the diagram's own info,
        // which check() then examines.
        VnFcnCallMgr::RootIOFcnCallInfo& info = GetRootIOFcnCallInfo(&b.diagram());
        info.setExportFcnDiagramFlag(true);
        int port = 0;
        for (const std::string& name : names) {
            // The group takes the old value of port and the data port below takes the raised one:
            // the first name gets group 0 with data port 1, the second gets group 1 with data port
            // 2.
            PortGroupedBlock::FcnCallPortGroup group(port++);
            group.mIsServerFcnCall = true;
            group.mServerFcnName.fFunctionName = name;
            group.mDataInputPorts.push_back(port);
            info.mRootFcnCallPortGroups.push_back(std::move(group));
        }
    }
    std::unique_ptr<vnsvDiagnosticImpl> check()
    {
        // The check returns a raw pointer that the caller must free, so it is wrapped at once.
        // Null means there was nothing to report.
        return std::unique_ptr<vnsvDiagnosticImpl>(VnFcnCallUtil::PostPropCheckVantricFunctions(&b.diagram()));
    }
};

TEST_F(CodeGenChecks, EachServingRootGroupIsReportedOnItsFunction)
{
    // f lies one level down in V while g sits at the root, so the handles compared below also show
    // that a nested function is found by its name.
    Subsystem v = b.subsystem(u"V", 0, 0);
    Subsystem f = callable(u"f", v.graph);
    Subsystem g = callable(u"g");
    callable(u"h");
    serve({"f", "g", "h"});
    // A group without data ports, or one that serves no function, is left alone.
    PortGroupedBlock::FcnCallPortGroup plain(7);
    plain.mDataInputPorts.push_back(1);
    GetRootIOFcnCallInfo(&b.diagram()).mRootFcnCallPortGroups.push_back(std::move(plain));
    PortGroupedBlock::FcnCallPortGroup noData(8);
    noData.mIsServerFcnCall = true;
    noData.mServerFcnName.fFunctionName = "g";
    GetRootIOFcnCallInfo(&b.diagram()).mRootFcnCallPortGroups.push_back(std::move(noData));

    auto d = check();
    ASSERT_NE(d, nullptr);
    // Five groups are present by now: three from serve() and the two added by hand. Only the three
    // from serve() are reported.
    ASSERT_EQ(d->items.size(), 3u);
    for (const auto& item : d->items) {
        EXPECT_EQ(item.identifier(), "Vantric:FcnCall:VantricFunctionInvalidRootIOForCoder");
    }
    // Items keep the order of the groups, so the first belongs to f and the second to g.
    EXPECT_EQ(d->items[0].handles, std::vector<double>{f.block->getHandle()});
    EXPECT_EQ(d->items[1].handles, std::vector<double>{g.block->getHandle()});
}

TEST_F(CodeGenChecks, NineServingGroupsStopAfterEight)
{
    std::vector<std::string> names;
    // Gives the nine names f0 to f8, one more than the limit. No blocks are made for them, because
    // a function that is not found is reported too and counts towards the eight.
    for (char digit = '0'; digit <= '8'; ++digit) {
        names.push_back(std::string{'f', digit});
    }
    serve(names);
    auto d = check();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.size(), 8u);
}

TEST_F(CodeGenChecks, AFunctionThatIsNotFoundIsStillReportedUntied)
{
    serve({"missing"});
    auto d = check();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->items.size(), 1u);
    // Without a block there is no handle to attach, so the name in the text is the only pointer to
    // the function.
    EXPECT_TRUE(d->items[0].handles.empty());
    EXPECT_NE(ConvertUStringToStdString(d->items[0].text(), true).find("missing"), std::string::npos);
}

TEST_F(CodeGenChecks, NothingOutsideAReferencedModelsCodeOrWithoutCallableFunctions)
{
    // Sets up a state that would be reported. Each step below then breaks one condition and puts
    // it back before the next, so each null has a single cause.
    serve({"f"});
    b.diagram().setModelRefTargetType(0);
    EXPECT_EQ(check(), nullptr);
    b.diagram().setModelRefTargetType(2);
    GetRootIOFcnCallInfo(&b.diagram()).setExportFcnDiagramFlag(false);
    EXPECT_EQ(check(), nullptr);
    GetRootIOFcnCallInfo(&b.diagram()).setExportFcnDiagramFlag(true);
    {
        // The inner braces confine the feature value to this one check.
        vnfeature::ScopedValue mixed(*VNFEAT_VNCGEnableMixedCanonicalIO, 1);
        EXPECT_EQ(check(), nullptr);
    }
    // Comes last, so it needs no restoring.
    b.diagram().getCompBD()->setModeField(2);
    EXPECT_EQ(check(), nullptr);
}

TEST_F(CodeGenChecks, NonReusableCodeOfCallableFunctionsComesFirst)
{
    Subsystem f = callable(u"f");
    serve({"f"});
    // serve() alone would lead to the root group message. The catalogue entry for f brings up the
    // packaging check, whose finding ends the run before the root groups are looked at: one item,
    // not two.
    b.diagram().getCompBD()->getCompFunctionCatalog().RegisterFunctionDefinition("f", f.block);
    auto d = check();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->items.size(), 1u);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:FcnCall:VantricFunctionNonreusableCodeInterface");

    // With this packaging the first check has no objection, and the unchanged root group is now
    // reported.
    b.diagram().setCodeInterfacePackaging(1);
    d = check();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:FcnCall:VantricFunctionInvalidRootIOForCoder");
}

TEST_F(CodeGenChecks, TheEnginesOwnCheckIsReturnedUnchanged)
{
    serve({"f"});
    // Ownership passes through check() into d, which frees it. It must not be released here as
    // well.
    vnsvDiagnosticImpl* own = vnsvCreateDiagnosticFromMessageID(Vantric::FcnCall::NoVarStepSolverForVantricFunction(u"x"));
    contexts.engine.rec.answerWith("checkVantricFunctionsForCodeGen", [&](const vntest::RecordedCall&) { return own; });
    auto d = check();
    // Compares addresses, not contents: the engine's diagnostic comes back as the same object, and
    // the root group prepared by serve() does not replace it.
    EXPECT_EQ(d.get(), own);
}

} // namespace
