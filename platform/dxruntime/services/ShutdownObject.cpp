#include "platform/dxruntime/services/ShutdownObject.hpp"

#include <atomic>
#include <new>

namespace {

std::atomic<std::size_t> live{0};

} // namespace

ShutdownObject::ShutdownObject(const char* name) : objectName(name == nullptr ? "" : name) {}

ShutdownObject::~ShutdownObject() = default;

void ShutdownObject::exitState(bool) const {}

bool ShutdownObject::isOkToExit() const
{
    return true;
}

void ShutdownObject::closeAllWindows() const {}

void ShutdownObject::shutdown() {}

void ShutdownObject::terminate() const {}

void* ShutdownObject::operator new(std::size_t size)
{
    void* memory = ::operator new(size);
    ++live;
    return memory;
}

void ShutdownObject::operator delete(void* memory) noexcept
{
    if (memory != nullptr) {
        --live;
    }
    ::operator delete(memory);
}

std::size_t ShutdownObject::liveObjects() noexcept
{
    return live.load();
}
