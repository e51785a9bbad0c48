#pragma once
// Release names of the modelling product.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

class VN_EXPORT vnsVantricVersions {
public:
    // The name of the running release ("2025.1").
    static vnsvString getCurrentReleaseName();
};
