#pragma once
// The configuration facts of a diagram that came from its file.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

class VNRootBD;

class VN_EXPORT vnConfigManager {
public:
    // The product release the diagram's file was saved with; no release (major -1) without a
    // diagram or when the file named none.
    static vnu::VantricVersion getVantricVersionSpecifiedInFile(const VNRootBD* diagram) noexcept;
};
