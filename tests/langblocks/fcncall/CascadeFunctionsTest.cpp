// Call cycles and cascaded state access over the compiled function catalogue of a built diagram.

#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vn::fcncall::CompVantricFunction;
using vn::fcncall::StateAccessInfo;

// Exercises the validation that walks the calls between compiled functions, looking for cycles and
// for state owners and accessors that meet through a chain of callers. Tests register functions in
// the catalogue by hand and attach calls, caller blocks and state accessors to them, so the
// functions need no blocks of their own. The diagram is compiled in SetUp because the catalogue is
// reached through its compiled data. validate() then turns a thrown diagnostic into a value, and
// causesOf() lists the call chain behind it. The later tests call the matching and collecting
// helpers directly.
class CascadeFunctionsTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { b.compile(); }
    vn::fcncall::CompVantricFunctionCatalog& catalog() { return b.diagram().getCompBD()->getCompFunctionCatalog(); }
    CompVantricFunction& function(const std::string& name)
    {
        // Registered without a block. The scope path set next has to equal the one calls()
        // records, because a call is resolved by name and scope together.
        CompVantricFunction* f = catalog().RegisterFunctionDefinition(name, nullptr);
        f->setScopePath(u"model");
        return *f;
    }
    // Stores the callee by name and scope rather than by pointer. The caller path is kept only to
    // be quoted in the cause messages.
    static void calls(CompVantricFunction& from, const CompVantricFunction& to, const std::u16string& callerPath)
    {
        from.addCall(to.getName(), u"model", callerPath);
    }
    // The diagnostic the validation throws (none: nullopt).
    std::optional<vnsvDiagnosticImpl> validate()
    {
        try {
            VnFcnCallUtil::ValidateStateOwnerAndAccessorsInCascadeFunctions(&b.diagram());
        } catch (const vnsv::except::DiagnosticException& e) {
            // Copied into the optional, so the diagnostic outlives the exception. An exception of
            // another type is not caught and fails the test.
            return e.diagnostic();
        }
        return std::nullopt;
    }
    // Reads the last item only and flattens its causes one level deep, in order. The diagnostic
    // must hold at least one item.
    static std::vector<resource_core::BaseMsgID> causesOf(const vnsvDiagnosticImpl& d)
    {
        std::vector<resource_core::BaseMsgID> out;
        for (const auto& cause : d.items.back().causes) {
            for (const auto& item : cause.items) {
                out.push_back(*item.message);
            }
        }
        return out;
    }

    vntest::ScopedEngineContexts contexts;
};

TEST_F(CascadeFunctionsTest, AFunctionThatCallsItselfIsACycleBeforeAnyStateCheck)
{
    CompVantricFunction& f = function("f");
    // The shortest possible cycle, a single edge from f back to f, so exactly one cause is
    // expected.
    calls(f, f, u"model/f/Caller");
    const auto d = validate();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d->items.front().message, Vantric::FcnCall::VantricFunctionCycleMsg());
    EXPECT_EQ(causesOf(*d), (std::vector<resource_core::BaseMsgID>{
                                Vantric::FcnCall::CascadeVantricFunction("f", u"model/f/Caller", "f")}));
}

TEST_F(CascadeFunctionsTest, TwoFunctionsCallingEachOtherAreOneCycleReportedFromTheFirst)
{
    CompVantricFunction& f = function("f");
    CompVantricFunction& g = function("g");
    calls(f, g, u"model/f/CallG");
    calls(g, f, u"model/g/CallF");
    const auto d = validate();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d->items.front().message, Vantric::FcnCall::VantricFunctionCycleMsg());
    // The chain starts at f, the function registered first, and follows the edges until it is back
    // there: f to g, then g to f.
    EXPECT_EQ(causesOf(*d), (std::vector<resource_core::BaseMsgID>{
                                Vantric::FcnCall::CascadeVantricFunction("f", u"model/f/CallG", "g"),
                                Vantric::FcnCall::CascadeVantricFunction("g", u"model/g/CallF", "f")}));
}

