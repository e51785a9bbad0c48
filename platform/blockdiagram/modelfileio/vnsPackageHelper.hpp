#pragma once
// Parts as whole texts: a part written from a string, a part read into one.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <cstdint>
#include <string>

class vnsPackageReader;
class vnsPackageWriter;
class vnsPartDefinition;

namespace vnsPackageHelper {

namespace writer {
// Adds the part with the text's bytes (UTF-8 as given).
VN_EXPORT void partFromString(vnsPackageWriter& writer, const vnsPartDefinition& definition, const std::string& text);
} // namespace writer

namespace reader {
// What a part read whole may hold at most.
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{256} << 20;
// The part's bytes (the reader's errors; PartTooLarge beyond kMaxPartBytes).
VN_EXPORT std::string partToString(const vnsPackageReader& reader, const vnsvString& partName);
} // namespace reader

} // namespace vnsPackageHelper
