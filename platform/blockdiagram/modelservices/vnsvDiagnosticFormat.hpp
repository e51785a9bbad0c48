#pragma once
// A diagnostic as one text, for a caller that keeps a failure to show it later.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

#include <string>
#include <string_view>

// The diagnostic as one text: each item's message on a line of its own, each cause below its item on
// lines that begin with the prefix (once more per level) and a space. Empty for null. The flag is
// not used.
VN_EXPORT std::u16string vnsvSerializeToFormattedUStringCreate(const vnsvDiagnosticImpl* diagnostic, bool flag,
                                                               std::u16string_view prefix);
