/*
 * Chooses the object that handles a block's entry into a graph and fills it with the diagram,
 * graph and block it will work on. Both factories try their own special cases around one shared
 * chain of tests, and fall back on the do-nothing template when nothing matches. Flag two is
 * written while the template is chosen, the other fields afterwards in one place. The base
 * operations are empty, so a template overrides just those its kind of block needs.
 */
#include "langblocks/subsys/GraphAddBlockTemplate.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/GraphAddEventListenerTemplate.hpp"
#include "langblocks/config/GraphAddReferenceClockTemplate.hpp"
#include "langblocks/config/GraphAddStateConfiguratorTemplate.hpp"
#include "langblocks/config/GraphAddUnitConfiguratorTemplate.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"
#include "langblocks/interface/PortSubref.hpp"
#include "langblocks/state_rw/GraphAddStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphAddStateOwnerTemplate.hpp"
#include "langblocks/subsys/DummyAddBlockTemplate.hpp"
#include "langblocks/subsys/GenericAddBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddArgBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddNumberedPortBlockTemplate.hpp"
#include "langblocks/subsys/GraphAddSubsystemTemplate.hpp"
#include "langblocks/subsys/GraphTemplateKinds.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace {

using Ptr = std::shared_ptr<GraphAddBlockTemplate>;

Ptr dummy()
{
    // The instance is not owned by the pointer: with the default deleter, the last copy to go
    // would delete the shared object.
    return Ptr(&DummyAddBlockTemplate::getInstance(), [](GraphAddBlockTemplate*) {});
}

// The choices that create and createGenericTemplate share, after their own first ones; null when
// none matches.
Ptr sharedChoice(const VNBlock* block, bool subsystemFlagTwo, bool stateConfiguratorFlagTwo)
{
    // The first match wins, so the order of these tests is part of the result: a block that fits
    // two of them gets the template of the earlier one.
    if (graphtemplates::isGenericKind(block)) {
        return std::make_shared<GenericAddBlockTemplate>();
    }
    if (block->getBlockType() == SUBSYSTEM_BLOCK) {
        Ptr t = std::make_shared<GraphAddSubsystemTemplate>();
        // Set here because the later setFields call does not write flag two; templates that do not
        // set it keep the default, false.
        t->setFlagTwo(subsystemFlagTwo);
        return t;
    }
    if (StateConfiguratorBlockMgr::IsStateConfiguratorBlock(block)) {
        Ptr t = std::make_shared<GraphAddStateConfiguratorTemplate>();
        t->setFlagTwo(stateConfiguratorFlagTwo);
        return t;
    }
    if (UnitConfiguratorBlockMgr::IsUnitConfiguratorBlock(block)) {
        return std::make_shared<GraphAddUnitConfiguratorTemplate>();
    }
    if (ReferenceClockBlockMgr::IsReferenceClockBlock(block)) {
        return std::make_shared<GraphAddReferenceClockTemplate>();
    }
    if (EventListenerBlockMgr::IsEventListenerBlock(block)) {
        return std::make_shared<GraphAddEventListenerTemplate>();
    }
    if (block->getGrIsStateAccessorBlock()) {
        return std::make_shared<GraphAddStateAccessorTemplate>();
    }
    if (block->getGrIsStateOwnerBlock()) {
        return std::make_shared<GraphAddStateOwnerTemplate>();
    }
    return nullptr;
}

Ptr filled(Ptr t, VNRootBD* rootBD, vnGraph* graph, VNBlock* block, bool flagOne)
{
    // A null template passes through unchanged, which keeps a failed creation by the object
    // factory visible to the caller as null.
    if (t != nullptr) {
        t->setFields(rootBD, graph, block, flagOne);
    }
    return t;
}

} // namespace

std::shared_ptr<GraphAddBlockTemplate> GraphAddBlockTemplate::create(VNRootBD* rootBD, vnGraph* graph, VNBlock* block,
                                                                     bool flagOne, bool flagTwo)
{
    // Handled first because the tests below look into the block; sharedChoice, for one,
    // dereferences it.
    if (block == nullptr) {
        return filled(dummy(), rootBD, graph, block, flagOne);
    }
    if (graphtemplates::isAddressedNumberedPort(block)) {
        return filled(std::make_shared<GraphAddNumberedPortBlockTemplate>(), rootBD, graph, block, flagOne);
    }
    if (PortSubref::IsPortSubref(block)) {
        // The cast has no run-time check, so the class made under this name must derive from
        // GraphAddBlockTemplate. If the factory gives null, the result stays null: the do-nothing
        // template does not step in here.
        return filled(std::static_pointer_cast<GraphAddBlockTemplate>(vn::sysarch::Factory::createObject(
                          graphtemplates::ADD_SUBREF_TEMPLATE, graphtemplates::TEMPLATE_COMPONENT, nullptr)),
                      rootBD, graph, block, flagOne);
    }
    // The caller's flagTwo reaches a subsystem template only; for other kinds of block it has no
    // effect.
    Ptr t = sharedChoice(block, flagTwo, false);
    return filled(t != nullptr ? t : dummy(), rootBD, graph, block, flagOne);
}

std::shared_ptr<GraphAddBlockTemplate> GraphAddBlockTemplate::createGenericTemplate(VNRootBD* rootBD, vnGraph* graph,
                                                                                    VNBlock* block)
{
    if (block == nullptr) {
        return filled(dummy(), rootBD, graph, block, false);
    }
    Ptr t = sharedChoice(block, false, true);
    // Argument blocks are asked about last. A block of type 46 that no earlier test claims gets
    // its own template here, while create would give it the do-nothing one.
    if (t == nullptr && graphtemplates::isArgumentBlock(block)) {
        t = std::make_shared<GraphAddArgBlockTemplate>();
    }
    return filled(t != nullptr ? t : dummy(), rootBD, graph, block, false);
}

GraphAddBlockTemplate::~GraphAddBlockTemplate() = default;

void GraphAddBlockTemplate::doSetupAccessToBlock() {}

void GraphAddBlockTemplate::doUpdateGraphicalInterface() {}

void GraphAddBlockTemplate::doCopyDataFromScratch() {}

void GraphAddBlockTemplate::unnamed6() {}

void GraphAddBlockTemplate::setFields(VNRootBD* rootBD, vnGraph* graph, VNBlock* block, bool flagOne) noexcept
{
    // The pointers are kept without ownership, so diagram, graph and block must live as long as
    // the template is used. Flag two stays as sharedChoice left it.
    mRootBD = rootBD;
    mGraph = graph;
    mBlock = block;
    mFlagOne = flagOne;
}

VN_FILE_STATICS();
