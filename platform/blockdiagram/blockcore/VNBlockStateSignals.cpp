// The block base's state signal objects and its check of the compiled sample time.

#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <atomic>

namespace {
// One switch for the whole process, not per block; atomic so that it may be set and read from
// different threads.
std::atomic<bool> gFailSignalObjectChecks{false};
} // namespace

vnsvDiagnosticImpl* VNBlock::ResolveSignalObjectsForStates(int, int, int, int, dxArray_tag** signalObject)
{
    if (signalObject != nullptr && *signalObject != nullptr) {
        // The caller's array is destroyed and its pointer nulled, so the caller must neither use
        // nor destroy it afterwards. The base resolves nothing and reports success.
        dxDestroyArray(*signalObject);
        *signalObject = nullptr;
    }
    return nullptr;
}

vnsvDiagnosticImpl* VNBlock::BlkSigobjInitialValueCheckOrUpdateEDPState(int, const dxArray_tag*, int)
{
    // Fails with an internal error while failSignalObjectChecks is on, which stays so until it is
    // switched off again.
    if (gFailSignalObjectChecks.load()) {
        return CreateDiagnostic(Vantric::General::InternalError("BlkSigobjInitialValueCheckOrUpdateEDPState"), "");
    }
    return nullptr;
}

void VNBlock::failSignalObjectChecks(bool on) noexcept
{
    gFailSignalObjectChecks.store(on);
}

vnsvDiagnosticImpl* VNBlock::VerifyCompSampleTimeIsDiscrete() const
{
    const SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(this, 0);
    // An empty handle becomes -1, so a block without a rate takes the same diagnostic path as one
    // with a non-discrete rate. The caller receives the diagnostic; null means discrete.
    const int kind = rate ? rate->getKind() : -1;
    // Continuous (1, 2), constant (6) and inherited (12) rates are not discrete; nor is no rate.
    if (kind < 0 || kind == 1 || kind == 2 || kind == 6 || kind == 12) {
        return CreateDiagnostic(Vantric::Engine::BlockSampleTimeNotDiscrete(getFullPath()), "");
    }
    return nullptr;
}
