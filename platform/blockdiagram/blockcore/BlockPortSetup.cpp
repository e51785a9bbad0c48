/*
 * Translates port requests into the block's own port-setting calls. Input ports are validated in
 * full and then set in one call, while connection ports are set for one side and then named one by
 * one. The names are kept as signal names, from which GetBlockConnectionPortNames reads them back.
 * The input setter returns its diagnostic, whereas the connection setter throws it.
 */
#include "platform/blockdiagram/blockcore/BlockPortSetup.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/FailureCountdown.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

namespace {

BlockUtilities::FailureCountdown gSetupsCountdown;

} // namespace

namespace BlockUtilities {

vnsvDiagnosticImpl* SetBlockInputPortsWithControlPorts(VNBlock* block, int numInputs,
                                                       const std::int32_t (&controlCounts)[4], int flag)
{
    if (block == nullptr) {
        return nullptr;
    }
    bool valid = numInputs >= 0;
    int numControl = 0;
    // With 2 inputs and counts {1, 0, 0, 1}, numControl becomes 2 and the block is asked for 4
    // input ports in total.
    for (std::int32_t count : controlCounts) {
        valid = valid && (count == 0 || count == 1);
        numControl += count == 1 ? 1 : 0;
    }
    if (!valid) {
        return block->CreateDiagnostic(Vantric::General::InternalError("SetBlockInputPortsWithControlPorts"), "");
    }
    InputPortCounts counts;
    counts.numInports = numInputs;
    counts.hasEnable = controlCounts[0];
    counts.hasTrigger = controlCounts[1];
    counts.hasAction = controlCounts[2];
    counts.hasReset = controlCounts[3];
    block->setGrNumInputPorts(numInputs + numControl, &counts, flag);
    return nullptr;
}

void SetBlockConnectionPorts(VNBlock* block, int side, int count, const dxArray_tag* names)
{
    if (block == nullptr || (side != 0 && side != 1)) {
        return;
    }
    // Asked before the ports change, so a refused call leaves them as they were.
    if (gSetupsCountdown.refuseNext()) {
        block->CreateDiagnosticAndThrow(Vantric::General::InternalError("SetBlockConnectionPorts"), "");
    }
    const int n = count < 0 ? 0 : count;
    // The block's setter takes the counts of both sides, so the current count of the other side is
    // passed back to it.
    if (side == 0) {
        block->setGrNumConnectionPorts(n, block->getGrNumRightConnectionPorts());
    } else {
        block->setGrNumConnectionPorts(block->getGrNumLeftConnectionPorts(), n);
    }
    // Anything but a cell array counts as no names, and each port of the side then gets an empty
    // name. With 3 ports and 2 names, port 2 has its name cleared.
    const std::size_t numNames = dxIsCell(names) ? dxGetNumberOfElements(names) : 0;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        vnPort* port = block->getGrConnectionPort(side, i);
        if (port != nullptr) {
            port->setSignalName(k < numNames ? dxArrayToUString(dxGetCell(names, k)) : std::u16string());
        }
    }
}

std::vector<std::u16string> GetBlockConnectionPortNames(const VNBlock* block, int side)
{
    std::vector<std::u16string> names;
    if (block == nullptr || (side != 0 && side != 1)) {
        return names;
    }
    const int n = side == 0 ? block->getGrNumLeftConnectionPorts() : block->getGrNumRightConnectionPorts();
    for (int i = 0; i < n; ++i) {
        const vnPort* port = block->getGrConnectionPort(side, i);
        // A null port still adds an entry, which keeps element i matched to port i.
        names.push_back(port == nullptr ? std::u16string() : port->getSignalName());
    }
    return names;
}

void failConnectionPortSetups(int succeedingFirst) noexcept
{
    gSetupsCountdown.arm(succeedingFirst);
}

} // namespace BlockUtilities
