#pragma once
// Collects what vnPrintf prints and what is written to the standard output stream while it lives,
// in the order it comes, for tests that read a printout back; at its end both go back to where they
// went before.

#include "platform/dxruntime/baseutil/utPrintf.hpp"

#include <memory>
#include <streambuf>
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

private:
    std::unique_ptr<std::streambuf> mStdoutBuffer;
    std::streambuf* mSavedStdout;
    utPrintfHandler mPreviousHandler;
};

} // namespace vntest
