#pragma once
// The name of a part: an absolute path inside the package ("/info/partSignatures.xml").
//
// A valid name starts with "/", has no empty segment, no segment ending in "." (so no "." or ".."),
// no backslash, no encoded "/" or "\" ("%2F", "%5C") and only characters that a URI path allows
// (non-ASCII letters included). Names are compared and ordered without regard to ASCII case, as
// packages require: "/Info/A.xml" and "/info/a.xml" are the same part.

#include "buildinfo/vn_export.hpp"

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace opc::model {

class URI;

class VN_EXPORT PartName {
public:
    // Throws opc::Exception when the text is not a valid part name.
    explicit PartName(std::u16string_view name);

    // The container entry of a part: the name without its leading "/", in UTF-8; and back.
    static PartName fromEntryName(std::string_view entry);
    std::string toEntryName() const;

    // Why the text is no valid part name, or empty text when it is one.
    static std::string whyInvalid(std::u16string_view name);
    static bool isValid(std::u16string_view name) { return whyInvalid(name).empty(); }

    const std::u16string& toString() const noexcept { return mName; }
    URI getURI() const;
    // The path segments in order ("info", "partSignatures.xml").
    std::vector<std::u16string> getSegments() const;
    // The text after the last "." of the last segment, or empty text.
    std::u16string getExtension() const;

    bool operator==(const PartName& other) const noexcept;
    std::weak_ordering operator<=>(const PartName& other) const noexcept;

private:
    std::u16string mName;
    std::u16string mFolded; // ASCII lower case, for comparisons
};

} // namespace opc::model
