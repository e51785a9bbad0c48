/*
 * Puts unit configurator blocks at different depths of a nested model and checks which unit
 * systems each depth is then allowed. The tests first set the diagram's own list or add a
 * configurator block, then put static queries to the manager for blocks in the root, in S and in
 * T. An answer comes from the nearest configurator block at or above the asking block's graph, or
 * from the diagram setting when there is none. Two counters, one in the diagram's unit table and
 * one for system lookups, show whether an answer was reached without consulting the database.
 */
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"

#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/units/UnitSystem.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/config/UnitConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Keeps order and repeats, so comparisons against the result check both. Each pointer is
// dereferenced unchecked, so the list must hold no null.
Names namesOf(const UnitConfiguratorBlockMgr::UnitSystems& systems)
{
    Names v;
    for (const VNUnitSys::UnitSystem* s : systems) {
        v.push_back(fl::i18n::to_string(s->getName()));
    }
    return v;
}

// The order matters: it is compared element by element, and the joined text in the first test
// follows it too.
const Names kAll = {"SI", "SI (extended)", "English", "CGS"};

// root > S > T; X in the root, Y in S, Z in T.
class UnitConfiguratorBlockMgrTest : public lbtest::LangBlocksTest {
protected:
    // The block joins its graph before the text is set, so the text setter runs on a block that
    // already has its place in the model. An empty Message means that the setter raised nothing.
    UnitConfiguratorBlock& unitBlock(vnGraph* graph, const std::u16string& text, const std::u16string& name = u"Units")
    {
        auto& u = b.adopt(std::unique_ptr<UnitConfiguratorBlock>(
                              UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(&b.blockContext())),
                          name, graph);
        EXPECT_EQ(cfgtest::returned(UnitConfiguratorBlock::setUnitSystemsStr(&u, text)), cfgtest::Message{});
        return u;
    }
    static std::string allowedStr(const VNBlock& block)
    {
        return fl::i18n::to_string(UnitConfiguratorBlockMgr::GetAllowedUnitSystemsStr(&block));
    }
    VNUnitSys::UnitTable& table() { return b.diagram().getUnitTable(); }

    vntest::ScopedEngineContexts ctx;
    // Members are built in declaration order: t needs the graph of s, and y and z need the graphs
    // of s and t, so these lines cannot be reordered.
    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem t = b.subsystem(u"T", 0, 0, s.graph);
    VNBlock& x = b.block(CONSTANT_BLOCK, u"X", 0, 1);
    VNBlock& y = b.block(CONSTANT_BLOCK, u"Y", 0, 1, s.graph);
    VNBlock& z = b.block(CONSTANT_BLOCK, u"Z", 0, 1, t.graph);
};

TEST_F(UnitConfiguratorBlockMgrTest, WithoutABlockTheDiagramSettingDecides)
{
    const int metre = table().addUnit("m", "length");
    const int foot = table().addUnit("ft", "length");

    // The blanks around "all" are trimmed, and "all" outweighs the SI beside it: the result is the
    // four systems, not one.
    b.diagram().setAllowedUnitSystems(u" all , SI");
    EXPECT_TRUE(UnitConfiguratorBlockMgr::IsUsingDefaultAllowedUnitSystems(&z));
    EXPECT_EQ(namesOf(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(&z)), kAll);
    EXPECT_EQ(allowedStr(z), "SI,SI (extended),English,CGS");
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&z, foot));
    // With every system allowed the answer is given without a query, so the count stays at zero
    // although foot is a unit the table knows.
    EXPECT_EQ(table().numCompatibilityQueries(), 0);

    b.diagram().setAllowedUnitSystems(u"SI,English");
    EXPECT_FALSE(UnitConfiguratorBlockMgr::IsUsingDefaultAllowedUnitSystems(&x));
    EXPECT_EQ(namesOf(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(&x)), (Names{"SI", "English"}));
    EXPECT_EQ(allowedStr(x), "SI,English");

    // Only an unknown name: nothing allowed, and the unit table decides on an empty list.
    b.diagram().setAllowedUnitSystems(u"Metric2");
    EXPECT_FALSE(UnitConfiguratorBlockMgr::IsUsingDefaultAllowedUnitSystems(&x));
    EXPECT_TRUE(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(&x).empty());
    EXPECT_EQ(allowedStr(x), "");
    EXPECT_FALSE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&x, metre));
    // The first query of this test: the default case above added none, and the unknown name left
    // an empty list that was still passed on.
    EXPECT_EQ(table().numCompatibilityQueries(), 1);
    EXPECT_TRUE(table().lastCompatibilitySystems().empty());
    // A unit id the table does not know counts as compatible, without asking it.
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&x, 999));
    EXPECT_EQ(table().numCompatibilityQueries(), 1);

    EXPECT_EQ(UnitConfiguratorBlockMgr::GetConfiguratorBlockForBlock(&x), nullptr);
    // With no configurator block there is nothing that could differ, so the answer is false and
    // not an error.
    EXPECT_FALSE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&x));
}

