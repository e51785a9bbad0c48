#pragma once
// The code-generation layer's last error text, and the relay that turns it into an exception.

// The last error text (null when none is set).
const char* SFun_getLastError() noexcept;
// Replaces the last error text with a copy of the given one; null clears it.
void SFun_setLastError_c(const char* text);

namespace XCG {

// Takes the last error text, clears it and throws std::runtime_error carrying the text (an empty
// text when none was set).
[[noreturn]] void raiseLastError();

} // namespace XCG
