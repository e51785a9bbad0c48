#pragma once
// The engine's message stack: what failing editor services report for the user to see, and the
// scope that lets it take those reports (true) or keep them away (false). Scopes nest; each puts
// back the setting it found. The stack takes reports outside any scope.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace vnsv::util {

class VN_EXPORT MStackEnabler {
public:
    explicit MStackEnabler(bool enable) noexcept;
    ~MStackEnabler();
    MStackEnabler(const MStackEnabler&) = delete;
    MStackEnabler& operator=(const MStackEnabler&) = delete;

    static bool isEnabled() noexcept;
    // Puts the message (its name, "Vantric:General:BlockPathNotFound") on the stack while it is
    // enabled.
    static void report(const std::string& name);
    // What the stack holds, oldest first; clearReported empties it.
    static const std::vector<std::string>& reported() noexcept;
    static void clearReported() noexcept;

private:
    bool mPrevious;
};

} // namespace vnsv::util
