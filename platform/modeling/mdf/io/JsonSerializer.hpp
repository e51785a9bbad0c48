#pragma once
// Writes a whole model in its JSON form (platform/modeling/mdf/io/JsonFormat.hpp) as UTF-8 text.
//
//     mdf::core::io::JsonSerializer serializer;
//     serializer.setPrettyPrint(true);
//     const std::string text = serializer.serializeToString(model);
//
// A text attribute that is no valid UTF-16 (an unpaired surrogate) and a reference to an element of
// another model cannot be written faithfully: fl::except::Exception (JsonInvalidText,
// JsonForeignReference) naming the element and property, and nothing is written.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/io/JsonFormat.hpp"

#include <string>

namespace mdf::core {
class Model;
}

namespace mdf::core::io {

class VN_EXPORT JsonSerializer {
public:
    // Line breaks and an indent of two per level; off: one line.
    void setPrettyPrint(bool on) noexcept { mPretty = on; }
    bool getPrettyPrint() const noexcept { return mPretty; }

    // The model's text; an empty model handle is std::logic_error.
    std::string serializeToString(const Model& model) const;

private:
    bool mPretty = false;
};

} // namespace mdf::core::io