TEST_F(UnitConfiguratorBlockMgrTest, ABlockInSServesSAndEverythingBelow)
{
    // CGS shares nothing with the list in S, so an answer taken from the wrong level shows up at
    // once.
    b.diagram().setAllowedUnitSystems(u"CGS");
    // Metric2 is accepted as text but is missing from the systems the queries return: three names
    // go in, two systems come out.
    UnitConfiguratorBlock& inS = unitBlock(s.graph, u"SI,Metric2,English");
    for (const VNBlock* block : {&y, &z}) {
        EXPECT_EQ(UnitConfiguratorBlockMgr::GetConfiguratorBlockForBlock(block), &inS);
        EXPECT_EQ(namesOf(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(block)), (Names{"SI", "English"}));
    }
    EXPECT_EQ(namesOf(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(&x)), (Names{"CGS"}));
    // Y lies in S, whose own block replaces the diagram setting. Z lies in T, which merely
    // inherits from S, so T and its parent agree and the answer is false.
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&y));
    EXPECT_FALSE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&z));
    // The block in S gives the root graph no manager, and the query looks at the root alone.
    EXPECT_EQ(UnitConfiguratorBlockMgr::getConfiguratorBlockMgrFromRootGraph(&z), nullptr);

    const int metre = table().addUnit("m", "length");
    const int foot = table().addUnit("ft", "length");
    const int gram = table().addUnit("g", "mass");
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&z, metre));
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&z, foot));
    // The list of S holds for Z two levels down: gram fails against SI and English, while metre
    // and foot pass.
    EXPECT_FALSE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&z, gram));
    EXPECT_EQ(namesOf(table().lastCompatibilitySystems()), (Names{"SI", "English"}));

    // T's own block: T answers its own, and differs from S.
    UnitConfiguratorBlock& inT = unitBlock(t.graph, u"CGS");
    // The nearest block wins: Z moves from the block in S to the one in T as soon as T has its
    // own.
    EXPECT_EQ(UnitConfiguratorBlockMgr::GetConfiguratorBlockForBlock(&z), &inT);
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&z));

    // Allow-all on: every system, whatever the list holds, and no database lookup.
    inS.setAllUnitSystemsAllowed(true);
    EXPECT_EQ(namesOf(UnitConfiguratorBlockMgr::GetAllowedUnitSystems(&y)), kAll);
    // The queries above have already counted lookups, so the counter is cleared directly before
    // the call being measured.
    VNUnitSys::resetUnitSystemLookupCount();
    // The same gram was refused for Z under SI and English; with allow-all on it passes for Y
    // without one lookup.
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&y, gram));
    EXPECT_EQ(VNUnitSys::getUnitSystemLookupCount(), 0);
}

TEST_F(UnitConfiguratorBlockMgrTest, ARootBlockIsDifferentFromNothing)
{
    UnitConfiguratorBlock& root = unitBlock(&b.root(), u"SI");
    // X sits beside the root's block and has no parent to agree with, which counts as different. Y
    // inherits that block through S, so it does not differ.
    EXPECT_TRUE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&x));
    EXPECT_FALSE(UnitConfiguratorBlockMgr::CheckAllowedUnitSystemsDifferentFromParent(&y));
    EXPECT_EQ(UnitConfiguratorBlockMgr::getConfiguratorBlockMgrFromRootGraph(&z), root.getConfiguratorBlockMgr());
}

TEST_F(UnitConfiguratorBlockMgrTest, NamesAndTextsToSystems)
{
    using M = UnitConfiguratorBlockMgr;
    // Unknown names are dropped, but repeats stay: SI, Metric2, SI gives SI twice.
    EXPECT_EQ(namesOf(M::UnitSystemNamesToObjects({u"SI", u"Metric2", u"SI"})), (Names{"SI", "SI"}));
    EXPECT_EQ(namesOf(M::UnitSystemNamesToObjects({u"SI", u"all"})), kAll);
    // The keyword is case sensitive: "ALL" is taken as an unknown system name and leaves nothing.
    EXPECT_EQ(namesOf(M::UnitSystemNamesToObjects({u"ALL"})), Names{});
    // Pieces are trimmed and blank ones skipped, so the double comma adds no entry.
    EXPECT_EQ(namesOf(M::UnitSystemStringToObjects(u" CGS ,, English")), (Names{"CGS", "English"}));
    EXPECT_EQ(namesOf(M::UnitSystemStringToObjects(u"")), Names{});
    EXPECT_EQ(namesOf(M::getDefaultAllowedUnitSystems()), kAll);
    EXPECT_FALSE(M::IsUnitConfiguratorBlock(&x));
    // A null block is a valid question here and gets a plain no.
    EXPECT_FALSE(M::IsUnitConfiguratorBlock(nullptr));
    EXPECT_EQ(M::GetUnitDisplayFormat(&x), 2);
    EXPECT_EQ(M::getDefaultUnitDisplayFormat(), 2);
    EXPECT_EQ(M::getDefaultUnitMismatchMode(), 2);
}

TEST(UnitConfiguratorBlockMgrHook, TheUnitsDiagnosticsHookIsRegistered)
{
    // ASSERT ends the test on a null hook, since the lines after it dereference the pointer.
    ASSERT_NE(VNFEAT_VantricUnitsDiagnostics, nullptr);
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->name(), "VantricUnitsDiagnostics");
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->description(), "Force diagnostic checking for Vantric Units");
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->source(), "config/UnitConfiguratorBlockMgr");
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->component(), "Vantric Engine [Units]");
    EXPECT_TRUE(VNFEAT_VantricUnitsDiagnostics->isTestingHook());
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->callback(), nullptr);
    EXPECT_EQ(VNFEAT_VantricUnitsDiagnostics->defaultValue(), 0);
}

} // namespace
