#pragma once
// The code generator's assertion reporting: a code constructor reports an invariant it finds broken
// (its text and the source path of the check). The stand-in keeps the reports, in order, for the
// process; code construction goes on.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

VN_EXPORT void client_assertion_failed(const char* text, const char* sourcePath, int line);

namespace CG::assertions {

struct VN_EXPORT Report {
    std::string text;
    std::string sourcePath;
    int line = 0;
};
// Every report so far, in order (tests clear it before they look).
VN_EXPORT std::vector<Report>& reported();

} // namespace CG::assertions
