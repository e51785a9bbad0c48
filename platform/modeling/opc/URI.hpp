#pragma once
// A relationship target: a URI reference as it stands in a relationship part. Internal targets are
// paths inside the package; they are resolved against the package root to name a part.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace opc::model {

class PartName;

class VN_EXPORT URI {
public:
    URI() = default;
    explicit URI(std::u16string_view text) : mText(text) {}

    const std::u16string& toString() const noexcept { return mText; }
    bool empty() const noexcept { return mText.empty(); }
    // Whether the reference names a scheme ("http:", "file:"), so that it leaves the package.
    bool hasScheme() const noexcept;

    // The part this reference names when resolved against the package root: dot segments are removed
    // (never above the root). Throws opc::Exception when the result is no valid part name or the
    // reference has a scheme, a query or a fragment.
    PartName resolveAgainstRoot() const;

    bool operator==(const URI& other) const = default;

private:
    std::u16string mText;
};

} // namespace opc::model
