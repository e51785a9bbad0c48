#pragma once
// Collects what vnPrintf prints while it lives (the print handler is restored to the default at
// its end), for tests that read a printout back.

#include <string>
#include <vector>

namespace vntest {

class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    // The text printed so far, and the same split at its line ends.
    const std::string& text() const;
    std::vector<std::string> lines() const;
};

} // namespace vntest
