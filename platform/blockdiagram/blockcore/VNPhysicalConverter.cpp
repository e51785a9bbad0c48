/*
 * Recognises the converters by exact name, case and line break included, so a renamed one no
 * longer matches.
 */
#include "platform/blockdiagram/blockcore/VNPhysicalConverter.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

bool vnIsPhysicalDomainConverter(const VNBlock* block) noexcept
{
    if (block == nullptr) {
        return false;
    }
    const std::u16string& name = block->getName();
    return name == u"Vantric-PS\nConverter" || name == u"PS-Vantric\nConverter";
}
