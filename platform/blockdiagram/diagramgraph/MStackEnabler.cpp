/*
 * Gates a process-wide message list with one shared flag that each scope sets and later restores.
 */
#include "platform/blockdiagram/diagramgraph/MStackEnabler.hpp"

namespace vnsv::util {

namespace {

bool gEnabled = true;

std::vector<std::string>& stack()
{
    static std::vector<std::string> messages;
    return messages;
}

} // namespace

// The old setting is saved before the body overwrites it; restoring it properly relies on scopes
// ending in reverse order.
MStackEnabler::MStackEnabler(bool enable) noexcept : mPrevious(gEnabled)
{
    gEnabled = enable;
}

MStackEnabler::~MStackEnabler()
{
    gEnabled = mPrevious;
}

bool MStackEnabler::isEnabled() noexcept
{
    return gEnabled;
}

void MStackEnabler::report(const std::string& name)
{
    // A report made while disabled is dropped, not held back for later.
    if (gEnabled) {
        stack().push_back(name);
    }
}

const std::vector<std::string>& MStackEnabler::reported() noexcept
{
    return stack();
}

void MStackEnabler::clearReported() noexcept
{
    stack().clear();
}

} // namespace vnsv::util
