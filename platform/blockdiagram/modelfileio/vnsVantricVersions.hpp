#pragma once
// Release names of the modelling product.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"

class VN_EXPORT vnsVantricVersions {
public:
    // The name of the running release ("2025.1").
    static vnsvString getCurrentReleaseName();
    // The version of a release name "<major>.<minor>" ("2016.1" is {2016, 1}); a text that names
    // no release gives the no-release version (major -1).
    static vnu::VantricVersion getVersion(const vnsvString& releaseName);
};
