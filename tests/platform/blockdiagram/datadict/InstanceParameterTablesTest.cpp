// The instance-parameter tables of diagrams and block elements, and the split of a block argument.

#include "platform/blockdiagram/datadict/vnidBlock.hpp"
#include "platform/blockdiagram/datadict/vnidSystem.hpp"
#include "platform/modeling/mdf/VNMdfModel.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

TEST(InstanceParameterTables, ABlockArgumentSplitsAtItsLastSlash)
{
    const struct {
        const char* argument;
        const char* path;
        const char* key;
    } cases[] = {
        {"m/Gain1/Gain", "m/Gain1", "Gain"}, {"m/a//b/3", "m/a//b", "3"}, {"m/G/", "m/G", ""}, {"k1", "", "k1"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        const vnid::util::BlockArgument parts = vnid::util::ExtractBlockArgument(c.argument);
        EXPECT_EQ(parts.blockPath, c.path) << c.argument;
        EXPECT_EQ(parts.key, c.key) << c.argument;
    }
}

TEST(InstanceParameterTables, ADiagramHasASystemOnlyWhileAttached)
{
    // Only the address is a key: no diagram is made.
    const auto* diagram = reinterpret_cast<const VNRootBD*>(static_cast<std::uintptr_t>(0x1000));
    EXPECT_EQ(vnid::System::forDiagram(diagram), nullptr);
    auto system = std::make_shared<vnid::System>();
    system->getImpl().setParameter({"k", std::string("x"), {}});
    system->getImpl().setParameter({"k", std::string("y"), {}});
    vnid::System::attach(diagram, system);
    const vnid::Parameter* k = vnid::System::forDiagram(diagram)->getImpl().getParameter("k");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->optionalText, "y"); // replaced, not added twice
    EXPECT_EQ(system->getImpl().getParameter("g"), nullptr);
    vnid::System::detach(diagram);
    EXPECT_EQ(vnid::System::forDiagram(diagram), nullptr);
}

TEST(InstanceParameterTables, ABlockParameterCreatedByNameHasAnEmptyValueUntilGivenOne)
{
    vnid::Block element(VNMdfModel::getInstance());
    vnid::util::CreateBlockParameter(VNMdfModel::getInstance(), element, "a");
    const vnid::Parameter* a = element.getImpl().getParameter("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->valueSpecification.getValue().displayText.has_value());
    element.getImpl().setParameter({"a", std::nullopt, vnid::ValueSpecification::Impl({"3", std::string("shown")})});
    EXPECT_EQ(element.getImpl().getParameter("a")->valueSpecification.getValue().displayText, "shown");
    vnid::util::RemoveBlockParameter(VNMdfModel::getInstance(), element, "a");
    EXPECT_EQ(element.getImpl().getParameter("a"), nullptr);
    EXPECT_TRUE(element.getParameterNames().empty());
}

} // namespace
