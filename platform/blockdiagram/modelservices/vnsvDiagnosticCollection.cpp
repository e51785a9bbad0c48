#include "platform/blockdiagram/modelservices/vnsvDiagnosticCollection.hpp"

#include <memory>

namespace vnsv::except {

void DiagnosticCollection::add(vnsvDiagnosticImpl*&& diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    diagnostic = nullptr;
    if (owned != nullptr) {
        diagnostics.push_back(std::move(*owned));
    }
}

vnsvDiagnosticImpl* createDiagnostic(const DiagnosticCollection& collection)
{
    if (collection.empty()) {
        return nullptr;
    }
    auto joined = std::make_unique<vnsvDiagnosticImpl>();
    for (const vnsvDiagnosticImpl& d : collection.diagnostics) {
        joined->items.insert(joined->items.end(), d.items.begin(), d.items.end());
    }
    return joined.release();
}

} // namespace vnsv::except