TEST_F(CascadeFunctionsTest, CallsWithoutACycleAndCallsOfUnknownFunctionsPass)
{
    CompVantricFunction& f = function("f");
    CompVantricFunction& g = function("g");
    CompVantricFunction& h = function("h");
    // Two calls of the same function are two edges to g. Meeting g a second time must not be
    // mistaken for a cycle.
    calls(f, g, u"model/f/CallG1");
    calls(f, g, u"model/f/CallG2");
    calls(g, h, u"model/g/CallH");
    f.addCall("unknown", u"model", u"model/f/CallUnknown");
    // The name g exists, but not under this scope, so this call is as unresolved as the one to the
    // unknown function. Both are passed over without an error.
    f.addCall("g", u"otherScope", u"model/f/CallElsewhere");
    EXPECT_FALSE(validate().has_value());
    for (const auto& fn : catalog().getFunctions()) {
        // The validation leaves no visit numbers behind, so a later run does not take these
        // functions for visited ones.
        EXPECT_EQ(fn->getVisitIndex(), -1);
    }
}

TEST_F(CascadeFunctionsTest, TheSearchAloneChecksCyclesWithoutStateAccesses)
{
    CompVantricFunction& f = function("f");
    CompVantricFunction& g = function("g");
    calls(f, g, u"model/f/CallG");
    // The search relies on the indices being reset. A test that calls it directly has to do this
    // itself.
    VnFcnCallUtil::InitAllCompFcnVisitIndex(&catalog());
    std::vector<VnFcnCallUtil::VantricFunctionSCCEdge> stack;
    // Starting at 5 instead of 0 shows that the numbering continues from the caller's counter: f
    // takes 5, g takes 6 and the counter ends at 7.
    int next = 5;
    // The start edge has no calling function and no call behind it; it only names the function to
    // begin with.
    VnFcnCallUtil::VantricFunctionSCCEdge start{nullptr, nullptr, &f};
    // The null last argument leaves out the state access checks, so only cycles are looked for.
    VnFcnCallUtil::VantricFunctionStronglyConnectedComponent(&catalog(), start, stack, next, nullptr);
    // Neither function is part of a cycle, so each one has been taken off the stack again by the
    // time the search returns.
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(next, 7);
    EXPECT_EQ(f.getVisitIndex(), 5);
    EXPECT_EQ(g.getVisitIndex(), 6);
}

// f's caller K runs in a task where the owner O is not sequenced with the call of f; f calls g,
// which holds a reader of O.
TEST_F(CascadeFunctionsTest, AReaderInACalledFunctionMeetsItsOwnerInTheTaskOfTheFirstCaller)
{
    VNBlock& owner = b.block(DISCRETEINTEGRATOR_BLOCK, u"Owner", 1, 1);
    VNBlock& caller = b.block(FUNCTIONCALLER_BLOCK, u"K", 0, 0);
    VNBlock& callerInF = b.block(FUNCTIONCALLER_BLOCK, u"CallG", 0, 0);
    VNBlock& reader = b.add(STATEREADER_BLOCK, u"Reader", 0, 1);
    // This entry is what ties the reader to its owner. Without it the two blocks would not match
    // and nothing would be reported.
    b.diagram().getStateOwnerMap()[owner.getHandle()].addStateAccessorBlock(&reader);
    CompVantricFunction& f = function("f");
    CompVantricFunction& g = function("g");
    // The call carries the full path of the very block that is registered below as g's caller, so
    // the call edge and the caller block describe the same call.
    calls(f, g, callerInF.getFullPath(false));
    f.addCallerBlock(&caller);
    g.addCallerBlock(&callerInF);
    // The reader is known only to g, and the owner only to the record of K, which calls f. The
    // conflict appears only when the accesses of K are carried along the call from f to g.
    g.getStateAccessors().emplace_back(&reader, reader.getFullPath(false));
    StateAccessInfo unsequenced;
    unsequenced.mStateOwners.emplace_back(&owner, owner.getFullPath(false));
    // Filed under the block and its path together; a lookup has to give the same pair.
    catalog().setStateAccessInfoNotSequencedWithCaller(&caller, caller.getFullPath(false), unsequenced);

    const auto d = validate();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d->items.front().message, Vantric::blocks::StateAccessorAndOwnerInSameTaskError(
                                             owner.getFullPath(false), reader.getFullPath(false)));
    EXPECT_EQ(d->items.front().handles, std::vector<double>{owner.getHandle()});
    // The causes lead from the inside out: the reader sits in g, f calls g, and K calls f in the
    // task of the owner.
    EXPECT_EQ(causesOf(*d),
              (std::vector<resource_core::BaseMsgID>{
                  Vantric::blocks::StateAccessorInVantricFunction(reader.getFullPath(false), "g"),
                  Vantric::FcnCall::CascadeVantricFunction("f", callerInF.getFullPath(false), "g"),
                  Vantric::blocks::StateOwnerAndFcnCallerInSameTask(owner.getFullPath(false), caller.getFullPath(false),
                                                                    "f")}));
}

