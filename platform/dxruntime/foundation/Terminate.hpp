#pragma once
// The foundation's report of a broken internal invariant: the message, the source file, the line and
// the function text. In the product it ends the process; the stand-in throws fl::diag::Terminated
// carrying the four, so that a test can see the report and the process lives on.

#include "buildinfo/vn_export.hpp"

#include <stdexcept>
#include <string>

namespace fl::diag {

class VN_EXPORT Terminated : public std::logic_error {
public:
    Terminated(const char* message, const char* file, int line, const char* function);
    const std::string& file() const noexcept { return mFile; }
    int line() const noexcept { return mLine; }
    const std::string& function() const noexcept { return mFunction; }

private:
    std::string mFile;
    int mLine;
    std::string mFunction;
};

[[noreturn]] VN_EXPORT void terminate(const char* message, const char* file, int line, const char* function);

} // namespace fl::diag
