#include "platform/dxruntime/i18n/KrLocale.hpp"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace fl::i18n {

namespace {

std::string codesetOf(const std::string& name)
{
    const auto dot = name.find('.');
    if (dot != std::string::npos) {
        const auto at = name.find('@', dot);
        std::string codeset = name.substr(dot + 1, at == std::string::npos ? std::string::npos : at - dot - 1);
        if (!codeset.empty()) {
            return codeset;
        }
    }
    if (name.empty() || name == "C" || name == "POSIX") {
        return "UTF-8";
    }
    // A name without a character set ("de_DE") means the one the system gives that locale.
    locale_t loc = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) {
        return "UTF-8";
    }
    std::string codeset = nl_langinfo_l(CODESET, loc);
    freelocale(loc);
    return codeset.empty() ? "UTF-8" : codeset;
}

std::string environmentLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

} // namespace

KrLocale::KrLocale(std::string name) : mName(std::move(name)), mCodeSet(codesetOf(mName)) {}

const KrLocale& KrLocale::global()
{
    static const KrLocale* process = new KrLocale(environmentLocaleName()); // outlives every static user
    return *process;
}

KrLocale::PropertyValue KrLocale::get_property(int property) const
{
    switch (property) {
    case Name:
        return mName;
    case CodeSet:
        return mCodeSet;
    default:
        return std::monostate{};
    }
}

} // namespace fl::i18n
