/*
 * Keeps one process-wide shadowing check behind a mutex. CheckShadowing copies it under the lock
 * and calls the copy after unlocking, so a check may install another without deadlock.
 */
#include "platform/blockdiagram/modelfileio/vnFileState.hpp"

#include <mutex>
#include <utility>

namespace {

std::mutex gMutex;

vnFileState::ShadowingCheck& installedCheck()
{
    static vnFileState::ShadowingCheck check;
    return check;
}

} // namespace

vnsvDiagnosticImpl* vnFileState::CheckShadowing(const VNRootBD* diagram, int option)
{
    ShadowingCheck check;
    {
        std::lock_guard lock(gMutex);
        check = installedCheck();
    }
    return check ? check(diagram, option) : nullptr;
}

vnFileState::ShadowingCheck vnFileState::setShadowingCheck(ShadowingCheck check)
{
    std::lock_guard lock(gMutex);
    std::swap(installedCheck(), check);
    // After the swap the parameter holds the replaced check.
    return check;
}
