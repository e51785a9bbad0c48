#pragma once
// Reads model information from its XML form into a new model:
//
//     <ModelRefInfoRepo.ModelRefInfoRoot dataDictionary="plant.vndd"/>
//
// The document element names the metaclass of the root element (its qualified name); each of its
// attributes sets the attribute property of that name (text as it stands, integers in decimal,
// truth values "true" or "false"). Nested elements are not read.
//
// The text is read as a plain document only: a document type declaration is refused (so no entity
// can be declared and nothing outside the text is ever loaded), and texts above the size bound are
// refused. Every refusal is fl::except::Exception over one of the Xml* messages of mdf:messages, and
// no model is made.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <string_view>

namespace mdf::core {
class Model;
}

namespace mdf::core::io {

class VN_EXPORT XmlParser {
public:
    // The largest text read, in bytes of its UTF-8 form (a setting).
    void setMaxBytes(std::size_t bytes) noexcept { mMaxBytes = bytes; }
    std::size_t getMaxBytes() const noexcept { return mMaxBytes; }

    // The model the text describes; its root element is the model's first top-level element.
    Model parseString(std::u16string_view text) const;

private:
    std::size_t mMaxBytes = std::size_t{16} << 20;
};

} // namespace mdf::core::io
