#pragma once
// The object behind a configuration handle.

#include "buildinfo/vn_export.hpp"

class VNConfigSet;

class VN_EXPORT QBInterface {
public:
    static const VNConfigSet* getObject(const VNConfigSet* configSet) noexcept { return configSet; }
};
