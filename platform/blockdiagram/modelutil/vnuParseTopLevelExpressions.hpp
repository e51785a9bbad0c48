#pragma once
// Splits a text of the numeric product's language into its top-level expressions and its comments:
// commas outside brackets ((), [], {}) and outside quoted texts separate expressions; "%" outside a
// quoted text starts a comment that runs to the end of its line. Each expression is trimmed of white
// space; empty ones (nothing between two commas, or a text of blanks) are not listed.
//
// A quote starts a quoted text unless it follows a name, a number, a closing bracket, a quote or a
// dot (there it transposes); a doubled quote inside a quoted text stands for one quote.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class vnsvDiagnosticImpl;

// Fills the two lists (emptied first) and returns null, or a diagnostic for a bracket that closes
// what is not open (or another kind), a bracket left open, or a quoted text left open. On failure
// the lists hold what was found before the fault.
VN_EXPORT vnsvDiagnosticImpl* vnuParseTopLevelExpressions(const std::u16string& text,
                                                          std::vector<std::u16string>& expressions,
                                                          std::vector<std::u16string>& comments);
