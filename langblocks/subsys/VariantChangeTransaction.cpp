/*
 * Collects variant changes in one process-wide map and announces them when the last open scope
 * closes. Constructing and destroying scopes moves a counter, recordChange fills the map at any
 * depth, and the destructor that brings the counter back to zero runs flush, which empties it.
 */
#include "langblocks/subsys/VariantChangeTransaction.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"

namespace {

using Utility = VNGraphicalClasses::VNBlockDiagramAPI::Utility;

int gCounter = 0;

// The map is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other globals.
std::map<double, std::pair<double, double>>& pending()
{
    static std::map<double, std::pair<double, double>> changes;
    return changes;
}

} // namespace

VariantChangeTransaction::VariantChangeTransaction() noexcept
{
    ++gCounter;
}

VariantChangeTransaction::~VariantChangeTransaction()
{
    if (--gCounter == 0) {
        flush();
    }
}

void VariantChangeTransaction::recordChange(double subsystem, double before, double latest)
{
    // An existing entry is left untouched, so its first `before` survives. Recording (5, 1, 2) and
    // then (5, 2, 1) leaves {1, 1} for subsystem 5.
    auto [it, inserted] = pending().try_emplace(subsystem, before, latest);
    if (!inserted) {
        it->second.second = latest;
    }
}

int VariantChangeTransaction::getCounter() noexcept
{
    return gCounter;
}

const std::map<double, std::pair<double, double>>& VariantChangeTransaction::getPendingChanges() noexcept
{
    return pending();
}

void VariantChangeTransaction::flush() noexcept
{
    // noexcept: an exception thrown by an announcement ends the process.
    ConnectivityTransaction::ConnectivityTransactionForVariants transaction;
    for (const auto& [subsystemHandle, handles] : pending()) {
        VNBlock* subsystem = Utility::handle2block(subsystemHandle);
        VNBlock* before = Utility::handle2block(handles.first);
        VNBlock* latest = Utility::handle2block(handles.second);
        // Equal blocks mean the choice ended where it began, as with {1, 1}, so nothing is
        // announced.
        if (before == latest) {
            continue;
        }
        for (VNBlock* block : {subsystem, before, latest}) {
            if (block != nullptr) {
                ConnectivityTransaction::portsOnVariantBasedBlockChanged(block);
            }
        }
    }
    pending().clear();
}

VN_FILE_STATICS();
