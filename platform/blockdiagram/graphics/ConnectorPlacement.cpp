/*
 * Builds boundary placements from connector lists and spells port locators as text identifiers.
 */
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"

namespace ConnectorPlacement {

ConnectorPlacementSchema::~ConnectorPlacementSchema() = default;

ConnectorPositionOnRectBoundary::ConnectorPositionOnRectBoundary(std::vector<ConnectorPositionInfo> connectors,
                                                                 int maxSize, int minSize)
    : mConnectors(std::move(connectors)), mMaxSize(maxSize), mMinSize(minSize)
{}

} // namespace ConnectorPlacement

std::u16string VNPortLocator::toUString() const
{
    const std::string text = std::to_string(mType) + ":" + std::to_string(mIndex);
    // Widening char by char is enough, as the text holds only ASCII digits, a colon and perhaps a
    // minus: type 1, index 2 gives "1:2".
    return std::u16string(text.begin(), text.end());
}
