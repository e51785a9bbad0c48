// Merging dotted element paths into one signal hierarchy, its grounded copy, and the bus-name
// adapter that finds an element's node in it.

#include "platform/blockdiagram/buses/VnBusNameAdapt.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the direct children only, so the tests look at each level of the hierarchy separately.
std::vector<std::u16string> namesOf(const VnSigHierInfo& node)
{
    std::vector<std::u16string> names;
    for (const VnSigHierInfo& e : node.elements) {
        names.push_back(e.name);
    }
    return names;
}

TEST(VnSigHierMerge, DottedPathsMergeInTheOrderOfFirstMention)
{
    // "a.y" creates a with child y, and "a.x" later adds x to that same a, which keeps its place
    // before b. The empty path and the repeated "a.y" add nothing. The empty part in "c..d" is
    // skipped, so d sits directly below c.
    const VnSigHierInfo merged =
        VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings({u"a.y", u"b", u"a.x", u"", u"a.y", u"c..d"}, u"top");
    EXPECT_EQ(merged.name, u"top");
    EXPECT_EQ(namesOf(merged), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(namesOf(merged.elements[0]), (std::vector<std::u16string>{u"y", u"x"}));
    EXPECT_FALSE(merged.elements[1].isBusSignal());
    EXPECT_EQ(namesOf(merged.elements[2]), (std::vector<std::u16string>{u"d"}));
    // A path that continues below an element makes it a bus.
    const VnSigHierInfo deeper = VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings({u"a", u"a.b"}, u"");
    // The leaf made by "a" is reused and given a child by "a.b"; no second a appears.
    ASSERT_EQ(deeper.elements.size(), 1u);
    EXPECT_EQ(namesOf(deeper.elements[0]), (std::vector<std::u16string>{u"b"}));
    // No paths at all give a root without elements, and a node without elements is not a bus.
    EXPECT_FALSE(VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings({}, u"").isBusSignal());
}

TEST(VnSigHierMerge, TheGroundedCopyGroundsEveryLeafAndLeavesTheOriginal)
{
    vntest::DiagramBuilder b;
    auto& ground = b.block(GROUND_BLOCK, u"G", 0, 1);
    const vnPort* source = ground.getGrOutputPort(0);
    const VnSigHierInfo merged = VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings({u"a.x", u"b"}, u"");
    // Only nodes without elements receive the source port: x below a, and b. The copy is deep, so
    // the merged hierarchy keeps its null sources.
    const VnSigHierInfo copy = VnSigHierPropAPI::DeepCopyWithGroundSource(merged, source);
    EXPECT_EQ(copy.groundSource, nullptr) << "a bus node is no leaf";
    EXPECT_EQ(copy.elements[0].elements[0].groundSource, source);
    EXPECT_EQ(copy.elements[1].groundSource, source);
    EXPECT_EQ(merged.elements[1].groundSource, nullptr);
}

TEST(VnBusNameAdapt, LocatesTheNodeOfADottedPathOrNamesTheBadElement)
{
    vntest::DiagramBuilder b;
    auto& block = b.block(INPORT_BLOCK, u"In1", 0, 1);
    const VnSigHierInfo merged = VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings({u"a.x", u"b"}, u"");
    const VnBusNameAdapt adapter(&block);
    // Receives a pointer into the merged hierarchy, not a copy, so that hierarchy has to outlive
    // its use.
    const VnSigHierInfo* found = nullptr;
    EXPECT_EQ(adapter.locateElement(merged, u"a.x", &found), nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, u"x");
    // An empty path names the root of the hierarchy itself.
    EXPECT_EQ(adapter.locateElement(merged, u"", &found), nullptr);
    EXPECT_EQ(found, &merged);

    // Each path fails in its own way: a has no child q, there is no top-level z, "a..x" has an
    // empty part, and b is a leaf with nothing below it. The merge skips empty parts, but the
    // lookup rejects them.
    for (const std::u16string path : {u"a.q", u"z", u"a..x", u"b.x"}) {
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        vnsvDiagnosticImpl* diagnostic = adapter.locateElement(merged, path, &found);
        // The pointer still held the result of an earlier lookup, so a failing call has to reset
        // it.
        EXPECT_EQ(found, nullptr);
        ASSERT_NE(diagnostic, nullptr);
        EXPECT_EQ(diagnostic->items.front().identifier(), "Vantric:BusElPorts:InvalidElement");
        EXPECT_NE(diagnostic->items.front().text().find(path), std::u16string::npos);
        // The caller has to dispose of a diagnostic it was given.
        vnsvDiscardDiagnostic(diagnostic);
    }
}

} // namespace
