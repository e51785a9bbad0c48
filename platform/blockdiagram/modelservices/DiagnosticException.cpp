#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace vnsv::except {

namespace {

const resource_core::BaseMsgID& emptyDiagnosticMessage()
{
    static const Vantric::General::InternalError* message = new Vantric::General::InternalError("empty diagnostic");
    return *message;
}

} // namespace

DiagnosticException::DiagnosticException(vnsvDiagnosticImpl diagnostic)
    : mDiagnostic(std::move(diagnostic)), mWhat(fl::i18n::to_string(mDiagnostic.empty()
                                                                         ? fl::i18n::MessageCatalog::get_message(emptyDiagnosticMessage())
                                                                         : mDiagnostic.items.front().text()))
{
}

DiagnosticException::~DiagnosticException() = default;

const char* DiagnosticException::what() const noexcept
{
    return mWhat.c_str();
}

const resource_core::BaseMsgID& DiagnosticException::get_message_id() const noexcept
{
    if (mDiagnostic.empty() || mDiagnostic.items.front().message == nullptr) {
        return emptyDiagnosticMessage();
    }
    return *mDiagnostic.items.front().message;
}

} // namespace vnsv::except
