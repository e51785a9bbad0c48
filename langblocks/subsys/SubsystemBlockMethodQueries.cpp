/*
 * Turns six queries about a subsystem's solver methods into internal errors, each passing its own
 * name to notAvailable. That helper never returns, which is why the bool methods need no return
 * statement.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string>

namespace {

// Compiled systems do not record their methods yet: asking is an internal error until they do.
[[noreturn]] void notAvailable(const char* query)
{
    // The query name is built into the message, for example "SubsystemBlock::UpdateMethodExists is
    // not available". A renamed method needs its string changed too.
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::General::InternalError(std::string("SubsystemBlock::") + query + " is not available"), ""));
}

} // namespace

bool SubsystemBlock::UpdateMethodExists() const
{
    notAvailable("UpdateMethodExists");
}

bool SubsystemBlock::DerivMethodExists() const
{
    notAvailable("DerivMethodExists");
}

bool SubsystemBlock::ConstraintsMethodExists() const
{
    notAvailable("ConstraintsMethodExists");
}

bool SubsystemBlock::ForcingFunctionMethodExists() const
{
    notAvailable("ForcingFunctionMethodExists");
}

bool SubsystemBlock::MassMatrixMethodExists() const
{
    notAvailable("MassMatrixMethodExists");
}

bool SubsystemBlock::ProjectionMethodExists() const
{
    notAvailable("ProjectionMethodExists");
}

VN_FILE_STATICS();
