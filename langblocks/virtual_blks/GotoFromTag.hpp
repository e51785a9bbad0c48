#pragma once
// The tag rules the Goto, From and Goto Tag Visibility blocks share: a tag is stripped of the white
// space at either end, and a valid tag is a name of the numeric product of at most
// GOTO_FROM_TAG_MAX_LENGTH characters.

#include <optional>
#include <string>

class VNBlock;
class vnsvDiagnosticImpl;

inline constexpr int GOTO_FROM_TAG_MAX_LENGTH = 63;

// The stripped tag of a raw parameter value; none when there is no value or nothing is left.
std::optional<std::string> gotoFromStrippedTag(const char* raw);
// Whether a stripped tag is valid.
bool gotoFromTagIsValid(const std::string& stripped);
// The stripped tag when the raw value gives a valid one.
std::optional<std::string> gotoFromValidTag(const char* raw);
// Vantric:blocks:InvGotoFromTagName(the block's full path, 63) as a diagnostic of the block.
vnsvDiagnosticImpl* gotoFromInvalidTagDiagnostic(const VNBlock* block);
