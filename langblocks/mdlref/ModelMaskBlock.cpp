/*
 * Implements a block that takes part in a diagram without executing or drawing: it reports itself
 * virtual and supplies no execution block. Its one active step hands the block to a context
 * service, which evaluates the mask and builds the dialog cache from the result. Before
 * compilation it sets its own rate and sample-time properties.
 */
#include "langblocks/mdlref/ModelMaskBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/ModelMaskBlockContext.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The engine's kind flag every model-mask block carries.
constexpr std::uint32_t kKindFlag = 0x4000;
// The evaluation mode in which the mask dialog is evaluated.
constexpr int kEvalModeMaskDialog = 1;
// The kind of the block's rate (period and offset both infinite).
constexpr std::uint8_t kRateKind = 6;

} // namespace

ModelMaskBlock::ModelMaskBlock(VnBlockContext* context) : VNBlock(MODELMASK_BLOCK, context) {}

// Copies through the base class, so the pointer must not be null.
ModelMaskBlock::ModelMaskBlock(const ModelMaskBlock* other) : VNBlock(*other) {}

ModelMaskBlock::~ModelMaskBlock() = default;

ModelMaskBlock* ModelMaskBlock::CreateDefaultBlock(VnBlockContext* context)
{
    // The smart pointer frees the block if setting the flag throws; after the release the caller
    // owns it.
    auto block = std::make_unique<ModelMaskBlock>(context);
    block->setBlockTypeFlag(kKindFlag, true);
    return block.release();
}

VNExecBlock* ModelMaskBlock::CreateExecutionBlock()
{
    return nullptr;
}

VNBlock* ModelMaskBlock::Clone() const
{
    return new ModelMaskBlock(this);
}

void ModelMaskBlock::Draw(WinRec_tag*, const krrect*) {}

bool ModelMaskBlock::isVirtual(VNBlkVirtualQueryType) const
{
    return true;
}

void ModelMaskBlock::CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode mode)
{
    if (static_cast<int>(mode) != kEvalModeMaskDialog) {
        return;
    }
    // The cast gives null both for an absent service and for one of another type, so one test
    // covers the two.
    auto* service = dynamic_cast<ModelMaskBlockContext*>(getContextService("ModelMaskBlockContext"));
    if (service == nullptr) {
        return;
    }
    service->createModelMaskDialogCache(service->evaluateModelMask(this));
}

void ModelMaskBlock::InitOrCheckPreCompileData()
{
    setPreCompFixedInMinorStep(true);
    setPreCompPreserveConstantSampleTime(true);
    constexpr double inf = std::numeric_limits<double>::infinity();
    setPreCompBlockRateSpec(vnexec::execspec::rate::RateSpec(inf, inf, kRateKind));
}

VN_FILE_STATICS();
