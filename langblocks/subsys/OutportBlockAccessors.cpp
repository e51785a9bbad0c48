/*
 * Lets the engine and other blocks read and change Outport settings through a plain VNBlock
 * pointer. Most functions cast the block first; a null block or one of another kind then gives a
 * neutral answer (0, -1, null or false) or leaves a write undone. The unit text and the bus object
 * name go through the block's parameters without that cast.
 */
#include "langblocks/subsys/OutportBlockAccessors.hpp"

#include "langblocks/bus/BusSourceHelpers.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

using P = OutportBlockPrmDescs;

const OutportBlock* outportOf(const VNBlock* block)
{
    return dynamic_cast<const OutportBlock*>(block);
}

} // namespace

std::u16string OutportGetUnits(const VNBlock* block, bool fromBusObject)
{
    if (block == nullptr || (fromBusObject && !OutportGetBusObjectName(block).empty())) {
        return {};
    }
    return block->getGrParamUValue(P::UNIT, false);
}

int GetOutputPortNumber(const VNBlock* block)
{
    const OutportBlock* outport = outportOf(block);
    return outport == nullptr ? 0 : outport->getPortNumber();
}

int OutportDataTypeID(const VNBlock* block)
{
    const OutportBlock* outport = outportOf(block);
    return outport == nullptr ? -1 : outport->mDlgDataTypeId;
}

const VnDims* OutportGetDims(const VNBlock* block)
{
    const OutportBlock* outport = outportOf(block);
    // Points into the block itself, so the result must not outlive the Outport.
    return outport == nullptr ? nullptr : &outport->mDlgDims;
}

vnsvDiagnosticImpl* OutportSetBusObject(VNBlock* block, const char* busObjectName)
{
    return vnlb::BlockSetBusObjectName(block, P::OUT_DATA_TYPE_STR, busObjectName == nullptr ? "" : busObjectName);
}

void OutportSetConnectedToIC(VNBlock* block, bool connected)
{
    auto* outport = dynamic_cast<OutportBlock*>(block);
    if (outport == nullptr) {
        return;
    }
    // The bit operations yield int, hence the cast back. With mFlags 0x1, connecting gives 0x3 and
    // disconnecting gives 0x1 again, so the neighbouring flags survive.
    outport->mFlags = static_cast<std::uint16_t>(connected ? (outport->mFlags | OutportBlock::FLAG_CONNECTED_TO_IC)
                                                           : (outport->mFlags & ~OutportBlock::FLAG_CONNECTED_TO_IC));
}

bool OutportGetConnectedToIC(const VNBlock* block)
{
    const OutportBlock* outport = outportOf(block);
    return outport != nullptr && (outport->mFlags & OutportBlock::FLAG_CONNECTED_TO_IC) != 0;
}

VN_FILE_STATICS();
