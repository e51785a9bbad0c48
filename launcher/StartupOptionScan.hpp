#pragma once
// The launcher's own command-line option: "-qxstartup" followed by a comma-separated list of the
// runtime's start-up options. Every other argument belongs to the interpreter.

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

class StartupOptionScan {
public:
    static constexpr std::string_view kOption = "-qxstartup";

    // Scans every argument, the program name included. The value of the last option is split at each
    // comma (empty fields kept) into the option list; both words of every option are left out of the
    // filtered arguments. A "-qxstartup" with nothing after it is an ordinary argument.
    StartupOptionScan(int argc, const char* const* argv);

    // Empty when the command line has no option with a value.
    const std::vector<std::string>& options() const { return mOptions; }

    // The filtered arguments, in their order, and an argv of them (null-terminated) that stays valid
    // while the scan and the scanned argv live.
    int argumentCount() const { return static_cast<int>(mArguments.size()) - 1; }
    const char** arguments() { return mArguments.data(); }
    std::vector<std::string> argumentTexts() const;

private:
    std::vector<std::string> mOptions;
    std::vector<const char*> mArguments;
};

} // namespace launcher
