#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"

#include "platform/dxruntime/i18n/MessageCatalog.hpp"

std::string vnsvDiagnosticItem::identifier() const
{
    return message == nullptr ? std::string() : message->getName();
}

std::u16string vnsvDiagnosticItem::text() const
{
    return message == nullptr ? std::u16string() : fl::i18n::MessageCatalog::get_message(*message);
}
