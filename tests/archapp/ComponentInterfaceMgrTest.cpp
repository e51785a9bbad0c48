#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <memory>

TEST(SystemArchitectureAppMgr, TheDiagramKeepsOneWhoseInterfaceManagerIsInstalledByExchange)
{
    VNRootBD diagram(u"model");
    auto& appMgr = vn::sysarch::SystemArchitectureAppMgr::of(diagram);
    EXPECT_EQ(&vn::sysarch::SystemArchitectureAppMgr::of(diagram), &appMgr);
    EXPECT_EQ(appMgr.getName(), u"model");
    EXPECT_EQ(appMgr.getComponentInterfaceMgr(), nullptr) << "none before one is installed";

    auto first = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>();
    auto* firstPtr = first.get();
    appMgr.setComponentInterfaceMgr(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(appMgr.getComponentInterfaceMgr().get(), firstPtr);
    auto second = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>();
    appMgr.setComponentInterfaceMgr(second);
    EXPECT_EQ(second.get(), firstPtr) << "the second call hands the first manager back";
}

TEST(ComponentInterfaceMgr, ABlockIsLeftPendingOnceWhileTheFlagIsSet)
{
    VNRootBD diagram(u"model");
    vntest::TestBlock block(SUBSYSTEM_BLOCK);
    vn::sysarch::design::ComponentInterfaceMgr manager;
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    EXPECT_TRUE(manager.getPendingBlocks().empty()) << "flag clear: nothing changes";

    diagram.setSettingsFlags(VNRootBD::SETTINGS_COMPONENT_INTERFACES);
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    EXPECT_EQ(manager.UpdateAndFetchInterface(&diagram, &block), nullptr);
    EXPECT_EQ(manager.getPendingBlocks(), (std::vector<const VNBlock*>{&block}));
    EXPECT_EQ(manager.UpdateAndFetchInterface(nullptr, &block), nullptr);
}
