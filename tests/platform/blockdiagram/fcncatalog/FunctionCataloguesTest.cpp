/*
 * Checks the two function catalogues, one holding a record per defined function and the other
 * holding plain entries, together with two settings kept per diagram. In the first catalogue a
 * registration returns a record, which is then read, changed and linked to calling blocks through
 * its pointer. The second keeps definitions, callers and per-block collations in separate lists.
 * Blocks serve as keys by their address, so the test blocks are declared in the same scope as the
 * catalogue that refers to them.
 */
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <functional>
#include <iterator>

TEST(CompVantricFunctionCatalog, RegisteringADefinitionAgainUpdatesItsRecord)
{
    vntest::TestBlock a(SUBSYSTEM_BLOCK);
    vn::fcncall::CompVantricFunctionCatalog catalog;
    // The record is kept by pointer because the second registration below must return this same
    // one, with its contents replaced.
    vn::fcncall::CompVantricFunction* f =
        catalog.RegisterFunctionDefinition("f", &a, true, vn::fcncall::ArgIndexMap{{0, 1}}, u"", 0);
    EXPECT_TRUE(f->getCanBeInvokedConcurrently());
    EXPECT_EQ(f->getArgMap(0), (vn::fcncall::ArgIndexMap{{0, 1}}));
    // An argument map is held per index; one that was not registered reads as empty instead of
    // failing.
    EXPECT_TRUE(f->getArgMap(1).empty());
    EXPECT_FALSE(f->getTestedFlag());
    EXPECT_FALSE(f->getInstanceFlag());
    // Same name and same block, so no second record is made. The new values overwrite the old
    // ones: the concurrency flag falls to false and the map at index 0 becomes empty.
    EXPECT_EQ(catalog.RegisterFunctionDefinition("f", &a, false, {}, u"", 0), f);
    EXPECT_FALSE(f->getCanBeInvokedConcurrently());
    EXPECT_TRUE(f->getArgMap(0).empty());
    EXPECT_EQ(catalog.getCompFcnFromDefiningBlock("f", &a), f);
    EXPECT_EQ(catalog.getCompFcnFromDefiningBlock("g", &a), nullptr);
}

TEST(GraphFunctionCatalog, EntriesHaveFlagBytesAndCollationsAreKeptPerBlock)
{
    vntest::TestBlock a(SUBSYSTEM_BLOCK);
    vntest::TestBlock b(SUBSYSTEM_BLOCK);
    vn::fcncall::GraphFunctionCatalog outer;
    // The registration returns a reference to the flag byte of the new entry, so the assignment
    // below writes into the catalogue itself. Entry 0 then reads 1, while entry 1 keeps its
    // initial 0.
    std::uint8_t& flag = outer.registerFunction("f", &a);
    flag = 1;
    outer.registerFunction("g", &b);
    EXPECT_EQ(outer.getEntryFlag(0), 1);
    EXPECT_EQ(outer.getEntryFlag(1), 0);

    vn::fcncall::GraphFunctionCatalog inner;
    inner.registerFunction("h", &b);
    inner.registerFunction("k", &b);
    // Both inner functions were registered with `b`, but the collation is filed under the block
    // passed here. That is why `a` lists h and k and `b` lists nothing.
    outer.collate(&a, inner);
    EXPECT_EQ(outer.getCollatedNames(&a), (std::vector<std::string>{"h", "k"}));
    EXPECT_TRUE(outer.getCollatedNames(&b).empty());
    // Collating an empty catalogue clears the list of `a`; merging would have left h and k in
    // place.
    outer.collate(&a, vn::fcncall::GraphFunctionCatalog());
    EXPECT_TRUE(outer.getCollatedNames(&a).empty()) << "a new collation replaces the old";
}

TEST(DiagramSettings, SimulationParametersAreTypedAndTheModelReferenceComponentIsPerDiagram)
{
    VNRootBD diagram(u"m");
    // A parameter that was not set is answered with an empty value, so a caller must check for
    // that or be ready for the cast to throw.
    const boost::any& none = vnBlockDiagramSimParams::of(diagram).get("RapidAcceleratorSimStatus");
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(boost::any_cast<const vnRapidAcceleratorSimStatus&>(none), boost::bad_any_cast);
    // The value is stored with its own struct type, and the cast when reading must name exactly
    // that type; a cast to int would throw.
    vnBlockDiagramSimParams::of(diagram).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{2});
    EXPECT_EQ(boost::any_cast<const vnRapidAcceleratorSimStatus&>(
                  vnBlockDiagramSimParams::of(diagram).get("RapidAcceleratorSimStatus"))
                  .status,
              2);

    // -2 is the answer when there is no count to give: for a diagram whose component has not been
    // set and for a null diagram alike.
    EXPECT_EQ(get_configset_modelRef_NumInstances(&diagram), -2);
    ConfigSetModelRefComponent::of(diagram).numInstances = 1;
    EXPECT_EQ(get_configset_modelRef_NumInstances(&diagram), 1);
    EXPECT_EQ(get_configset_modelRef_NumInstances(nullptr), -2);
    // A second diagram still answers -2 after the first was set to 1, so the component is not
    // shared between diagrams.
    VNRootBD other(u"n");
    EXPECT_EQ(get_configset_modelRef_NumInstances(&other), -2);
}

