#pragma once
// The model services' diagnostics gathered by a service that goes on past problems, and the hot
// links of message texts.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

#include <string>
#include <vector>

namespace vnsv::except {

// Diagnostics that a service gathers while it goes on past problems, in the order they came.
struct VN_EXPORT DiagnosticCollection {
    std::vector<vnsvDiagnosticImpl> diagnostics;
    // Takes the diagnostic over; null adds nothing.
    void add(vnsvDiagnosticImpl*&& diagnostic);
    bool empty() const noexcept { return diagnostics.empty(); }
};

// One diagnostic with every item of the collection, in order; null for an empty collection.
VN_EXPORT vnsvDiagnosticImpl* createDiagnostic(const DiagnosticCollection& collection);

} // namespace vnsv::except

// A hot link of message texts: the display text, which runs the command when followed. The
// stand-in's form is <a href="command">text</a>, with '&', '<', '>' and '"' written as entities;
// an empty command gives the display text alone (a link that runs nothing). The two other texts are
// the services' (callers pass them empty).
VN_EXPORT std::u16string vnsvCreateHotlinkString(const std::u16string& command, const std::u16string& a,
                                                 const std::u16string& display, const std::u16string& b);
