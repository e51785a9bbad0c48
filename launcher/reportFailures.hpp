#pragma once
// The launcher's outermost handler: nothing thrown leaves the program unreported.

#include <cstdio>
#include <exception>
#include <utility>

namespace launcher {

inline constexpr const char* kUnknownFailure = "Unknown internal errors.";

// The result of `body`, or -1 once what it threw is on standard error: a standard exception's text,
// anything else as kUnknownFailure, each followed by a line end.
template <class Body>
int reportFailures(Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& e) {
        std::fputs(e.what(), stderr);
        std::fputc('\n', stderr);
    } catch (...) {
        std::fputs(kUnknownFailure, stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    return -1;
}

} // namespace launcher
