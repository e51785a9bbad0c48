#pragma once
// The message catalogue: turns message identifiers into text.
//
// The catalogues live in the install tree, one file per catalogue under resources/messages/ (written
// by the build from the message tables). A key answers with its text, holes filled ({n} is hole n,
// counted from 1); a key that has no text, or that the catalogue lacks, answers with a readable
// fallback that names the catalogue, the key and the arguments:
//     Vantric:DataType:OutputPortCannotAcceptMixedDataType(3, "m/b")
// A lookup never fails. Until MessageCatalogInit succeeds, the first lookup reads the catalogues of
// fl::filesystem::get_install_path().

#include "buildinfo/vn_export.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/dxruntime/i18n/KrLocale.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace fl::i18n {

class VN_EXPORT MessageCatalog {
public:
    // Reads every catalogue below <installPath>/resources/messages. False, with the catalogues read
    // before left as they were, when that directory is missing or holds no catalogue.
    static bool MessageCatalogInit(const std::u16string& installPath);

    // The text of a message in a locale (the stand-in has one language: every locale reads the same).
    static std::u16string get_message(const resource_core::BaseMsgID& message, const KrLocale& locale);
    static std::u16string get_message(const resource_core::BaseMsgID& message)
    {
        return get_message(message, KrLocale::global());
    }

    // Whether the catalogue knows the key (with or without a text).
    static bool has_message(std::string_view catalog, std::string_view key);

    // The text of a message the catalogue has no text for.
    static std::u16string fallback_text(const resource_core::BaseMsgID& message);
    // A text with its holes filled; a hole number the arguments do not reach stays as written.
    static std::u16string fill_holes(std::u16string_view text, const std::vector<resource_core::MsgArgument>& arguments);

    // Number of lookups (get_message and has_message) since the process started, for tests that
    // check that something does not consult the catalogue.
    static long lookup_count();
};

} // namespace fl::i18n
