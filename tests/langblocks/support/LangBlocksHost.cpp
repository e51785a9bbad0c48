#include "tests/langblocks/support/LangBlocksHost.hpp"

namespace lbtest {

vntest::BlockFactories langBlockFactories()
{
    vntest::BlockFactories factories;
    // One line per block class, as its issue lands:
    //   factories.set(SUBSYSTEM_BLOCK, [](const vntest::BlockRequest& r) { ... });
    return factories;
}

void registerLangBlocksTemplates(vnGraphTemplateRegistry& registry)
{
    // Once the library exports its template factories:
    //   registry.setDefaultAddFactory([](VNRootBD* bd, vnGraph* g, VNBlock* b, bool one, bool two) {
    //       return adaptAddTemplate(GraphAddBlockTemplate::create(bd, g, b, one, two));
    //   });
    (void)registry;
}

LangBlocksHost::Templates::Templates()
{
    registerLangBlocksTemplates(vnGraphTemplateRegistry::instance());
}

LangBlocksHost::LangBlocksHost(std::u16string name) : mBuilder(std::move(name), langBlockFactories()) {}

} // namespace lbtest
