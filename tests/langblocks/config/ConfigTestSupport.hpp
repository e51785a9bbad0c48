#pragma once
// Shared pieces of the configurator tests: a configurator block of any kind (told apart by its type
// name), and readers of the message a call raises or a setter returns.

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <string>
#include <variant>
#include <vector>

namespace cfgtest {

// A configurator of a kind; "StateControl", "UnitConfiguration", "IdealClock" as type names.
class TestConfigurator final : public ConfiguratorBlock {
public:
    TestConfigurator(const char16_t* typeName, ConfiguratorBlockIndex index, VnBlockContext* context)
        : ConfiguratorBlock(NAMED_BLOCK, context),
          mTypeName(typeName),
          mIndex(index)
    {
        setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(typeName)));
    }
    VNBlock* Clone() const override { return new TestConfigurator(mTypeName, mIndex, getBlockContext()); }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return mIndex; }

private:
    const char16_t* mTypeName;
    ConfiguratorBlockIndex mIndex;
};

// A message: its identifier and its arguments as texts (numbers in decimal).
struct Message {
    std::string id;
    std::vector<std::string> args;
    bool operator==(const Message&) const = default;
};

inline Message messageOf(const resource_core::BaseMsgID& message)
{
    Message m{message.getName(), {}};
    for (const auto& argument : message.getArguments()) {
        if (const auto* u = std::get_if<std::u16string>(&argument)) {
            m.args.push_back(fl::i18n::to_string(*u));
        } else if (const auto* s = std::get_if<std::string>(&argument)) {
            m.args.push_back(*s);
        } else if (const auto* i = std::get_if<std::int64_t>(&argument)) {
            m.args.push_back(std::to_string(*i));
        }
    }
    return m;
}

// The first message of a returned diagnostic (released); an empty id for none.
inline Message returned(vnsvDiagnosticImpl* diagnostic)
{
    Message m;
    if (diagnostic != nullptr && !diagnostic->items.empty() && diagnostic->items.front().message != nullptr) {
        m = messageOf(*diagnostic->items.front().message);
    }
    vnsvDiscardDiagnostic(diagnostic);
    return m;
}

// The message the call raises; an empty id when it returns normally.
template <class F>
Message raised(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        return messageOf(e.get_message_id());
    }
    return {};
}

} // namespace cfgtest
