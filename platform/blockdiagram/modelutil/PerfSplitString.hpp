#pragma once
// The engine's cached splitting of texts: the same text split at the same separator is split once.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Performance {

// The parts of the text between the separators, in order (an empty text gives one empty part; two
// separators in a row give an empty part). The parts are shared with later calls for the same text
// and separator.
VN_EXPORT std::shared_ptr<const std::vector<std::u16string>> GetCachedSplitString(const std::u16string& text,
                                                                                  const std::u16string& separator);

} // namespace Performance