TEST(CompVantricFunctionCatalog, CallerReferencesCalleesAndTheIRTRecordsOfAFunction)
{
    vntest::TestBlock definer(SUBSYSTEM_BLOCK);
    vntest::TestBlock caller(FUNCTIONCALLER_BLOCK);
    vntest::TestBlock other(FUNCTIONCALLER_BLOCK);
    vn::fcncall::CompVantricFunctionCatalog catalog;
    vn::fcncall::CompVantricFunction* f = catalog.RegisterFunctionDefinition("f", &definer);
    vn::fcncall::CompVantricFunction* g = catalog.RegisterFunctionDefinition("g", &definer);
    // The scope is set after registration, and the look-up by scope and name below follows it: g
    // is found under S and no longer under the empty scope.
    g->setScopeName("S");
    EXPECT_TRUE(f->isDefinedInThisModel());
    EXPECT_EQ(catalog.getFunctions().size(), 2U);
    EXPECT_EQ(catalog.getCompFcn("", "f"), f);
    EXPECT_EQ(catalog.getCompFcn("S", "g"), g);
    EXPECT_EQ(catalog.getCompFcn("", "g"), nullptr) << "both names must match";

    catalog.addCallerReference(&caller, "f", f);
    // The reference is filed under the text the caller uses, here the scope and the name joined by
    // a dot. The reverse look-up needs that same text and returns the names in the order they were
    // added.
    catalog.addCallerReference(&caller, "S.g", g);
    EXPECT_EQ(catalog.reverseLookup(&caller), (std::vector<std::string>{"f", "S.g"}));
    EXPECT_TRUE(catalog.reverseLookup(&other).empty());
    EXPECT_EQ(catalog.reverseLookupCompFunction(&caller, "S.g"), g);
    EXPECT_EQ(catalog.reverseLookupCompFunction(&caller, "h"), nullptr);
    // The name f is known, but for another caller; block and name are matched together.
    EXPECT_EQ(catalog.reverseLookupCompFunction(&other, "f"), nullptr);

    // Callers are appended as they come, a repeated one too.
    f->addIRTCaller(&definer, IRTUtils::IRT_RESET);
    f->addIRTCaller(&definer, IRTUtils::IRT_RESET);
    EXPECT_EQ(f->getIRTCallers().size(), 2U);

    // The reason set holds a pair once, ordered by block, then reason; the getter answers a copy.
    f->addToIRTBlockErrorReasonSet({{&caller, IRTUtils::IRT_ERR_STATES}, {&other, IRTUtils::IRT_ERR_MERGE}});
    // One of these two pairs is already in the set, so two calls with two pairs each leave three
    // elements.
    f->addToIRTBlockErrorReasonSet({{&caller, IRTUtils::IRT_ERR_STATES}, {&caller, IRTUtils::IRT_ERR_ABS_OR_ELAPSED_TIME}});
    IRTUtils::IRTBlockErrorReasonSet copy = f->getIRTBlockErrorReasonSet();
    ASSERT_EQ(copy.size(), 3U);
    // Pointers to separate objects have no portable order under the plain operator, so std::less
    // is used to predict which block the set puts first.
    const VNBlock* first = std::less<const VNBlock*>()(&caller, &other) ? &caller : &other;
    EXPECT_EQ(copy.begin()->first, first);
    const auto callerFirst = copy.find({&caller, IRTUtils::IRT_ERR_STATES});
    ASSERT_NE(callerFirst, copy.end());
    // Within one block the reasons follow their enumerator order, so the pair with the second
    // reason comes directly after the one found.
    EXPECT_EQ(std::next(callerFirst)->second, IRTUtils::IRT_ERR_ABS_OR_ELAPSED_TIME);
    // Emptying the returned set must leave the three pairs of the function untouched.
    copy.clear();
    EXPECT_EQ(f->getIRTBlockErrorReasonSet().size(), 3U);
}

TEST(GraphFunctionCatalog, CallersAreKeptBesideDefinitionsAndNamesListedOnce)
{
    vntest::TestBlock a(SUBSYSTEM_BLOCK);
    vn::fcncall::GraphFunctionCatalog catalog;
    catalog.registerFunction("f", &a);
    // A repeated definition is appended, not merged: f then counts two definitions but appears
    // once among the names.
    catalog.registerFunction("f", &a);
    catalog.registerCaller("g", &a, "t");
    // A caller entry may have a null block and an empty text; it still counts as a caller of f.
    catalog.registerCaller("f", nullptr, "");
    EXPECT_EQ(catalog.getFunctionNames(), (std::vector<std::string>{"f", "g"}));
    EXPECT_EQ(catalog.getNumDefinitions("f"), 2);
    EXPECT_EQ(catalog.getNumCallers("f"), 1);
    // g is known through a caller alone, so it is listed by name yet has no definition.
    EXPECT_EQ(catalog.getNumDefinitions("g"), 0);
    ASSERT_EQ(catalog.getCallerEntries().size(), 2U);
    EXPECT_EQ(catalog.getCallerEntries()[0].text, "t");
    EXPECT_EQ(catalog.getEntries().size(), 2U) << "callers are no definitions";
}

TEST(CompVantricFunctionCatalog, AScopeInsideAReferencedModelIsSeenBelowTheBlock)
{
    vn::fcncall::CompVantricFunctionCatalog catalog;
    vntest::TestBlock block(MODELREFERENCE_BLOCK);
    const std::u16string path = block.getFullPath(false);
    // With an empty scope the result is the block's own path, without a trailing slash; otherwise
    // one slash joins the two.
    EXPECT_EQ(catalog.GetFullPathToVantricFunction(&block, std::u16string()), path);
    EXPECT_EQ(catalog.GetFullPathToVantricFunction(&block, u"sub/inner"), path + u"/sub/inner");
    vn::fcncall::CompVantricFunction* f = catalog.RegisterFunctionDefinition("f", &block);
    EXPECT_EQ(f->getFunctionVisibility(), 0);
    f->setFunctionVisibility(1);
    EXPECT_EQ(f->getFunctionVisibility(), 1);
}
