#pragma once
// The runtime's guards around native code: the segmentation-violation guard and the exception
// listener that explains a crash. The stand-in guard calls the method it is given; a test raises a
// "signal" inside it with raiseSegv.

#include "buildinfo/vn_export.hpp"

#include <functional>

namespace Korbelt::System::Unix {

class VN_EXPORT SegvCleanup {
public:
    SegvCleanup() = default;
    SegvCleanup(const SegvCleanup&) = delete;
    SegvCleanup& operator=(const SegvCleanup&) = delete;

    // Whether the guard can continue after a signal (the process-wide setting; true by default).
    static bool canContinue() noexcept;
    static void setCanContinue(bool on) noexcept;

    // Runs the call. When the guard can continue, a jump point is set first and a signal inside the
    // call throws Korbelt::System::FatalException with the value delivered to the jump point;
    // otherwise the call runs without one and a signal reaches the installed exception listener,
    // after which the signal's exception leaves the call.
    void call(const std::function<void()>& method);

    // For tests: the native code of a method crashes with the value for the jump point.
    [[noreturn]] static void raiseSegv(int value);
};

} // namespace Korbelt::System::Unix

// The listener run when native code crashes (null: none), and its installation; the setter answers
// nothing, the getter the one installed.
using mnExceptionListener = void (*)();
VN_EXPORT mnExceptionListener mnGetExceptionListener() noexcept;
VN_EXPORT void mnSetExceptionListener(mnExceptionListener listener) noexcept;
