#pragma once
// The options of one save of a diagram: the release the file is saved for and the package writer
// the parts go to (not owned; null when the file is not saved as a package).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

#include <string>
#include <utility>

class vnsPackageWriter;

class VN_EXPORT vnSaveOptions {
public:
    vnSaveOptions(const vnu::VantricVersion& targetVersion, vnsPackageWriter* writer) noexcept
        : mTargetVersion(targetVersion), mWriter(writer)
    {
    }

    const vnu::VantricVersion& getTargetVersion() const noexcept { return mTargetVersion; }
    vnsPackageWriter* getPackageWriter() const noexcept { return mWriter; }

    // --- target release
    // The name of the release an export saves for ("2016.1"); empty for a plain save in the
    // running release.
    const std::u16string& getTargetRelease() const noexcept { return mTargetRelease; }
    void setTargetRelease(std::u16string release) { mTargetRelease = std::move(release); }

private:
    vnu::VantricVersion mTargetVersion;
    vnsPackageWriter* mWriter;
    // --- target release
    std::u16string mTargetRelease;
};
