#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

// The diagram's signals manager (vnes::SignalsManager) comes with the numbered port base; until it
// is here no event can reach a listener.
[[noreturn]] void notAvailable(const char* operation)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(operation), ""));
}

} // namespace

namespace vnlinks {

void fireCollectOpenGraphs(VNRootBD*, std::set<vnGraph*>&)
{
    notAvailable("fireCollectOpenGraphs");
}

void fireLibraryBlockReplaced(VNRootBD*&, VNBlock*&, VNBlock*&)
{
    notAvailable("fireLibraryBlockReplaced");
}

void fireBlockLinkEvent(VNBlock*&, VN_Event_Type_Tag)
{
    notAvailable("fireBlockLinkEvent");
}

void fireBlockInstantiated(VNBlock*&, VN_Event_Type_Tag)
{
    notAvailable("fireBlockInstantiated");
}

bool isLibraryHarnessOpen(VNRootBD*, vn::simharness::VnHarnessManager*)
{
    notAvailable("isLibraryHarnessOpen");
}

} // namespace vnlinks

VN_FILE_STATICS();
