#pragma once
// The model event input ports of a model block (initialize, one per reset event, terminate, one per
// periodic event), always its last input ports, and the positions of each kind in the list.
//
// Event-port objects are made shared and never change once built, so lists share them freely (a
// copied block shares the ports of the block it was copied from).

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

class ModelRefBlock;
struct WinRec_tag;
struct krrect;

enum class ModelEventPortKind : int { Initialize = 0, Reset = 1, Terminate = 2, PeriodicEvent = 3 };

class VN_EXPORT ModelEventPortInterface {
public:
    virtual ~ModelEventPortInterface();
    virtual ModelEventPortKind getKind() const = 0;
    virtual const std::u16string& getPortLabel() const = 0;
    // Draws the port's icon in the rectangle of the window.
    virtual void drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const;
    // Draws the icon and the label of the block's input port `port` (this port) next to the port in
    // the block's drawing rectangle; answers what the editor's label drawing answers.
    int drawPortLabel(const ModelRefBlock* block, int port, WinRec_tag* window, const krrect* rect) const;

protected:
    ModelEventPortInterface() = default;
};

class VN_EXPORT ModelInitializePortInterface final : public ModelEventPortInterface {
public:
    ModelEventPortKind getKind() const override { return ModelEventPortKind::Initialize; }
    void drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const override;
    const std::u16string& getPortLabel() const override { return mPortLabel; }

    static const std::u16string mPortLabel; // "initialize"
};

class VN_EXPORT ModelResetPortInterface final : public ModelEventPortInterface {
public:
    ModelResetPortInterface(std::u16string resetName, bool isResetWithInit)
        : mResetName(std::move(resetName)), mIsResetWithInit(isResetWithInit)
    {
    }
    ModelEventPortKind getKind() const override { return ModelEventPortKind::Reset; }
    void drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const override;
    const std::u16string& getPortLabel() const override { return mResetName; }
    bool getIsResetWithInit() const noexcept { return mIsResetWithInit; }

private:
    std::u16string mResetName;
    bool mIsResetWithInit;
};

class VN_EXPORT ModelTerminatePortInterface final : public ModelEventPortInterface {
public:
    ModelEventPortKind getKind() const override { return ModelEventPortKind::Terminate; }
    void drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const override;
    const std::u16string& getPortLabel() const override { return mPortLabel; }

    static const std::u16string mPortLabel; // "terminate"
};

class VN_EXPORT ModelPeriodicEventPortInterface final : public ModelEventPortInterface {
public:
    // The label is "D<index>[<period>]", or "D<index>[<period> <offset>]" with an offset.
    ModelPeriodicEventPortInterface(std::u16string period, std::u16string offset, std::u16string tsIdx);
    ModelEventPortKind getKind() const override { return ModelEventPortKind::PeriodicEvent; }
    void drawIconInRect(const ModelRefBlock* block, WinRec_tag* window, const krrect* rect) const override;
    const std::u16string& getPortLabel() const override { return mLabel; }
    const std::u16string& getPeriod() const noexcept { return mPeriod; }
    const std::u16string& getOffset() const noexcept { return mOffset; }
    const std::u16string& getTsIdx() const noexcept { return mTsIdx; }

private:
    std::u16string mPeriod;
    std::u16string mOffset;
    std::u16string mTsIdx;
    std::u16string mLabel;
};

// A copy shares the port objects and copies the positions.
struct VN_EXPORT ModelEventPortInfo {
    std::vector<std::shared_ptr<const ModelEventPortInterface>> mEventPorts;
    int mFirstResetIdx = -1;
    int mLastResetIdx = -1;
    int mFirstPeriodicIdx = -1;
    int mLastPeriodicIdx = -1;
    int mTerminateIdx = -1;

    int getNumEventPorts() const noexcept { return static_cast<int>(mEventPorts.size()); }
    // Brings the five positions into step with the list.
    void recordEventPortLocations() noexcept;

    // The text form the block's hidden parameter ModelEventPortInfo holds: the entries in list
    // order, separated by ",", each a kind prefix ("I:", "R:", "T:", "P:") and the port's label;
    // the empty text for no ports.
    std::u16string toParamText() const;
    // Reads the text form into `out` (positions recorded). False, with `badEntry` naming the
    // entry, when an entry cannot be read back: an unknown kind prefix, a periodic entry without
    // "[" and "]" in that order, a period or offset that is not a number, or an entry out of the
    // list's order (initialize first, then resets, one terminate, periodic events last); `out` is
    // then left as it was.
    static bool fromParamText(const std::u16string& text, ModelEventPortInfo& out, std::u16string& badEntry);
};

// A period or offset text of a periodic event as a number; false when it is not a whole finite
// decimal number (surrounding blanks allowed).
VN_EXPORT bool parseModelEventPortNumber(const std::u16string& text, double& value) noexcept;
