#pragma once
// The core properties of a package (the "/docProps/core.xml" part that a package-level relationship
// of the core-properties type points at). Every property is optional.

#include "buildinfo/vn_export.hpp"

#include <optional>
#include <string>

namespace opc::props {

class VN_EXPORT CoreProperties {
public:
    CoreProperties() = default;
    CoreProperties(std::u16string contentType, std::u16string title, std::u16string creator)
        : mContentType(std::move(contentType)), mTitle(std::move(title)), mCreator(std::move(creator))
    {
    }

    // The current time in the form the "created" property takes ("2016-03-01T12:00:00Z", UTC).
    static std::u16string getCurrentTime();

    const std::optional<std::u16string>& getContentType() const noexcept { return mContentType; }
    const std::optional<std::u16string>& getTitle() const noexcept { return mTitle; }
    const std::optional<std::u16string>& getCreator() const noexcept { return mCreator; }
    const std::optional<std::u16string>& getCreated() const noexcept { return mCreated; }
    const std::optional<std::u16string>& getRevision() const noexcept { return mRevision; }
    const std::optional<std::u16string>& getVersion() const noexcept { return mVersion; }

    void setContentType(std::u16string value) { mContentType = std::move(value); }
    void setTitle(std::u16string value) { mTitle = std::move(value); }
    void setCreator(std::u16string value) { mCreator = std::move(value); }
    void setCreated(std::u16string value) { mCreated = std::move(value); }
    void setRevision(std::u16string value) { mRevision = std::move(value); }
    void setVersion(std::u16string value) { mVersion = std::move(value); }

    bool operator==(const CoreProperties&) const = default;

private:
    std::optional<std::u16string> mContentType;
    std::optional<std::u16string> mTitle;
    std::optional<std::u16string> mCreator;
    std::optional<std::u16string> mCreated;
    std::optional<std::u16string> mRevision;
    std::optional<std::u16string> mVersion;
};

} // namespace opc::props