TEST_F(CascadeFunctionsTest, MatchCodesOfOwnersAndAccessors)
{
    VNBlock& owner = b.block(DISCRETEINTEGRATOR_BLOCK, u"Owner", 1, 1);
    VNBlock& other = b.block(DISCRETEINTEGRATOR_BLOCK, u"Other", 1, 1);
    VNBlock& reader = b.add(STATEREADER_BLOCK, u"Reader", 0, 1);
    // Only Owner gets an entry. Other has none, which is why it matches the reader in neither
    // order below.
    b.diagram().getStateOwnerMap()[owner.getHandle()].addStateAccessorBlock(&reader);
    const VnFcnCallUtil::StateBlockPath o{&owner, u"o"}, x{&other, u"x"}, r{&reader, u"r"};
    // Each flag tells whether the access before it is an owner. The code gives the direction: 1
    // for owner then accessor, 2 for accessor then owner, 0 for no relation.
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(o, true, r, false), 1);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(r, false, o, true), 2);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(x, true, r, false), 0);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(r, false, x, true), 0);
    // Two accessors whose state owner is unknown are not taken to share one.
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(r, false, r, false), 0);
}

TEST_F(CascadeFunctionsTest, ModelBlocksOfDifferentReferencedModelsNeverConflict)
{
    VNBlock& m1 = b.block(MODELREFERENCE_BLOCK, u"M1", 0, 0);
    VNBlock& m2 = b.block(MODELREFERENCE_BLOCK, u"M2", 0, 0);
    VNBlock& plain = b.block(DISCRETEINTEGRATOR_BLOCK, u"Owner", 1, 1);
    const VnFcnCallUtil::StateBlockPath a{&m1, u"M1/a"}, c{&m2, u"M2/a"}, p{&plain, u"p"};
    // Tries the four combinations of flags, so the result 0 is shown not to depend on who owns and
    // who accesses. The second comparison sets a model block against a plain one.
    for (bool firstOwner : {false, true}) {
        for (bool secondOwner : {false, true}) {
            EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(a, firstOwner, c, secondOwner), 0);
            EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(a, firstOwner, p, secondOwner), 0);
        }
    }
}

