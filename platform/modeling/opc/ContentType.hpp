#pragma once
// The media type of a part: "type/subtype" followed by parameters, each ";" key "=" value, with no
// white space ("application/vnd.example+xml;release=2016.1"). Type, subtype and keys are tokens;
// a value is a token or a quoted string. The text is kept as given; keys compare without regard to
// ASCII case.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace opc::model {

class VN_EXPORT ContentType {
public:
    // Throws opc::Exception when the text is no valid content type.
    explicit ContentType(std::u16string_view text);

    const std::u16string& toString() const noexcept { return mText; }
    const std::u16string& getType() const noexcept { return mType; }
    const std::u16string& getSubType() const noexcept { return mSubType; }
    // The parameters in text order, values unquoted.
    const std::vector<std::pair<std::u16string, std::u16string>>& getParameters() const noexcept { return mParameters; }
    bool hasParameter(std::u16string_view key) const;
    // The value of the first parameter of that key, or empty text when there is none.
    std::u16string getParameterValue(std::u16string_view key) const;

    // Same text.
    bool operator==(const ContentType& other) const noexcept { return mText == other.mText; }

private:
    std::u16string mText;
    std::u16string mType;
    std::u16string mSubType;
    std::vector<std::pair<std::u16string, std::u16string>> mParameters;
};

} // namespace opc::model
