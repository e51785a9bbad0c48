/*
 * Separates the launcher's own option from the interpreter's arguments in one pass, keeping
 * pointers into the scanned argv rather than copies.
 */
#include "launcher/StartupOptionScan.hpp"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

namespace launcher {

StartupOptionScan::StartupOptionScan(int argc, const char* const* argv)
{
    for (int i = 0; i < argc; ++i) {
        if (argv[i] == kOption && i + 1 < argc) {
            mOptions.clear();
            // Without compression "a,,b" gives "a", "" and "b".
            boost::algorithm::split(mOptions, std::string_view(argv[i + 1]), boost::algorithm::is_any_of(","),
                                    boost::algorithm::token_compress_off);
            ++i;
            continue;
        }
        mArguments.push_back(argv[i]);
    }
    // The closing null is not an argument: argumentCount subtracts it, and argumentTexts stops
    // before it because a std::string cannot be built from null.
    mArguments.push_back(nullptr);
}

std::vector<std::string> StartupOptionScan::argumentTexts() const
{
    return {mArguments.begin(), mArguments.end() - 1};
}

} // namespace launcher