// Two accesses inside one model block match through the referenced model's map of its compile
// target: owner to accessor either way round, two accessors of one owner; a model block without a
// target cannot be answered for.
TEST_F(CascadeFunctionsTest, AccessesInsideOneModelBlockMatchThroughItsCompileTargetsMap)
{
    // The cast holds because the factory is ModelRefBlock's own. The diagram takes over the block,
    // and the reference stays usable for the rest of the test.
    auto& model = b.adopt(
        std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
        u"M");
    std::vector<vntest::RecordingCompTgt*> made;
    // Must be in place before createCompTgt, so that the target made there is a recording one and
    // shows up in made.
    vntest::answerWithRecordingCompTgts(contexts.engine, &made);
    ASSERT_EQ(model.createCompTgt(&b.diagram()), nullptr);
    ASSERT_EQ(made.size(), 1u);
    // One owner with two accessors, keyed by path. M/x is left out on purpose and serves as the
    // path without a relation.
    made[0]->stateOwnerToAccessors = {{u"M/o", {u"M/r", u"M/w"}}};
    // These four share one block, so only the path can tell the accesses apart.
    const VnFcnCallUtil::StateBlockPath o{&model, u"M/o"}, r{&model, u"M/r"}, w{&model, u"M/w"}, x{&model, u"M/x"};
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(o, true, r, false), 1);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(r, false, o, true), 2);
    // Code 3 stands for two accessors of one owner. It is found here because r and w are both
    // listed under M/o.
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(r, false, w, false), 3);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(o, true, x, false), 0);
    EXPECT_EQ(VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(x, false, r, false), 0);

    // No compile target is created for this block, so there is no map to ask. The match throws
    // instead of answering 0, which would read as no conflict.
    VNBlock& bare = b.block(MODELREFERENCE_BLOCK, u"Bare", 0, 0);
    const VnFcnCallUtil::StateBlockPath bo{&bare, u"Bare/o"}, br{&bare, u"Bare/r"};
    EXPECT_THROW((void)VnFcnCallUtil::MatchStateAccessInfoBetweenCallerAndFunction(bo, true, br, false),
                 vnsv::except::DiagnosticException);
}

TEST_F(CascadeFunctionsTest, CallerStateAccessesAreCollectedAndAdjacentRepeatsDropped)
{
    VNBlock& caller = b.block(FUNCTIONCALLER_BLOCK, u"K", 0, 0);
    VNBlock& model = b.block(MODELREFERENCE_BLOCK, u"M", 0, 0);
    CompVantricFunction& f = function("f");
    // The list belongs to f and is changed in place. These paths are used when the caller is a
    // model block, where one block can stand for several callers inside it.
    f.getModelCallerPaths() = {u"p1", u"p2", u"p3"};
    catalog().setStateAccessInfoNotSequencedWithCaller(&caller, caller.getFullPath(false), {});
    // p1 and p3 get a record and p2 does not, so the last expectation also covers a path for which
    // nothing is found.
    catalog().setStateAccessInfoNotSequencedWithCaller(&model, u"p1", {});
    catalog().setStateAccessInfoNotSequencedWithCaller(&model, u"p3", {});
    const StateAccessInfo* own = catalog().getStateAccessInfoNotSequencedWithCaller(&caller, caller.getFullPath(false));
    VnFcnCallUtil::StateAccessInfoList out;
    VnFcnCallUtil::GetCallerStateAccessInfo(&catalog(), &f, &caller, out);
    // The second call finds the same record already at the end of the list and adds nothing.
    VnFcnCallUtil::GetCallerStateAccessInfo(&catalog(), &f, &caller, out);
    EXPECT_EQ(out, (VnFcnCallUtil::StateAccessInfoList{own}));
    // The list is not cleared between calls. The three paths of f are looked up in order and p2 is
    // skipped rather than added as null, which leaves own, p1, p3.
    VnFcnCallUtil::GetCallerStateAccessInfo(&catalog(), &f, &model, out);
    // The list holds pointers to the catalogue's records, so the comparison is by identity: two
    // records with equal contents, as here, still count as different.
    EXPECT_EQ(out, (VnFcnCallUtil::StateAccessInfoList{own, catalog().getStateAccessInfoNotSequencedWithCaller(&model, u"p1"),
                                                        catalog().getStateAccessInfoNotSequencedWithCaller(&model, u"p3")}));
}

} // namespace
