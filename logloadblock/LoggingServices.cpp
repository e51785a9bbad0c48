#include "logloadblock/LoggingServices.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace vng_blk::detail {

namespace {

template <class Service>
const Service& lookUp(const VNBlock* block, const char* name)
{
    const auto* service = dynamic_cast<const Service*>(block == nullptr ? nullptr : block->getContextService(name));
    if (service == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::NoEngineContext(name)));
    }
    return *service;
}

} // namespace

const vng::LoggingBlockContext& loggingService(const VNBlock* block)
{
    return lookUp<vng::LoggingBlockContext>(block, "LoggingBlockContext");
}

const DataTypeBlockContext& dataTypeService(const VNBlock* block)
{
    return lookUp<DataTypeBlockContext>(block, "DataTypeBlockContext");
}

void throwInternalError(const char* what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

} // namespace vng_blk::detail

VN_FILE_STATICS();
