/*
 * Answers whether a port block's sample time was inherited, in two stages. It first makes sure
 * that the diagram has propagated its sample times, and throws if not. It then reads the answer
 * from the block's sampling info or, when no block rate is registered there, from the kind of rate
 * in the block's pre-compile rate specification.
 */
#include "langblocks/portutil/PortHasInheritedSampleTimePrmDesc.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

namespace {
// Set in the diagram's flag word once sample times are propagated.
constexpr std::uint64_t SAMPLE_TIMES_PROPAGATED = 0x100000;
// The rate kind of an inherited rate.
constexpr std::uint8_t INHERITED_RATE = 12;

// Either the diagram's own flag or its compiled form can report propagation. A block without a
// context or a diagram counts as not propagated, so the getter throws for it.
bool sampleTimesPropagated(const VNBlock& block)
{
    VnBlockContext* context = block.getBlockContext();
    const VNRootBD* diagram = context != nullptr ? context->getBlockDiagram(&block) : nullptr;
    if (diagram == nullptr) {
        return false;
    }
    if ((diagram->getFlagWord() & SAMPLE_TIMES_PROPAGATED) != 0) {
        return true;
    }
    const VNCompBD* compiled = diagram->getCompBD();
    return compiled != nullptr && compiled->getSampleTimesPropagated();
}
} // namespace

PortHasInheritedSampleTimePrmDesc::~PortHasInheritedSampleTimePrmDesc() = default;

bool PortHasInheritedSampleTimePrmDesc::getBooleanValue(VNSVKRObjectBase* object, int, bool) const
{
    auto* block = dynamic_cast<VNBlock*>(object);
    // An object that is not a block answers false and never reaches the throw below.
    if (block == nullptr) {
        return false;
    }
    if (!sampleTimesPropagated(*block)) {
        block->ThrowException(block->CreateDiagnostic(
            Vantric::blocks::SampleTimePropagationNotCompleted("HasInheritedSampleTime", block->getFullPath(false)),
            ""));
    }
    // Sampling info can exist without a block rate, so both are tested; otherwise a rateType of 12
    // gives true and any other kind false.
    if (const BlockSamplingInfo* info = block->getSamplingInfo(); info != nullptr && info->hasBlockRate()) {
        return (info->getFlagByte() & 0x1) != 0;
    }
    return block->getPreCompBlockRateSpec().rateType == INHERITED_RATE;
}

VNPrmDesc* PortHasInheritedSampleTimePrmDesc::clone() const
{
    return new PortHasInheritedSampleTimePrmDesc(*this);
}

VN_FILE_STATICS();
