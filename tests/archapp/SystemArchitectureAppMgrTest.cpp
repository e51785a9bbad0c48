/*
 * Checks which model, architecture and interface manager a SystemArchitectureAppMgr works with,
 * and how a root diagram owns one. The manager keeps the model it was built with, while its
 * architecture can later be pointed at another data model, so the two root model getters can part.
 * Interface managers are exchanged through a unique_ptr reference, and a manager installed on a
 * diagram starts without one.
 */
#include "archapp/SystemArchitectureAppMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/ComponentInterfaceMgr.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"
#include "tests/archapp/support/SystemModelSkeleton.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

namespace {

using vn::sysarch::SystemArchitectureAppMgr;
using vn::sysarch::design::ComponentInterfaceMgr;

TEST(SystemArchitectureAppMgr, AnEmptyModelHandleGivesANewModel)
{
    // The default-constructed Model is an empty handle, which makes the constructor create a model
    // instead of keeping a null one.
    const SystemArchitectureAppMgr m(u"name", mdf::core::Model());
    const mdf::core::Model root = m.getRootModel();
    ASSERT_TRUE(root);
    EXPECT_EQ(m.getArchitecture().getRootModel(), root);
    EXPECT_EQ(m.getArchitecture().getDataModel()->getModel(), root);
    EXPECT_EQ(m.getName(), u"name");
}

TEST(SystemArchitectureAppMgr, AGivenModelIsKept)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    const SystemArchitectureAppMgr m(u"name", model);
    EXPECT_EQ(m.getRootModel(), model);
    EXPECT_EQ(m.testAPI_getRootModel(), model);
    EXPECT_EQ(m.testAPI_getSystemModel(), m.getArchitecture().getDataModel());
}

TEST(SystemArchitectureAppMgr, InterfaceManagersAreExchanged)
{
    // Declared before m, so it outlives the interface managers that were given its address.
    VNRootBD diagram(u"d");
    SystemArchitectureAppMgr m(u"d");
    EXPECT_EQ(m.getComponentInterfaceMgr(), nullptr);
    auto first = std::make_unique<ComponentInterfaceMgr>(&diagram, m.getRootModel());
    // Ownership leaves first in the next step, so the raw pointer is kept for the comparisons.
    ComponentInterfaceMgr* firstRaw = first.get();
    m.setComponentInterfaceMgr(first);
    // Null because the setter swaps and the manager held nothing before.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(m.getComponentInterfaceMgr().get(), firstRaw);
    auto second = std::make_unique<ComponentInterfaceMgr>(&diagram, m.getRootModel());
    ComponentInterfaceMgr* secondRaw = second.get();
    m.setComponentInterfaceMgr(second);
    EXPECT_EQ(second.get(), firstRaw); // handed back to the caller, who destroys it
    EXPECT_EQ(m.getComponentInterfaceMgr().get(), secondRaw);
}

TEST(SystemArchitectureAppMgr, TheTwoRootModelGettersDifferAfterANewDataModel)
{
    const SystemArchitectureAppMgr m(u"name");
    archtest::SystemModelSkeleton other;
    // testAPI_getRootModel follows the architecture's data model into the other model;
    // getRootModel stays with the one from construction.
    m.getArchitecture().setDataModel(other.systemModel);
    EXPECT_EQ(m.testAPI_getRootModel(), other.model);
    EXPECT_NE(m.getRootModel(), other.model);
    EXPECT_EQ(m.testAPI_getSystemModel(), other.systemModel);
}

TEST(SystemArchitectureAppMgr, TheRootDiagramOwnsOneAndAnInstalledOneHasNoInterfaceManager)
{
    VNRootBD diagram(u"d");
    // find only looks and returns null, whereas of creates a manager on first use and returns that
    // same one afterwards.
    EXPECT_EQ(SystemArchitectureAppMgr::find(diagram), nullptr);
    SystemArchitectureAppMgr& made = SystemArchitectureAppMgr::of(diagram);
    EXPECT_EQ(made.getName(), u"d");
    EXPECT_EQ(&SystemArchitectureAppMgr::of(diagram), &made);

    // What the services' install operation does when a saved cache is loaded: a new manager on the
    // loaded model replaces the diagram's. Its interface-manager pointer stays empty until the
    // platform installs one, so callers must test it.
    vntest::RecordingRootDiagramServices services;
    services.rec.answerWith("installApplicationManager", [](const vntest::RecordedCall& c) {
        VNRootBD* root = c.arg<VNRootBD*>(0);
        SystemArchitectureAppMgr::install(
            *root, std::make_unique<SystemArchitectureAppMgr>(root->getName(), c.arg<mdf::core::Model>(1)));
    });
    const mdf::core::Model loaded = mdf::core::Model::create(boost::uuids::nil_uuid());
    // From here on the diagram's manager is the new one, so the test asks find again and no longer
    // uses made.
    services.installApplicationManager(&diagram, loaded);
    SystemArchitectureAppMgr* installed = SystemArchitectureAppMgr::find(diagram);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->getRootModel(), loaded);
    EXPECT_EQ(installed->getComponentInterfaceMgr(), nullptr);
}

} // namespace
