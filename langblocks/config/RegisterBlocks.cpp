/*
 * Fills the host's registration table by running one default-block factory per configurator kind.
 * RegisterBlocks goes through registerOnce to fillTable, which works in two passes: it first makes
 * all blocks under smart pointers, then moves them into plain records.
 */
#include "langblocks/config/RegisterBlocks.hpp"

#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/ReferenceClockBlock.hpp"
#include "langblocks/config/StateConfiguratorBlock.hpp"
#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"

#include <memory>

namespace configurator_registration {

Table fillTable(const Kinds& kinds, VnBlockContext* context)
{
    std::array<std::unique_ptr<VNBlock>, 4> made;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        made[i].reset(kinds[i].factory(context)); // a failure releases what was made before it
    }
    // Value-initialised, so the fifth entry, which the loop over four kinds does not reach, stays
    // zero and ends the table.
    Table table{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The record has no destructor, so the table does not destroy the block it receives here.
        table[i] = BlockRegistrationEntry{NAMED_BLOCK, kinds[i].blockType, made[i].release()};
    }
    return table;
}

} // namespace configurator_registration

namespace {

VNBlock* makeStateControl(VnBlockContext* context)
{
    return StateConfiguratorBlock::CreateCoreDefaultStateConfiguratorBlock(context);
}

VNBlock* makeUnitConfiguration(VnBlockContext* context)
{
    return UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(context);
}

VNBlock* makeIdealClock(VnBlockContext* context)
{
    return ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(context);
}

VNBlock* makeEventListener(VnBlockContext* context)
{
    return EventListenerBlock::CreateCoreDefaultEventListenerBlock(context);
}

// The order here is the order of the table. A further kind also needs larger sizes in Kinds, Table
// and the local array of fillTable.
const configurator_registration::Kinds kConfiguratorKinds = {{
    {"StateControl", &makeStateControl},
    {"UnitConfiguration", &makeUnitConfiguration},
    {"IdealClock", &makeIdealClock},
    {"EventListener", &makeEventListener},
}};

} // namespace

extern "C" BlockRegistrationEntry* RegisterBlocks(VnBlockContext* context)
{
    return configurator_registration::registerOnce<kConfiguratorKinds>(context);
}

VN_FILE_STATICS();
