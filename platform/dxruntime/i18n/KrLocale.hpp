#pragma once
// A locale of the i18n library. The process locale (global()) comes from the environment (LC_ALL,
// then LC_CTYPE, then LANG); where the environment names none, or only "C" or "POSIX", the process
// runs in UTF-8.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <variant>

namespace fl::i18n {

class VN_EXPORT KrLocale {
public:
    // The answer of a property query; a property the locale does not have is empty (monostate).
    using PropertyValue = std::variant<std::monostate, std::string>;
    enum Property : int {
        Name = 0,    // the locale's name, for example "en_US.UTF-8"
        CodeSet = 1, // the name of its character set, for example "UTF-8"
    };

    // A locale by the name the environment gives it.
    explicit KrLocale(std::string name);

    static const KrLocale& global();

    PropertyValue get_property(int property) const;
    const std::string& name() const { return mName; }
    const std::string& codeset() const { return mCodeSet; }

private:
    std::string mName;
    std::string mCodeSet;
};

} // namespace fl::i18n
