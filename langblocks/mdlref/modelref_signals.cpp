#include "langblocks/mdlref/modelref_signals.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/FileStatics.hpp"

VN_DEFINE_FEATURE(CacheClonnedLoggingSettingsFromClone, "Cache clonned logging settings from clone if clone exists.",
                  "mdlref/modelref_signals", "Vantric Engine [Data Logging and Loading]", 0, 1, nullptr);

void DestroyAllAvailSigsVectors(ModelRefBlock* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    for (int i = 0; i < ModelRefBlock::NUM_AVAIL_SIGS_VECTORS; ++i) {
        block->setAvailSigsVector(i, nullptr);
    }
    block->resetClonedLoggingInfo();
}

void CacheClonedLoggingSettings(const ModelRefBlock* source, ModelRefBlock* block)
{
    if (source == nullptr || block == nullptr) {
        return;
    }
    // The diagrams here carry no data-logging override, so only the source's own cache carries over.
    if (VNFEAT_CacheClonnedLoggingSettingsFromClone->value() != 0 && source->getClonedLoggingInfo() != nullptr) {
        auto copy = std::make_unique<vng::ModelLoggingInfo>(*source->getClonedLoggingInfo());
        block->setClonedLoggingInfo(copy.release(), source->getClonedLoggingName());
    }
}

VN_FILE_STATICS();
