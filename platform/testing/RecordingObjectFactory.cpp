/*
 * Takes over the global object factory while an instance lives, logging requests and supplying a
 * recording block finder by default. Each finder created this way has its own recorder, separate
 * from the factory's.
 */
#include "platform/testing/RecordingObjectFactory.hpp"

#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vntest {

// The recorder is declared before mPrevious, so it already exists when setProvider publishes this
// object.
RecordingObjectFactory::RecordingObjectFactory() : mPrevious(vn::sysarch::Factory::setProvider(this)) {}

RecordingObjectFactory::~RecordingObjectFactory()
{
    // Nested instances must be destroyed in reverse order of creation, or a provider already gone
    // could be reinstalled.
    vn::sysarch::Factory::setProvider(mPrevious);
}

std::shared_ptr<void> RecordingObjectFactory::createObject(const std::string& className, const std::string& component,
                                                           void*)
{
    const bool finder = className == vn::sysarch::BlockFinder::CLASS_NAME &&
                        component == vn::sysarch::BlockFinder::COMPONENT_NAME;
    return rec.call<std::shared_ptr<void>>(
        "createObject",
        [finder]() -> std::shared_ptr<void> {
            if (!finder) {
                return nullptr;
            }
            // Made as the base type: whoever casts the object back reads it as a BlockFinder.
            return std::shared_ptr<vn::sysarch::BlockFinder>(std::make_shared<RecordingBlockFinder>());
        },
        className, component);
}

VNBlock* RecordingBlockFinder::lookup(const std::u16string& name, const vnGraph* graph) const
{
    // A null graph finds nothing.
    return rec.call<VNBlock*>(
        "lookup", [&]() -> VNBlock* { return graph == nullptr ? nullptr : graph->findBlock(name); }, name, graph);
}

} // namespace vntest
