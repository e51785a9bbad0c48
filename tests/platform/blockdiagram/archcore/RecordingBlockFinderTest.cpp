// The recording object factory answers the registry's block finder, which finds blocks of a graph by
// name and can be scripted.

#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/archcore/BlockFinder.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"

#include <gtest/gtest.h>

// Asks the static factory for a block finder while a recording factory is alive, then uses the
// result like a real finder. The recorder has to exist before the request, since it both answers
// and logs it. Lookup first searches the graph, until a scripted answer takes its place.
TEST(RecordingBlockFinder, TheFactoryMakesAFinderThatFindsTheGraphsBlocksByName)
{
    vntest::DiagramBuilder b;
    VNBlock& gain = b.block(CONSTANT_BLOCK, u"Gain", 1, 1);
    vntest::RecordingObjectFactory objects;
    const std::shared_ptr<void> made = vn::sysarch::Factory::createObject(
        vn::sysarch::BlockFinder::CLASS_NAME, vn::sysarch::BlockFinder::COMPONENT_NAME, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(objects.rec.last("createObject")->args, (std::vector<std::string>{"Vantric.internal.registry.BlockFinder",
                                                                                "Vantric"}));
    // The factory returns an untyped pointer and this cast checks nothing, so it relies on the
    // requested class name matching the type.
    const auto finder = std::static_pointer_cast<const vn::sysarch::BlockFinder>(made);
    EXPECT_EQ(finder->lookup(u"Gain", &b.root()), &gain);
    // Names are matched with case, and a null graph gives no block rather than an error.
    EXPECT_EQ(finder->lookup(u"gain", &b.root()), nullptr);
    EXPECT_EQ(finder->lookup(u"Gain", nullptr), nullptr);
    // Casting to a reference throws if the finder is of another type, so the test cannot go on
    // with a wrong object.
    auto& recording = dynamic_cast<const vntest::RecordingBlockFinder&>(*finder);
    recording.rec.answer<VNBlock*>("lookup", nullptr);
    EXPECT_EQ(finder->lookup(u"Gain", &b.root()), nullptr) << "scripted";

    // Class and component must both match: the right class under another component also gives
    // null.
    EXPECT_EQ(vn::sysarch::Factory::createObject("Some.Other.Class", "Vantric", nullptr), nullptr);
    EXPECT_EQ(vn::sysarch::Factory::createObject(vn::sysarch::BlockFinder::CLASS_NAME, "DazidAduv", nullptr), nullptr);
}

TEST(ArchFeatures, TheLoadOrderCheckIsOffUntilSwitchedOn)
{
    EXPECT_FALSE(vn::sysarch::loadOrderCheckFeatIsOn());
    // Restores the previous value at the end of the test, so the check stays off for others.
    const vnfeature::ScopedValue on(*VNFEAT_LoadOrderCheck, 1);
    EXPECT_TRUE(vn::sysarch::loadOrderCheckFeatIsOn());
}
