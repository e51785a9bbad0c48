#include "connector/api/configuration/ConfigurationKeysResponse.hpp"
#include "connector/api/configuration/ConfigurationOptionResponse.hpp"
#include "connector/api/configuration/ConfigurationServiceProvider.hpp"
#include "connector/api/configuration/Option.hpp"
#include "connector/api/configuration/OptionValue.hpp"

#include <gtest/gtest.h>

#include <boost/variant/get.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace connector::configuration;

// Readers test the index, so each alternative must sit where the interface says.
TEST(OptionValue, AlternativesKeepTheirFixedIndexThroughCopies)
{
    const std::vector<OptionValue> values = {
        OptionValue(true),
        OptionValue(-3),
        OptionValue(3u),
        OptionValue(2.5),
        OptionValue(std::u16string(u"text")),
        OptionValue(std::string("text")),
        OptionValue(std::vector<bool>{true, false}),
        OptionValue(std::vector<int>{-1, 2}),
        OptionValue(std::vector<unsigned int>{1u, 2u}),
        OptionValue(std::vector<double>{0.5}),
        OptionValue(std::vector<std::string>{"a", "b"}),
        OptionValue(std::vector<std::u16string>{u"a"}),
    };
    for (int index = 0; index < static_cast<int>(values.size()); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(values[static_cast<std::size_t>(index)].which(), index);
        OptionValue copy = values[static_cast<std::size_t>(index)];
        EXPECT_EQ(copy.which(), index);
        EXPECT_TRUE(copy == values[static_cast<std::size_t>(index)]);
    }
}

TEST(Option, CopiesEveryBitOfALongFlagVector)
{
    // 65 bits spill past one storage word; the pattern catches a lost or shifted bit.
    std::vector<bool> flags(65);
    for (std::size_t bit = 0; bit < flags.size(); ++bit) {
        flags[bit] = bit % 3 == 0 || bit == 64;
    }
    auto source = std::make_unique<Option>("connector.flags", "user", OptionValue(flags));
    const Option copy = *source;
    source.reset();

    ASSERT_EQ(copy.value.which(), 6);
    const auto& copied = boost::get<std::vector<bool>>(copy.value);
    ASSERT_EQ(copied.size(), 65u);
    EXPECT_EQ(copied, flags);
    EXPECT_TRUE(copied[64]);
    EXPECT_FALSE(copied[62]);
}

TEST(Option, ConstructorTakesKeySourceValueInThatOrder)
{
    const Option option("connector.pairingKey.key", "default", OptionValue(std::string()));
    EXPECT_EQ(option.key, "connector.pairingKey.key");
    EXPECT_EQ(option.source, "default");
    EXPECT_EQ(option.value.which(), 5);
}

TEST(ConfigurationRequests, SetTakesKeyValueSourceAndKeepsTheAlternative)
{
    const ConfigurationSet set("connector.user.name", OptionValue(std::u16string(u"J\u00f6rg")), "user");
    EXPECT_EQ(set.key, "connector.user.name");
    EXPECT_EQ(set.source, "user");
    // UTF-16 text stays UTF-16 text: it is not turned into a byte string.
    ASSERT_EQ(set.value.which(), 4);
    EXPECT_EQ(boost::get<std::u16string>(set.value), u"J\u00f6rg");

    const ConfigurationGet get("connector.user.name");
    EXPECT_EQ(get.key, "connector.user.name");

    ConfigurationKeys keys;
    EXPECT_EQ(keys.text, "");
    keys.text = "connector.";
    EXPECT_EQ(keys.text, "connector.");
}

TEST(ConfigurationResponses, OptionResponseHoldsAnIndependentCopyOrNothing)
{
    EXPECT_EQ(ConfigurationOptionResponse().option, nullptr);

    Option option("connector.http.port", "user", OptionValue(8080));
    const ConfigurationOptionResponse response(option);
    option.value = OptionValue(9090);
    option.source = "admin";

    ASSERT_NE(response.option, nullptr);
    EXPECT_NE(response.option.get(), &option);
    EXPECT_EQ(*response.option, Option("connector.http.port", "user", OptionValue(8080)));
}

TEST(ConfigurationResponses, KeysResponseTakesTheSetInAscendingOrder)
{
    std::set<std::string> keys{"b.key", "a.key", "c.key", "a.key"};
    const ConfigurationKeysResponse response(std::move(keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(std::vector<std::string>(response.keys.begin(), response.keys.end()),
              (std::vector<std::string>{"a.key", "b.key", "c.key"}));
}

} // namespace
