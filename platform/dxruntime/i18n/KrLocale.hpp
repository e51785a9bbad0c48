#pragma once
// A locale of the i18n library, as the C library knows it. The process locale (global()) is the one
// the C library takes from the environment for character handling (LC_ALL, then LC_CTYPE, then
// LANG). A name the C library does not know (a locale that is not installed) leaves the C locale, as
// setlocale does; the C and POSIX locales run in UTF-8.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <variant>

namespace fl::i18n {

class VN_EXPORT KrLocale {
public:
    // The answer of a property query; a property the locale does not have is empty (monostate).
    using PropertyValue = std::variant<std::monostate, std::string>;
    enum Property : int {
        Name = 0,    // the locale's name as the C library gives it, for example "C.UTF-8"
        CodeSet = 1, // the name of its character set, for example "UTF-8"
    };

    // The locale the C library has by that name; "" the one the environment names.
    explicit KrLocale(const std::string& name);

    static const KrLocale& global();

    PropertyValue get_property(int property) const;
    const std::string& name() const { return mName; }
    const std::string& codeset() const { return mCodeSet; }

private:
    std::string mName;
    std::string mCodeSet;
};

} // namespace fl::i18n
