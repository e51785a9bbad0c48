/*
 * Converts checksums between the metamodel's variable-length word list and the fixed array of four
 * words.
 */
#include "platform/modeling/archmodel/design/ChecksumWords.hpp"

#include <algorithm>

namespace vn::sysarchModel::design {

ChecksumWords toChecksumWords(const mdf::core::Words& words)
{
    ChecksumWords checksum{};
    // The shorter side sets the count: stored {7, 9} reads as {7, 9, 0, 0}, and a fifth word is
    // dropped.
    std::copy_n(words.begin(), std::min(words.size(), checksum.size()), checksum.begin());
    return checksum;
}

mdf::core::Words toWords(const ChecksumWords& checksum)
{
    return mdf::core::Words(checksum.begin(), checksum.end());
}

} // namespace vn::sysarchModel::design
