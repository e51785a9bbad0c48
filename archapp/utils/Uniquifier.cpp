/*
 * Supplies the digit set and the base-name cut that the uniquify templates build on.
 */
#include "archapp/utils/Uniquifier.hpp"

#include "messages/FileStatics.hpp"

namespace vn::sysarch::utils::detail::uniquifier {

const std::u16string& numbersAsString()
{
    static const std::u16string digits(u"0123456789");
    return digits;
}

std::u16string getBaseName(const std::u16string& name)
{
    // In "A1B23" the last non-digit is at position 2, so the base is "A1B"; digits further in
    // stay.
    const std::size_t last = name.find_last_not_of(numbersAsString());
    return last == std::u16string::npos ? std::u16string() : name.substr(0, last + 1);
}

} // namespace vn::sysarch::utils::detail::uniquifier

VN_FILE_STATICS();
