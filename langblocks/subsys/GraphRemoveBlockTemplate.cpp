/*
 * Chooses the remove template for a block that leaves a graph and hands it out already set up with
 * the graph, the block and the flag. Both factories try their tests in a fixed order and end in
 * withSetUp, falling back on the do-nothing template. They share the tests in sharedChoice and
 * differ in what they try before and after it. The hooks of the base class do nothing, so a
 * derived template overrides just the steps it needs.
 */
#include "langblocks/subsys/GraphRemoveBlockTemplate.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/GraphRemoveEventListenerTemplate.hpp"
#include "langblocks/config/GraphRemoveReferenceClockTemplate.hpp"
#include "langblocks/config/GraphRemoveStateConfiguratorTemplate.hpp"
#include "langblocks/config/GraphRemoveUnitConfiguratorTemplate.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/state_rw/GraphRemoveStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphRemoveStateOwnerTemplate.hpp"
#include "langblocks/subsys/DummyRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GenericRemoveBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveArgBlockTemplate.hpp"
#include "langblocks/subsys/GraphRemoveSubsystemTemplate.hpp"
#include "langblocks/subsys/GraphTemplateKinds.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace {

using Ptr = std::shared_ptr<GraphRemoveBlockTemplate>;

Ptr dummy()
{
    // The no-op deleter is essential: with the default one, the last pointer to go would delete
    // the shared instance while later calls still hand it out.
    return Ptr(&DummyRemoveBlockTemplate::getInstance(), [](GraphRemoveBlockTemplate*) {});
}

Ptr byClassName(const char* className)
{
    // The cast is unchecked, so the class registered under this name must derive from
    // GraphRemoveBlockTemplate. A null object stays null through the cast.
    return std::static_pointer_cast<GraphRemoveBlockTemplate>(
        vn::sysarch::Factory::createObject(className, graphtemplates::TEMPLATE_COMPONENT, nullptr));
}

// The choices that create (with its flag false) and createGenericTemplate share; null when none
// matches.
Ptr sharedChoice(const VNBlock* block)
{
    // The first match wins, so the order matters for a block that meets several tests: one of a
    // generic kind that is also a state accessor gets the generic template.
    if (graphtemplates::isGenericKind(block)) {
        return std::make_shared<GenericRemoveBlockTemplate>();
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        return std::make_shared<GraphRemoveSubsystemTemplate>();
    }
    if (StateConfiguratorBlockMgr::IsStateConfiguratorBlock(block)) {
        return std::make_shared<GraphRemoveStateConfiguratorTemplate>();
    }
    if (UnitConfiguratorBlockMgr::IsUnitConfiguratorBlock(block)) {
        return std::make_shared<GraphRemoveUnitConfiguratorTemplate>();
    }
    if (ReferenceClockBlockMgr::IsReferenceClockBlock(block)) {
        return std::make_shared<GraphRemoveReferenceClockTemplate>();
    }
    if (EventListenerBlockMgr::IsEventListenerBlock(block)) {
        return std::make_shared<GraphRemoveEventListenerTemplate>();
    }
    if (block->getGrIsStateAccessorBlock()) {
        return std::make_shared<GraphRemoveStateAccessorTemplate>();
    }
    if (block->getGrIsStateOwnerBlock()) {
        return std::make_shared<GraphRemoveStateOwnerTemplate>();
    }
    return nullptr;
}

Ptr withSetUp(Ptr t, vnGraph* graph, VNBlock* block, bool flag)
{
    // Null can come only from byClassName, as the other choices are replaced by the do-nothing
    // template. It is passed on, so a caller of create must test the result.
    if (t != nullptr) {
        t->setUp(graph, block, flag);
    }
    return t;
}

} // namespace

std::shared_ptr<GraphRemoveBlockTemplate> GraphRemoveBlockTemplate::create(vnGraph* graph, VNBlock* block, bool flag)
{
    // This must come first, because the tests below read the block without checking it.
    if (block == nullptr) {
        return withSetUp(dummy(), graph, block, flag);
    }
    if (graphtemplates::isAddressedNumberedPort(block)) {
        return withSetUp(byClassName(graphtemplates::REMOVE_NUMBERED_PORT_TEMPLATE), graph, block, flag);
    }
    if (PortSubref::IsPortSubref(block)) {
        return withSetUp(byClassName(graphtemplates::REMOVE_SUBREF_TEMPLATE), graph, block, flag);
    }
    // With the flag true the shared tests are skipped: a subsystem block then gets the do-nothing
    // template, and with the flag false GraphRemoveSubsystemTemplate.
    Ptr t = flag ? nullptr : sharedChoice(block);
    return withSetUp(t != nullptr ? t : dummy(), graph, block, flag);
}

std::shared_ptr<GraphRemoveBlockTemplate> GraphRemoveBlockTemplate::createGenericTemplate(vnGraph* graph,
                                                                                          VNBlock* block)
{
    if (block == nullptr) {
        return withSetUp(dummy(), graph, block, false);
    }
    Ptr t = sharedChoice(block);
    // Argument blocks are tested last, so a shared choice takes precedence. A block of type 46
    // that sharedChoice leaves at null gets its template here; with create it would get the
    // do-nothing one.
    if (t == nullptr && graphtemplates::isArgumentBlock(block)) {
        t = std::make_shared<GraphRemoveArgBlockTemplate>();
    }
    return withSetUp(t != nullptr ? t : dummy(), graph, block, false);
}

GraphRemoveBlockTemplate::~GraphRemoveBlockTemplate() = default;

void GraphRemoveBlockTemplate::setUp(vnGraph* graph, VNBlock* block, bool flag)
{
    // Plain pointers are kept and nothing is owned, so the graph and the block must outlive the
    // use of the template.
    mGraph = graph;
    mBlock = block;
    mFlag = flag;
}

void GraphRemoveBlockTemplate::doCleanupAccessToBlock() {}

void GraphRemoveBlockTemplate::doUpdateGraphicalInterface() {}

bool GraphRemoveBlockTemplate::unnamedQuery6() const
{
    return false;
}

bool GraphRemoveBlockTemplate::unnamedQuery7() const
{
    return false;
}

VN_FILE_STATICS();
