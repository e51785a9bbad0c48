#pragma once
// The options of one save of a diagram: the release the file is saved for and the package writer
// the parts go to (not owned; null when the file is not saved as a package).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

class vnsPackageWriter;

class VN_EXPORT vnSaveOptions {
public:
    vnSaveOptions(const vnu::VantricVersion& targetVersion, vnsPackageWriter* writer) noexcept
        : mTargetVersion(targetVersion), mWriter(writer)
    {
    }

    const vnu::VantricVersion& getTargetVersion() const noexcept { return mTargetVersion; }
    vnsPackageWriter* getPackageWriter() const noexcept { return mWriter; }

private:
    vnu::VantricVersion mTargetVersion;
    vnsPackageWriter* mWriter;
};
