#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"

#include <new>

namespace {
int gFailCopies = 0;
}

vng::ModelLoggingInfo::~ModelLoggingInfo() = default;

AvailSigsVector* CopyQBIVector(const AvailSigsVector* list, bool)
{
    if (gFailCopies > 0) {
        --gFailCopies;
        return nullptr;
    }
    return list == nullptr ? new (std::nothrow) AvailSigsVector() : new (std::nothrow) AvailSigsVector(*list);
}

void failQBIVectorCopies(int count) noexcept
{
    gFailCopies = count < 0 ? 0 : count;
}
