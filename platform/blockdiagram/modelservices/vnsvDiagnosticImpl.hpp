#pragma once
// A diagnostic: an ordered list of items, each a message identifier with the objects it is about,
// its help key and the diagnostics that caused it. Plain data: tests read the items directly.
//
// Diagnostics travel by pointer (vnsvDiagnosticImpl*, null meaning success) through the services of
// vnsvDiagnosticServices.hpp, which create, join, throw, report and release them.

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class vnsvDiagnosticImpl;

struct VN_EXPORT vnsvDiagnosticItem {
    std::shared_ptr<const resource_core::BaseMsgID> message; // never null in items the services make
    std::vector<double> handles;                              // the objects (block handles), in order
    std::string helpKey;
    bool fromException = false; // made from a caught foundation exception
    std::vector<vnsvDiagnosticImpl> causes;

    // The message's identifier text ("Vantric:blocks:Key"); empty without a message.
    std::string identifier() const;
    // The message's catalogue text.
    std::u16string text() const;
};

class VN_EXPORT vnsvDiagnosticImpl {
public:
    vnsvDiagnosticImpl() = default;
    explicit vnsvDiagnosticImpl(vnsvDiagnosticItem item) { items.push_back(std::move(item)); }

    std::size_t size() const noexcept { return items.size(); }
    bool empty() const noexcept { return items.empty(); }

    std::vector<vnsvDiagnosticItem> items;
};

// One type under both names.
using vnsvDiagnostic = vnsvDiagnosticImpl;
