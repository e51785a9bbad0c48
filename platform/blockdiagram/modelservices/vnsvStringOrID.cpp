#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <string_view>

vnsvStringOrID::vnsvStringOrID(const char* text) : vnsvStringOrID(nullptr)
{
    assign(text);
}

vnsvStringOrID::vnsvStringOrID(MsgIDHandle id) : mContent(std::in_place_index<2>, std::move(id)) {}

vnsvStringOrID::vnsvStringOrID(const vnsvStringOrID& other) : mContent(other.mContent) {}

vnsvStringOrID& vnsvStringOrID::operator=(const vnsvStringOrID& other)
{
    if (this != &other) {
        mContent = other.mContent;
        mDisplay = vnsvString();
        mValue = vnsvString();
        mExtra.reset();
    }
    return *this;
}

void vnsvStringOrID::assign(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        mContent.emplace<1>();
    } else {
        const std::string bytes(text);
        if (!tryAsID(bytes, {})) {
            mContent.emplace<0>(bytes);
        }
    }
    createValues();
}

void vnsvStringOrID::createValues() const
{
    vnsvString display = std::visit(string_value_visitor{true}, mContent);
    if (!display.equals(mDisplay)) {
        mDisplay = std::move(display);
    }
    vnsvString value = std::visit(string_value_visitor{false}, mContent);
    if (!value.equals(mValue)) {
        mValue = std::move(value);
    }
}

const vnsvString& vnsvStringOrID::getDisplayText() const
{
    if (mDisplay.c_str()[0] == u'\0') {
        createValues();
    }
    return mDisplay;
}

const vnsvString& vnsvStringOrID::getValueText() const
{
    if (mValue.c_str()[0] == u'\0') {
        createValues();
    }
    return mValue;
}

namespace {

bool isIdentifierWord(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

} // namespace

bool vnsvStringOrID::tryAsID(const std::string& text, const std::vector<resource_core::MsgArgument>& arguments)
{
    // Exactly "<product>:<component>:<key>", each part a plain word; then the catalogue decides.
    const auto first = text.find(':');
    if (first == std::string::npos) {
        return false;
    }
    const auto second = text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
        return false;
    }
    const std::string_view all(text);
    const std::string_view catalog = all.substr(0, second);
    const std::string_view key = all.substr(second + 1);
    if (!isIdentifierWord(all.substr(0, first)) || !isIdentifierWord(catalog.substr(first + 1)) ||
        !isIdentifierWord(key)) {
        return false;
    }
    if (!fl::i18n::MessageCatalog::has_message(catalog, key)) {
        return false;
    }
    auto id = std::make_shared<resource_core::BaseMsgID>(catalog, key, static_cast<unsigned>(arguments.size()));
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        id->setArgument(i, arguments[i]);
    }
    mContent.emplace<2>(std::move(id));
    return true;
}

vnsvString vnsvStringOrID::string_value_visitor::operator()(const std::string& bytes) const
{
    // Byte strings are UTF-8; dialogs and parameter values spell them the same way.
    return vnsvString(fl::i18n::to_ustring(bytes));
}

vnsvString vnsvStringOrID::string_value_visitor::operator()(const vnsvString& text) const
{
    return text;
}

vnsvString vnsvStringOrID::string_value_visitor::operator()(const MsgIDHandle& id) const
{
    if (id == nullptr) {
        return vnsvString();
    }
    return vnsvString(vnsvGetMessageFromMessageIDAsUString(*id, display));
}
