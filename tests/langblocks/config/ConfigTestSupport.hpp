#pragma once
// Shared pieces of the configurator tests: a configurator block of any kind (told apart by its type
// name), and readers of the message a call raises or a setter returns.

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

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

using lbtest::Message;
using lbtest::messageOf;
using lbtest::raised;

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

} // namespace cfgtest
