#include "langblocks/common/VarSizeSignalPrmDescs.hpp"

#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/GraphUtilities.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/blkprm_prompts.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

#include <memory>

namespace {

using vnEnumDesc = VNEnumPrmDesc<VNBlock, int, VNBlock>;

template <class Msg>
vnsvStringOrID choice()
{
    return vnsvStringOrID(std::make_shared<Msg>());
}

// The tables are built when the library is loaded (see the end of the file), in this order, and
// reachable from other files' load-time code before that through these accessors.
const EnumMsgIds& DimensionsMode_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs values[] = {
        {choice<Inherit_CB>(), 100, ENUM_STR_VISIBLE},  {choice<No_CB>(), 0, ENUM_STR_VISIBLE},
        {choice<Yes_CB>(), 1, ENUM_STR_VISIBLE},        {choice<auto_CB>(), 100, ENUM_STR_HIDDEN},
        {choice<Fixed_CB>(), 0, ENUM_STR_HIDDEN},       {choice<Variable_CB>(), 1, ENUM_STR_HIDDEN},
    };
    static EnumMsgIds table(static_cast<int>(std::size(values)), values, false);
    return table;
}

const EnumMsgIds& SignalSizeVariation_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs values[] = {
        {choice<Only_when_enabling_CB>(), 2, ENUM_STR_VISIBLE},
        {choice<During_execution_CB>(), 3, ENUM_STR_VISIBLE},
        {choice<Allow_only_fixed_size_CB>(), 3, ENUM_STR_HIDDEN},
        {choice<Allow_to_vary_only_at_reinitialization_CB>(), 2, ENUM_STR_HIDDEN},
        {choice<Allow_to_vary_during_execution_CB>(), 3, ENUM_STR_HIDDEN},
    };
    static EnumMsgIds table(static_cast<int>(std::size(values)), values, false);
    return table;
}

const EnumMsgIds& SignalSizeVariationAction_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs values[] = {
        {choice<Only_when_execution_is_resumed_CB>(), 2, ENUM_STR_VISIBLE},
        {choice<During_execution_CB>(), 3, ENUM_STR_VISIBLE},
        {choice<Allow_only_fixed_size_CB>(), 3, ENUM_STR_HIDDEN},
        {choice<Allow_to_vary_only_at_reinitialization_CB>(), 2, ENUM_STR_HIDDEN},
        {choice<Allow_to_vary_during_execution_CB>(), 3, ENUM_STR_HIDDEN},
    };
    static EnumMsgIds table(static_cast<int>(std::size(values)), values, false);
    return table;
}

const EnumMsgIds& SignalSizeVariationReset_EnumStr()
{
    using namespace Vantric::dialog;
    static EnumMsgIdPairs values[] = {
        {choice<Only_when_resetting_CB>(), 2, ENUM_STR_VISIBLE},
        {choice<During_execution_CB>(), 3, ENUM_STR_VISIBLE},
    };
    static EnumMsgIds table(static_cast<int>(std::size(values)), values, false);
    return table;
}

// The table of a control-port kind; enable and trigger share one.
const EnumMsgIds* SignalSizeVariationTable(ControlPortType kind)
{
    switch (kind) {
    case CONTROLPORT_ENABLE:
    case CONTROLPORT_TRIGGER:
        return &SignalSizeVariation_EnumStr();
    case CONTROLPORT_ACTION:
        return &SignalSizeVariationAction_EnumStr();
    case CONTROLPORT_RESET:
        return &SignalSizeVariationReset_EnumStr();
    default:
        return nullptr;
    }
}

} // namespace

const EnumMsgIds& GetPortDimensionsModeEnumStr()
{
    return DimensionsMode_EnumStr();
}

VNEnumPrmDesc<VNBlock, int, VNBlock>* CreateDimsModePrmDesc()
{
    return new vnEnumDesc(
        "VarSizeSig", "DimensionsMode", 1, "Vantric:dialog:SignalAttributes",
        vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::InportPortDimsMode>()),
        VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x4, 0x4000000, 0x1000000000, 0),
        &DimensionsMode_EnumStr(), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG, getBlockPrmDescBridge());
}

VNEnumPrmDesc<VNBlock, int, VNBlock>* CreateVarSizeTypePrmDesc(ControlPortType kind)
{
    return new vnEnumDesc("PropagateVarSize", "SignalSizeVariationType", 0, nullptr,
                          vnsvStringOrID(std::make_shared<Vantric::blkprm_prompts::SignalSizeVariation>()),
                          VNPrmAttribs::create(0x100000000, 0x200000000, 0x1, 0x10, 0x4, 0x1000000000, 0),
                          SignalSizeVariationTable(kind), nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG,
                          getBlockPrmDescBridge());
}

int GetAttribDimsMode(const VNBlock* block, int index)
{
    if (block == nullptr) {
        return -1;
    }
    int value = 0;
    if (const auto* desc = dynamic_cast<const vnEnumDesc*>(block->getGrPrmDesc(index))) {
        // Reading through the descriptor changes nothing on the block.
        value = desc->getEnumValue(const_cast<VNBlock*>(block), index, false);
    } else {
        value = block->getGrParamIntValue(index);
    }
    return value == 100 ? -1 : value;
}

int GetAttribDimsMode(const VNBlock* block, int index, DimensionsMode_T& mode)
{
    mode.mode = GetAttribDimsMode(block, index);
    return 0;
}

int GetSubsystemFunctionalVarSizingType(const VNBlock* subsystem)
{
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    if (graph == nullptr) {
        return 0;
    }
    if (!IsCondExecSystem(graph)) {
        const VNBlock* reset = graph->getControlPortBlock(CONTROLPORT_RESET);
        return reset == nullptr ? 0 : ResetPortBlockPrmDescs::getInstance()->getPropagateVarSize(reset);
    }
    switch (GetCondExecSystemType(graph)) {
    case SUBSYSTEM_ENABLED:
    case SUBSYSTEM_ENABLED_TRIGGERED:
        return EnablePortBlockPrmDescs::getInstance()->getPropagateVarSize(
            graph->getControlPortBlock(CONTROLPORT_ENABLE));
    case SUBSYSTEM_FUNCTION_CALL:
        return TriggerPortBlockPrmDescs::getInstance().getPropagateVarSize(
            graph->getControlPortBlock(CONTROLPORT_TRIGGER));
    case SUBSYSTEM_ACTION: {
        const auto* action = dynamic_cast<const ActionPortBlock*>(graph->getControlPortBlock(CONTROLPORT_ACTION));
        return action == nullptr ? 0 : action->getDlgPrmVarSizeType();
    }
    default:
        return 0;
    }
}

VN_FILE_STATICS();

namespace {
[[maybe_unused]] const bool vn_choice_tables_built = (DimensionsMode_EnumStr(), SignalSizeVariation_EnumStr(),
                                                      SignalSizeVariationAction_EnumStr(),
                                                      SignalSizeVariationReset_EnumStr(), true);
} // namespace
