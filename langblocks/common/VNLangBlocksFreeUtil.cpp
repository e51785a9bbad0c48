/*
 * Recognises state-chart subsystems and frees signal vectors along with their elements.
 */
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

bool BlockIsQuillan(const VNBlock* block)
{
    // Casting a null block yields null, so it answers false like a non-subsystem.
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return subsystem != nullptr && subsystem->IsQuillanBased();
}

void DestroyAvailSigsVector(VnAvailSigsVector* vector) noexcept
{
    if (vector == nullptr) {
        return;
    }
    for (VnAvailSigInterface* element : *vector) {
        delete element;
    }
    delete vector;
}

VN_FILE_STATICS();
