#pragma once
// Where the editor places a block's connectors (ports) on its outline: a placement schema the block
// hands its graphical descriptor. The only schema here puts each connector at a fraction of one
// side of the block's rectangle.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ConnectorPlacement {

class VN_EXPORT Fraction {
public:
    void setNumerator(int n) noexcept { mNumerator = n; }
    void setDenominator(int d) noexcept { mDenominator = d; }
    int getNumerator() const noexcept { return mNumerator; }
    int getDenominator() const noexcept { return mDenominator; }

private:
    int mNumerator = 0;
    int mDenominator = 1;
};

// One connector: the side of the rectangle (the engine's code), the connector's identifier and its
// place along the side.
struct VN_EXPORT ConnectorPositionInfo {
    int side = 0;
    std::u16string connectorId;
    Fraction location;
};

class VN_EXPORT ConnectorPlacementSchema {
public:
    virtual ~ConnectorPlacementSchema();
};

class VN_EXPORT ConnectorPositionOnRectBoundary : public ConnectorPlacementSchema {
public:
    ConnectorPositionOnRectBoundary(std::vector<ConnectorPositionInfo> connectors, int maxSize, int minSize);
    const std::vector<ConnectorPositionInfo>& getConnectors() const noexcept { return mConnectors; }
    int getMaxSize() const noexcept { return mMaxSize; }
    int getMinSize() const noexcept { return mMinSize; }

private:
    std::vector<ConnectorPositionInfo> mConnectors;
    int mMaxSize;
    int mMinSize;
};

} // namespace ConnectorPlacement

// A port of a block named by its port-array type and index; its text form identifies a connector.
class VN_EXPORT VNPortLocator {
public:
    VNPortLocator(int portArrayType, int index) noexcept : mType(portArrayType), mIndex(index) {}
    // "<type>:<index>".
    std::u16string toUString() const;

private:
    int mType;
    int mIndex;
};

// What the editor asks of a block to draw it: here, the block's connector placement (null: the
// editor's own).
class VN_EXPORT VNBlockGraphicalDescriptor {
public:
    void setPortPlacementSchema(std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> schema)
    {
        mSchema = std::move(schema);
    }
    const std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema>& getPortPlacementSchema() const noexcept
    {
        return mSchema;
    }

private:
    std::shared_ptr<const ConnectorPlacement::ConnectorPlacementSchema> mSchema;
};
