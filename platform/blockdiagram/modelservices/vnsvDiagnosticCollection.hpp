#pragma once
// The model services' diagnostics gathered by a service that goes on past problems.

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
