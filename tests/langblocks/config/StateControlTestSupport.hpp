#pragma once
// Shared pieces of the state control tests: a host with the model root > S > T, factory-made state
// control blocks and their StateControl descriptor, and the messages the state configurator raises.

#include "langblocks/config/ConfiguratorEnumMsgIdPrmDesc.hpp"
#include "langblocks/config/StateConfiguratorBlock.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockPrmDescs.hpp"
#include "langblocks/ctrlport/ControlPortMgr.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <memory>
#include <ostream>
#include <string>

namespace cfgtest {

// Readable failures: the identifier and the arguments.
inline void PrintTo(const Message& m, std::ostream* os)
{
    *os << (m.id.empty() ? "(none)" : m.id) << "(";
    for (std::size_t i = 0; i < m.args.size(); ++i) {
        *os << (i == 0 ? "" : ", ") << m.args[i];
    }
    *os << ")";
}

} // namespace cfgtest

namespace sctest {

inline const ConfiguratorEnumMsgIdPrmDesc& stateControlDesc()
{
    return *StateConfiguratorBlockPrmDescs::getInstance()->getStateControlPrmDesc();
}

// Sets StateControl through its descriptor, as the dialog or a command does; the refusal's message.
inline cfgtest::Message setStateControl(VNBlock& block, int value)
{
    const ConfiguratorEnumMsgIdPrmDesc& desc = stateControlDesc();
    return cfgtest::returned(desc.setEnumValue(&block, desc.getID(), value, false));
}

inline int stateControlOf(const VNBlock& block)
{
    return block.getGrEnumPrmValue(StateConfiguratorBlockPrmDescs::stateControlPrmId());
}

inline cfgtest::Message msg(std::string key, std::vector<std::string> args)
{
    return cfgtest::Message{"Vantric:StateConfigurator:" + key, std::move(args)};
}

inline std::string path(const VNBlock& block)
{
    return fl::i18n::to_string(block.getFullPath(false));
}

class StateControlTest : public lbtest::LangBlocksTest {
protected:
    // The control-port kinds are known to the registry, as once the library is in use.
    StateControlTest() { ControlPortMgr::InitializeRegistry(); }

    StateConfiguratorBlock& stateControl(vnGraph* graph = nullptr, const std::u16string& name = u"State Control")
    {
        return b.adopt(std::unique_ptr<StateConfiguratorBlock>(
                           StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(&b.blockContext())),
                       name, graph);
    }
    ConfiguratorBlockMgr* managerOf(const vnGraph* graph) const
    {
        return graph->getConfiguratorBlockMgr(CONFIGURATOR_STATE_CONTROL);
    }

    vnfeature::ScopedValue feature{*VNFEAT_StateControl, 1};
    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem t = b.subsystem(u"T", 0, 0, s.graph);
};

} // namespace sctest
