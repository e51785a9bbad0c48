#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::atomic<utPrintfHandler> handler{nullptr};

int emit(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        return n;
    }
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));

    if (utPrintfHandler h = handler.load()) {
        h(text.c_str());
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return n;
}

} // namespace

int utPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = emit(format, args);
    va_end(args);
    return n;
}

int vnPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = emit(format, args);
    va_end(args);
    return n;
}

utPrintfHandler utSetPrintfHandler(utPrintfHandler h)
{
    return handler.exchange(h);
}
