#include "platform/dxruntime/foundation/SegvCleanup.hpp"

#include "platform/dxruntime/foundation/FatalException.hpp"

namespace {

// What a crash in the guarded method becomes in the stand-in: it carries the jump point's value.
struct SegvSignal {
    int value;
};

bool& continueSetting() noexcept
{
    static bool on = true;
    return on;
}

mnExceptionListener& installedListener() noexcept
{
    static mnExceptionListener listener = nullptr;
    return listener;
}

} // namespace

namespace Korbelt::System::Unix {

bool SegvCleanup::canContinue() noexcept
{
    return continueSetting();
}

void SegvCleanup::setCanContinue(bool on) noexcept
{
    continueSetting() = on;
}

void SegvCleanup::call(const std::function<void()>& method)
{
    try {
        method();
    } catch (const SegvSignal& signal) {
        if (!canContinue()) {
            if (mnExceptionListener listener = mnGetExceptionListener()) {
                listener();
            }
        }
        throw Korbelt::System::FatalException(signal.value);
    }
}

void SegvCleanup::raiseSegv(int value)
{
    throw SegvSignal{value};
}

} // namespace Korbelt::System::Unix

mnExceptionListener mnGetExceptionListener() noexcept
{
    return installedListener();
}

void mnSetExceptionListener(mnExceptionListener listener) noexcept
{
    installedListener() = listener;
}
