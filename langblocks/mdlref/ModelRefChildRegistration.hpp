#pragma once
// The hot links of the data-dictionary association messages of a model block. Dictionary and model
// names come from model files: each goes into the link's command as a quoted string literal, and a
// name that no literal can hold safely gets a link that runs nothing.

#include "buildinfo/vn_export.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace mdlref::details {

// The link that opens the dictionary; its text is the dictionary name.
VN_EXPORT std::u16string dictionaryHotlink(const std::string& dictionary);
// The link that moves the model's data to a dictionary; its text is the link message.
VN_EXPORT std::u16string dictionaryDataHotlink(const std::string& model);

} // namespace mdlref::details
