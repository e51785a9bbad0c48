#pragma once
// The behaviours that a client type switches on for its shadow copies.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace connector::shadow_files {

class VN_EXPORT Behaviors {
public:
    virtual ~Behaviors() = 0;

    virtual bool isEnabled(const std::string& behavior) const = 0;
    virtual void enable(const std::string& behavior) = 0;
    virtual void disable(const std::string& behavior) = 0;
    virtual std::vector<std::string> enabledBehaviors() const = 0;
    virtual void loadDefaults(const std::u16string& clientType) = 0;
    virtual void reset() = 0;
};

} // namespace connector::shadow_files
