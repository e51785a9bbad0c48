#pragma once
// The model services' diagnostic functions.
//
// Ownership: a function that returns a diagnostic hands it to the caller. A function that takes a
// diagnostic by reference and throws, reports, joins or attaches it takes it over and sets the
// caller's pointer to null; each also accepts a temporary pointer. A null diagnostic means that there
// is nothing to report. Warnings go to a process-wide recorder (vnsv::recordedWarnings).

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A new diagnostic of one item; the byte string is the help key (callers pass it empty).
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateDiagnostic(const resource_core::BaseMsgID& message, const char* helpKey);
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateDiagnostic(const resource_core::BaseMsgID& message, const std::string& helpKey);
// The same, about the given objects (a block's handle is a double); a null array counts as none.
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateDiagnostic(const double* handles, int count, const resource_core::BaseMsgID& message,
                                                   const char* helpKey);
// A new diagnostic about no object.
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateDiagnosticFromMessageID(const resource_core::BaseMsgID& message);

// Throws the diagnostic as a vnsv::except::DiagnosticException; a null diagnostic throws an internal
// error. The text is not used (callers pass null).
[[noreturn]] VN_EXPORT void vnsvThrowIExceptionFromDiagnostic(vnsvDiagnosticImpl*& diagnostic, const char* text = nullptr);
[[noreturn]] VN_EXPORT void vnsvThrowIExceptionFromDiagnostic(vnsvDiagnosticImpl*&& diagnostic, const char* text = nullptr);
// The same for a diagnostic held in a plain pointer (taken over), as conversions that have no
// diagnostic result raise the out-of-memory diagnostic.
[[noreturn]] VN_EXPORT void vnsvThrowQBDException(vnsvDiagnosticImpl* diagnostic);

// Records the diagnostic as a warning and goes on; null records nothing.
VN_EXPORT void vnsvReportAsWarning(vnsvDiagnosticImpl*& diagnostic);
VN_EXPORT void vnsvReportAsWarning(vnsvDiagnosticImpl*&& diagnostic);
// Records the message as a warning about the object, once per object and message.
VN_EXPORT void vnsvReportAsWarningOnce(const resource_core::BaseMsgID& message, const void* object);
// Records the message as a warning only the first time any message is reported with the key.
VN_EXPORT void vnsvReportAsWarningOnce(const resource_core::BaseMsgID& message, const std::u16string& key);

// Appends the second diagnostic's items to the first; a null first becomes the second. The second is
// taken over either way; joining a diagnostic with itself changes nothing. The flag is not used.
VN_EXPORT void vnsvConcatenateDiagnosticsNoCheck(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl*& second, bool flag);
VN_EXPORT void vnsvConcatenateDiagnosticsNoCheck(vnsvDiagnosticImpl*& first, vnsvDiagnosticImpl*&& second, bool flag);

// Adds the cause to the causes of item `index` of the diagnostic, taking the cause over. A null
// diagnostic or an index it does not have throws std::out_of_range (the cause is released). A null
// cause adds nothing.
VN_EXPORT void vnsvAddCauseToDiagnosticItem(vnsvDiagnosticImpl*& diagnostic, std::size_t index, vnsvDiagnosticImpl*& cause);
VN_EXPORT void vnsvAddCauseToDiagnosticItem(vnsvDiagnosticImpl*& diagnostic, std::size_t index, vnsvDiagnosticImpl*&& cause);

// A caught foundation exception as a new diagnostic: a thrown diagnostic gives a copy of itself, a
// message exception its message, the out-of-memory error the out-of-memory diagnostic, any other an
// internal error with its text. The items are marked as made from an exception. The flag is not used.
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateDiagnosticFromIException(const fl::except::IException& exception, bool flag);

// A diagnostic restored from its XML form (the text a service stored for it); null when the text
// holds none. The stand-in keeps no XML form of diagnostics, so every text gives null.
VN_EXPORT vnsvDiagnosticImpl* vnsvRestoreDiagnosticFromXMLFragment(const std::string& text);
// The number of items; 0 for null.
VN_EXPORT std::size_t vnsvGetNumItemsInDiagnostic(const vnsvDiagnosticImpl* diagnostic);
// Releases a diagnostic that is neither thrown nor reported.
VN_EXPORT void vnsvDiscardDiagnostic(vnsvDiagnosticImpl*& diagnostic);
VN_EXPORT void vnsvDiscardDiagnostic(vnsvDiagnosticImpl*&& diagnostic);

// The last error: a diagnostic that a service keeps for callers that only test whether it failed.
// Setting takes the diagnostic over and releases the one held before; clearing releases it.
VN_EXPORT void vnsvSetLastError(vnsvDiagnosticImpl* diagnostic);
VN_EXPORT const vnsvDiagnosticImpl* vnsvGetLastError();
VN_EXPORT void vnsvClearLastError();

// A new out-of-memory diagnostic; and whether a diagnostic is one.
VN_EXPORT vnsvDiagnosticImpl* vnsvCreateOutOfMemoryDiagnostic();
VN_EXPORT bool vnsvIsOutOfMemoryDiagnostic(const vnsvDiagnosticImpl* diagnostic);

// The catalogue text of a message, holes filled: with the flag true as dialogs show it, with it false
// as a parameter value spells it.
VN_EXPORT std::u16string vnsvGetMessageFromMessageIDAsUString(const resource_core::BaseMsgID& message, bool display);
VN_EXPORT std::string vnsvGetMessageFromMessageIDAsStdString(const resource_core::BaseMsgID& message, bool display);

// Sets the objects of the diagnostic's last item (the last diagnostic of the error queue the
// diagnostic is) to the given handles; a null diagnostic or one without items changes nothing.
VN_EXPORT void vnsvSetHandlesInErrorQueueLastDiagnostic(vnsvDiagnosticImpl* diagnostic, const double* handles, int count);

// A hot link in a message: the display shows the label and, when it is clicked, runs the command,
// given the argument in parentheses when there is one. The text is <a href="...">label</a>, with
// "&", "<", ">" and '"' of every part written as character references; a tooltip, when not empty,
// is the link's title. The argument is passed as it stands: quoting it for the command is the
// caller's work.
VN_EXPORT std::u16string vnsvCreateHotlinkString(std::u16string_view command, std::u16string_view argument,
                                                 std::u16string_view label, std::u16string_view tooltip);

namespace vnsv {

// The warnings reported so far, in order, and the clearing of the record (the once-per-object
// memory of vnsvReportAsWarningOnce included).
VN_EXPORT std::vector<vnsvDiagnosticImpl> recordedWarnings();
VN_EXPORT void clearRecordedWarnings();

} // namespace vnsv
