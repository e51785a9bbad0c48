/*
 * Keeps blocks and ports in two parallel arrays under one index. An index out of range reads as a
 * null block or port -1, and setting it does nothing.
 */
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

vnsvDiagnosticImpl* VNConnectionInfoToken::SetNumberOfBlocks(int n)
{
    // A refused count leaves the existing entries as they were.
    if (n < 0 || n > MAX_BLOCKS) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::OutOfMemory());
    }
    const auto size = static_cast<std::size_t>(n);
    // Resizing drops earlier entries, even at the same size; an entry not yet set reads as null
    // and port 0.
    mBlocks.assign(size, nullptr);
    mPorts.assign(size, 0);
    return nullptr;
}

VNBlock* VNConnectionInfoToken::GetBlock(int i) const noexcept
{
    return i >= 0 && i < GetNumberOfBlocks() ? mBlocks[static_cast<std::size_t>(i)] : nullptr;
}

int VNConnectionInfoToken::GetPort(int i) const noexcept
{
    return i >= 0 && i < GetNumberOfBlocks() ? mPorts[static_cast<std::size_t>(i)] : -1;
}

void VNConnectionInfoToken::SetBlockAndPort(int i, VNBlock* block, int port) noexcept
{
    if (i >= 0 && i < GetNumberOfBlocks()) {
        mBlocks[static_cast<std::size_t>(i)] = block;
        mPorts[static_cast<std::size_t>(i)] = port;
    }
}
