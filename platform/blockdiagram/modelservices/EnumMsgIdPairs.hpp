#pragma once
// One choice of an enumeration parameter whose choices are message identifiers: the choice's text,
// the value the block stores, its visibility (EnumStrValueVisibility) and, for a choice with a notice,
// the notice's identifier text and plain text (not owned; null otherwise).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/EnumStrValueVisibility.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"

#include <cstdint>

class VN_EXPORT EnumMsgIdPairs {
public:
    EnumMsgIdPairs() = default; // for entry arrays built at run time (new EnumMsgIdPairs[n])
    EnumMsgIdPairs(vnsvStringOrID text, std::int32_t value, std::int32_t visibility = ENUM_STR_VISIBLE,
                   const char* noticeId = nullptr, const char* noticeText = nullptr)
        : mText(std::move(text)), mValue(value), mVisibility(visibility), mNoticeId(noticeId), mNoticeText(noticeText)
    {
    }
    // Destroys only the text.
    ~EnumMsgIdPairs() = default;

    const vnsvStringOrID& text() const noexcept { return mText; }
    std::int32_t value() const noexcept { return mValue; }
    std::int32_t visibility() const noexcept { return mVisibility; }
    const char* noticeId() const noexcept { return mNoticeId; }
    const char* noticeText() const noexcept { return mNoticeText; }
    // Whether the dialog offers the choice (a block kind may take choices away for a while; the
    // table is shared, so every block of the kind sees the change).
    bool disabled() const noexcept { return mDisabled; }
    void setDisabled(bool on) noexcept { mDisabled = on; }

private:
    vnsvStringOrID mText;
    std::int32_t mValue = 0;
    std::int32_t mVisibility = ENUM_STR_VISIBLE;
    const char* mNoticeId = nullptr;
    const char* mNoticeText = nullptr;
    bool mDisabled = false;
};
