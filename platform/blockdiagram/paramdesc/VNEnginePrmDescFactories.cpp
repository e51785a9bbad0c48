#include "platform/blockdiagram/paramdesc/VNEnginePrmDescFactories.hpp"

#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

namespace {
const VNPrmAttribs HIDDEN_TEXT = VNPrmAttribs::create(0x10, 0x40, 0x1000, 0x4000000, 0x100000000, 0);
const VNPrmAttribs SIGNAL_TEXT = VNPrmAttribs::create(0x1, 0x10, 0x4000000, 0x100000000, 0x200000000, 0);
} // namespace

VNStringPrmDesc* vnpdCreateBusObjectSwitchPrmDesc()
{
    return new VNStringPrmDesc("UseBusObject", "UseBusObjectForOutput", 1, "Vantric:dialog:SignalAttributes",
                               vnsvStringOrID(), HIDDEN_TEXT, "off", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

VNStringPrmDesc* vnpdCreateBusObjectNamePrmDesc()
{
    return new VNStringPrmDesc("BusObject", nullptr, 1, "Vantric:dialog:SignalAttributes", vnsvStringOrID(),
                               HIDDEN_TEXT, "BusObject", nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

VNStringPrmDesc* vnpdCreatePartitionDimensionPrmDesc()
{
    return new VNStringPrmDesc("PartitionDimensionValue", nullptr, 0, nullptr, vnsvStringOrID(), SIGNAL_TEXT, "1",
                               nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}

VNStringPrmDesc* vnpdCreatePartitionSizePrmDesc()
{
    return new VNStringPrmDesc("PartitionWidthValue", nullptr, 0, nullptr, vnsvStringOrID(), SIGNAL_TEXT, "1",
                               nullptr, PARAM_CATEGORY_BLOCK_DIALOG);
}
