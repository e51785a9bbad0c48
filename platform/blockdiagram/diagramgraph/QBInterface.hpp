#pragma once
// The object behind a configuration handle.

class VNConfigSet;

class QBInterface {
public:
    static const VNConfigSet* getObject(const VNConfigSet* configSet) noexcept { return configSet; }
};
