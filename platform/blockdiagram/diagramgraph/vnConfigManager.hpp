#pragma once
// The configuration facts of a diagram that came from its file.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

#include <string>

class VNRootBD;

class VN_EXPORT vnConfigManager {
public:
    // The product release the diagram's file was saved with; no release (major -1) without a
    // diagram or when the file named none.
    static vnu::VantricVersion getVantricVersionSpecifiedInFile(const VNRootBD* diagram) noexcept;

    // --- graphical interface and logging
    // The revision text of the diagram's configuration; empty without a diagram or revision.
    static std::u16string getRevision(const VNRootBD* diagram);
};
