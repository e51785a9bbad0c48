#include "platform/dxruntime/i18n/KrLocale.hpp"

#include <langinfo.h>
#include <locale.h>
#include <utility>

namespace fl::i18n {

namespace {

constexpr const char* kCLocale = "C";
constexpr const char* kCLocaleCodeSet = "UTF-8";

class CTypeLocale {
public:
    // Null when the C library does not know the name.
    explicit CTypeLocale(const char* name) : mHandle(newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) {}
    ~CTypeLocale()
    {
        if (mHandle != static_cast<locale_t>(nullptr)) {
            freelocale(mHandle);
        }
    }
    CTypeLocale(const CTypeLocale&) = delete;
    CTypeLocale& operator=(const CTypeLocale&) = delete;

    bool known() const { return mHandle != static_cast<locale_t>(nullptr); }
    std::string query(nl_item item) const
    {
        const char* value = nl_langinfo_l(item, mHandle);
        return value != nullptr ? value : "";
    }

private:
    locale_t mHandle;
};

} // namespace

KrLocale::KrLocale(const std::string& name) : mName(kCLocale), mCodeSet(kCLocaleCodeSet)
{
    const CTypeLocale locale(name.c_str());
    if (!locale.known()) {
        return;
    }
    if (std::string resolved = locale.query(_NL_LOCALE_NAME(LC_CTYPE)); !resolved.empty()) {
        mName = std::move(resolved);
    } else if (!name.empty()) {
        mName = name;
    }
    // The C library gives the C and POSIX locales ASCII; the platform reads their bytes as UTF-8.
    if (mName != "C" && mName != "POSIX") {
        if (std::string codeset = locale.query(CODESET); !codeset.empty()) {
            mCodeSet = std::move(codeset);
        }
    }
}

const KrLocale& KrLocale::global()
{
    static const KrLocale* process = new KrLocale(""); // outlives every static user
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
