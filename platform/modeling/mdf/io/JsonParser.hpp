#pragma once
// Reads a model from its JSON form (platform/modeling/mdf/io/JsonFormat.hpp) into a new model.
//
//     mdf::core::io::JsonParser parser;
//     parser.setShouldRemapUuids(true);          // every element (and the model) gets a fresh id
//     const mdf::core::Model model = parser.parseString(text);
//
// Without remapping the elements and the model keep the ids of the text. The metaclasses named in
// the text must exist: build their metamodel first (ask for one of its classes).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/io/JsonFormat.hpp"

#include <string_view>

namespace mdf::core {
class Model;
}

namespace mdf::core::io {

class VN_EXPORT JsonParser {
public:
    void setShouldRemapUuids(bool remap) noexcept { mRemap = remap; }
    bool getShouldRemapUuids() const noexcept { return mRemap; }
    void setLimits(const JsonLimits& limits) noexcept { mLimits = limits; }
    const JsonLimits& getLimits() const noexcept { return mLimits; }

    // The model the UTF-8 text describes; any fault is fl::except::Exception (see JsonFormat.hpp)
    // and no model is made.
    Model parseString(std::string_view text) const;

private:
    bool mRemap = false;
    JsonLimits mLimits;
};

} // namespace mdf::core::io
