#pragma once
// A text that is either plain (a byte string or a shared UTF-16 string) or a message identifier that
// stands for it. Prompts, descriptions and dialog choices travel in this form, so that building a
// parameter list at load time looks nothing up in the catalogue: an identifier's texts are looked up
// when first read.
//
// Two caches hold the text as dialogs show it (display text) and as a parameter value spells it (value
// text). They start empty, are filled by createValues (on assign, or by a reader that finds its cache
// empty) and are never cleared; a copy starts with empty caches again and shares the identifier.

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class VN_EXPORT vnsvStringOrID {
public:
    using MsgIDHandle = std::shared_ptr<const resource_core::BaseMsgID>;
    // In this order: a byte string, a shared UTF-16 string, a shared identifier.
    using Content = std::variant<std::string, vnsvString, MsgIDHandle>;

    // Content: an empty byte string.
    vnsvStringOrID() noexcept = default;
    vnsvStringOrID(std::nullptr_t) noexcept {}
    // The null form, then assign(text).
    vnsvStringOrID(const char* text);
    // Shares the identifier; no lookup.
    vnsvStringOrID(MsgIDHandle id);
    template <class Msg>
        requires std::derived_from<Msg, resource_core::BaseMsgID>
    vnsvStringOrID(std::shared_ptr<Msg> id) : vnsvStringOrID(MsgIDHandle(std::move(id)))
    {
    }
    // Content copied (a byte string is copied, a shared string and an identifier shared); the caches
    // and the extra handle start empty.
    vnsvStringOrID(const vnsvStringOrID& other);
    vnsvStringOrID& operator=(const vnsvStringOrID& other);
    vnsvStringOrID(vnsvStringOrID&&) noexcept = default;
    vnsvStringOrID& operator=(vnsvStringOrID&&) noexcept = default;
    ~vnsvStringOrID() = default;

    // Null or empty text: an empty shared string. A catalogue identifier ("Vantric:dialog:Classic_CB")
    // the catalogue knows: that identifier. Anything else: a byte-string copy. Then both caches.
    void assign(const char* text);
    // Computes both caches from the content.
    void createValues() const;

    // The texts, computed on first use.
    const vnsvString& getDisplayText() const;
    const vnsvString& getValueText() const;
    // The caches as they stand, computed or not.
    const vnsvString& displayCache() const noexcept { return mDisplay; }
    const vnsvString& valueCache() const noexcept { return mValue; }

    const Content& content() const noexcept { return mContent; }
    // The identifier, or null when the content is text.
    const MsgIDHandle* getID() const noexcept { return std::get_if<MsgIDHandle>(&mContent); }
    const std::shared_ptr<void>& extra() const noexcept { return mExtra; }

    // Recognises a catalogue identifier ("<product>:<component>:<key>" whose key the catalogue knows)
    // and stores it, with the arguments, as the content. False, content unchanged, otherwise.
    bool tryAsID(const std::string& text, const std::vector<resource_core::MsgArgument>& arguments);

    // Turns content into text: display text with the flag true, value text with it false.
    struct VN_EXPORT string_value_visitor {
        bool display;
        vnsvString operator()(const std::string& bytes) const;
        vnsvString operator()(const vnsvString& text) const;
        vnsvString operator()(const MsgIDHandle& id) const;
    };

private:
    Content mContent;
    mutable vnsvString mDisplay;
    mutable vnsvString mValue;
    std::shared_ptr<void> mExtra;
};
