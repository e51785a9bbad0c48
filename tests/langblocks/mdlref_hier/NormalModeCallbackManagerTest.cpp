// The top model's normal-mode callback over built models: "cbTop" holds A (instance cbA) and C
// (instance cbC); cbA holds B (instance cbB). The callback function records what each call gets.

#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_hier/NormalModeCallbackManager.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramModelRef.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxo/BlockPathClass.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;
using Paths = std::vector<std::u16string>;

// Checks which instances the normal-mode callback runs for, in what order and with which
// arguments. The fixture's map ties each instance name to the block that uses it; B sits in cbA,
// and the key cbA leads on to block A in cbTop, which gives the path from the top. The callback
// text is stored on the top diagram, and applyCallbackToHierarchy then reaches the runCallback
// function, which records each call. A test has to enter its blocks and set the callback before
// that call.
class NormalModeCallbackTest : public ::testing::Test {
protected:
    VNRootBD& topBd() { return top.builder().diagram(); }

    // Sets only the instance name, not the referenced model, and enters the block under that name
    // without replacing an earlier entry.
    VNBlock& model(lbtest::LangBlocksHost& host, const std::u16string& name, const std::u16string& normalName)
    {
        VNBlock& m = host.builder().add(MODELREFERENCE_BLOCK, name, 0, 0);
        m.setGrParamValue(prm::NormalModeModelName, normalName);
        blocks.emplace(normalName, &m);
        return m;
    }
    void setCallback(const char* text)
    {
        Owned value(dxCreateString(text));
        vnBlockDiagramModelRef::get(&topBd()).setNormalModeCallback(value.get());
    }

    lbtest::LangBlocksHost top{u"cbTop"};
    lbtest::LangBlocksHost a{u"cbA"};
    lbtest::LangBlocksHost bm{u"cbB"};
    vntest::ScopedEngineContexts ctx;
    mdlref::NormalModeModelBlockMap blocks;
    // (paths of the block-path object, instance name) per call, in order.
    std::vector<std::pair<Paths, std::u16string>> calls;
    // The instance whose callback throws, compared with the name passed in each call.
    std::u16string failFor;
    // Expects no outputs and three inputs: the callback text, the block-path object and the
    // instance name.
    interp::ScopedFunction runCallback{"runCallback", [this](int nlhs, dxArray**, int nrhs, const dxArray* const* in) {
        ASSERT_EQ(nlhs, 0);
        ASSERT_EQ(nrhs, 3);
        EXPECT_EQ(dxArrayToStdString(in[0]), "cb()");
        const std::u16string name = dxArrayToUString(in[2]);
        // Recorded before the possible throw, so a failing call also appears in the list.
        calls.emplace_back(dxo::blockpath::paths(in[1]), name);
        if (name == failFor) {
            vnsvThrowIExceptionFromDiagnostic(
                vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("callback failed")));
        }
    }};
};

TEST_F(NormalModeCallbackTest, ABlockPathObjectHoldsThePathsInOrderAndIsPersistent)
{
    Owned object(mdlref::NormalModeCallbackManager::createBlockPath({u"t/A", u"a/B"}));
    ASSERT_TRUE(dxIsA(object.get(), dxo::blockpath::CLASS_NAME));
    EXPECT_EQ(dxo::blockpath::paths(object.get()), (Paths{u"t/A", u"a/B"}));
    // The object has persistent scope, so it needs an owner that frees it, here the Owned pointer.
    EXPECT_EQ(dxGetArrayScope(object.get()), DX_SCOPE_PERSISTENT);
}

TEST_F(NormalModeCallbackTest, EachInstanceRunsAfterTheInstancesBelowIt)
{
    model(top, u"A", u"cbA");
    model(a, u"B", u"cbB");
    model(top, u"C", u"cbC");
    setCallback("cb()");

    mdlref::NormalModeCallbackManager::applyCallbackToHierarchy(&topBd(), blocks);

    // B comes first because its instance lies below A's; its path lists both blocks from the top
    // down. C has nothing below it and follows once A's branch is finished.
    const std::vector<std::pair<Paths, std::u16string>> expected{
        {{u"cbTop/A", u"cbA/B"}, u"cbB"}, {{u"cbTop/A"}, u"cbA"}, {{u"cbTop/C"}, u"cbC"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(NormalModeCallbackTest, WithoutACallbackNothingRuns)
{
    // The hierarchy is filled in, so the empty call list can only come from the callback not being
    // set.
    model(top, u"A", u"cbA");
    model(a, u"B", u"cbB");
    mdlref::NormalModeCallbackManager::applyCallbackToHierarchy(&topBd(), blocks);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NormalModeCallbackTest, ACallbackErrorIsThrownAfterTheCallbacksBelowRan)
{
    model(top, u"A", u"cbA");
    model(a, u"B", u"cbB");
    model(top, u"C", u"cbC");
    setCallback("cb()");
    // cbA lies between the other two in calling order: cbB has run by then, and cbC must not run
    // after the error.
    failFor = u"cbA";
    EXPECT_THROW(mdlref::NormalModeCallbackManager::applyCallbackToHierarchy(&topBd(), blocks),
                 vnsv::except::DiagnosticException);
    const std::vector<std::pair<Paths, std::u16string>> expected{{{u"cbTop/A", u"cbA/B"}, u"cbB"},
                                                                 {{u"cbTop/A"}, u"cbA"}};
    EXPECT_EQ(calls, expected);
}

TEST_F(NormalModeCallbackTest, ReferencesInACycleRaiseTheNotADagErrorWithoutEndlessRecursion)
{
    model(top, u"A", u"cbA");
    model(a, u"ToB", u"cbB");
    // cbB refers back to cbA: the map lists one name twice, as only a cycle can make it.
    VNBlock& back = bm.builder().add(MODELREFERENCE_BLOCK, u"ToA", 0, 0);
    back.setGrParamValue(prm::NormalModeModelName, u"cbA");
    // The map now holds cbA twice, for A and for this block, beside cbB for ToB. Following the
    // names from cbA leads to cbB and back to cbA.
    blocks.emplace(u"cbA", &back);
    setCallback("cb()");
    EXPECT_THROW(mdlref::NormalModeCallbackManager::applyCallbackToHierarchy(&topBd(), blocks), boost::not_a_dag);
    // The cycle has to be noticed before the first callback, so not even one instance is called.
    EXPECT_TRUE(calls.empty());
}

} // namespace
