#pragma once
// A port of a block: its owner, index and direction, its port-flag word (for an input port the low
// three bits are its kind: 0 data, 1 enable, 2 trigger, 4 action, 5 reset) and the records of its
// pre-compile and compiled attributes.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNPreCompPortRecord.hpp"
#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <cstdint>

class VNBlock;
class VNRootBlock;
class vnSegment;
class QBInterface;

// Which side of a block a port is on, as the port utilities take it.
enum PortType : int {
    PORT_TYPE_INPUT = 1,
    PORT_TYPE_OUTPUT = 2,
};
// The index type of a port (two bits; the values are the engine's).
enum vnIdxPortType : int {};

class VN_EXPORT vnPort final : public VNSVKRObjectBase {
public:
    // A physical connection port sits on the block's left or right side and has no direction of
    // flow: a line may start or end at it.
    enum Direction : int { INPUT = 1, OUTPUT = 2, CONNECTION_LEFT = 3, CONNECTION_RIGHT = 4 };

    vnPort(VNRootBlock* owner, int index, int direction);

    int getObjectType() const override { return VN_OBJECT_PORT; }
    std::u16string getVantricObjectName() const override;

    VNBlock* getOwner() const noexcept;
    int getIndex() const noexcept { return mIndex; }
    int getDirection() const noexcept { return mDirection; }
    bool isInput() const noexcept { return mDirection == INPUT; }
    bool isConnectionPort() const noexcept { return mDirection == CONNECTION_LEFT || mDirection == CONNECTION_RIGHT; }

    std::uint64_t getFlags() const noexcept { return mFlags; }
    void setFlags(std::uint64_t flags) noexcept { mFlags = flags; }
    int getKind() const noexcept { return static_cast<int>(mFlags & 0x7); }
    void setKind(int kind) noexcept { mFlags = (mFlags & ~std::uint64_t{0x7}) | (static_cast<std::uint64_t>(kind) & 0x7); }

    // The port's index type: two bits of the port-flag word, apart from the input kind.
    static constexpr int INDEX_TYPE_SHIFT = 8;
    int getIndexType() const noexcept { return static_cast<int>((mFlags >> INDEX_TYPE_SHIFT) & 0x3); }
    void setIndexType(int type) noexcept
    {
        mFlags = (mFlags & ~(std::uint64_t{0x3} << INDEX_TYPE_SHIFT)) |
                 ((static_cast<std::uint64_t>(type) & 0x3) << INDEX_TYPE_SHIFT);
    }

    // The name of the signal the port carries (an output's line name; empty when it has none).
    const std::u16string& getSignalName() const noexcept { return mSignalName; }
    void setSignalName(std::u16string name) { mSignalName = std::move(name); }

    // The line segments attached to the port (one for an input, any number for an output).
    bool isConnected() const noexcept { return mNumSegments > 0; }
    int getNumSegments() const noexcept { return mNumSegments; }

    // The port's position on the canvas as the editor stores it: two 16-bit coordinates, in this
    // order (the block's drawing reads them as (a, b)).
    std::int16_t getLocationFirst() const noexcept { return mLocation[0]; }
    std::int16_t getLocationSecond() const noexcept { return mLocation[1]; }
    void setLocation(std::int16_t first, std::int16_t second) noexcept
    {
        mLocation[0] = first;
        mLocation[1] = second;
    }
    // The port's two location points (vertical, horizontal): where it meets its block, and where a
    // line attached to it starts. Both the origin until set.
    krpoint getLocationPoint(int which) const noexcept { return mLocationPoints[which == 1 ? 1 : 0]; }
    void setLocationPoints(krpoint first, krpoint second) noexcept
    {
        mLocationPoints[0] = first;
        mLocationPoints[1] = second;
    }

    // The port's message mode (1: the port carries messages).
    int getMessageMode() const noexcept { return mMessageMode; }
    void setMessageMode(int mode) noexcept { mMessageMode = mode; }
    // The port's rotation angle on the canvas, in degrees (0 until set).
    double getRotationAngle() const noexcept { return mRotationAngle; }
    void setRotationAngle(double angle) noexcept { mRotationAngle = angle; }

    VNCompPortRecord& comp() noexcept { return mComp; }
    const VNCompPortRecord& comp() const noexcept { return mComp; }
    VNPreCompPortRecord& preComp() noexcept { return mPreComp; }
    const VNPreCompPortRecord& preComp() const noexcept { return mPreComp; }

    // An input port's port information: the second field is non-zero while the information is
    // shared with another port; createNewInpPortInfoIfNeeded gives the port its own.
    int getInpPortInfoShared() const noexcept { return mInpPortInfoShared; }
    void setInpPortInfoShared(int value) noexcept { mInpPortInfoShared = value; }
    void createNewInpPortInfoIfNeeded() noexcept { mOwnInpPortInfo = true; }
    bool hasOwnInpPortInfo() const noexcept { return mOwnInpPortInfo; }

    // --- signal properties and handle exchange
    // The user-data node of the output port's signal-property dialog (not owned; null: none), and
    // how often signal generation was set up on the port (sp_SigGenPort).
    QBInterface* getSigPropDialogHandle() const noexcept { return mSigPropDialog; }
    int getSigGenSetups() const noexcept { return mSigGenSetups; }

private:
    friend void SwapPortHandles(vnPort* a, vnPort* b) noexcept;
    friend void sp_SigGenPort(vnPort* port) noexcept;
    friend void sp_SigPropDialogHandle(vnPort* port, QBInterface* node) noexcept;
    QBInterface* mSigPropDialog = nullptr;
    int mSigGenSetups = 0;
    std::u16string mSignalName;
    friend class VNRootBlock; // renumbers its ports
    friend void SegmentSetSourcePort(vnSegment* segment, vnPort* port);
    friend void SegmentSetDestPort(vnSegment* segment, vnPort* port, bool flag);
    VNRootBlock* mOwner;
    int mIndex;
    int mDirection;
    std::uint64_t mFlags = 0;
    int mNumSegments = 0;
    std::int16_t mLocation[2] = {0, 0};
    krpoint mLocationPoints[2];
    double mRotationAngle = 0.0;
    int mMessageMode = 0;
    VNCompPortRecord mComp;
    VNPreCompPortRecord mPreComp;
    int mInpPortInfoShared = 0;
    bool mOwnInpPortInfo = false;
};

// --- signal properties and handle exchange
// The two ports exchange their handles (a block swap gives the new block's ports the old ones').
VN_EXPORT void SwapPortHandles(vnPort* a, vnPort* b) noexcept;
// Sets up signal generation on an input port that a line now reaches.
VN_EXPORT void sp_SigGenPort(vnPort* port) noexcept;
// Gives the port the user-data node of its signal-property dialog (null: none).
VN_EXPORT void sp_SigPropDialogHandle(vnPort* port, QBInterface* node) noexcept;
