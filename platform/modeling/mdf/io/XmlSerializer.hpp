#pragma once
// Writes model information in the XML form that XmlParser reads: the model's first top-level element
// as the document element, named after its metaclass, with one attribute per set attribute property
// (texts as they stand, integers in decimal, truth values "true" or "false"):
//
//     mdf::core::io::XmlSerializer serializer;
//     std::u16string text;
//     auto out = mdf::core::io::SerializationOutput::forUTF16String(text);
//     serializer.serialize(model, out);
//
// Nested elements, words and references have no form here and are not written. A model without
// elements writes nothing; an empty model handle is std::logic_error.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace mdf::core {
class Model;
}

namespace mdf::core::io {

// Where a serialisation goes: a UTF-16 string of the caller's, replaced by the text.
class VN_EXPORT SerializationOutput {
public:
    static SerializationOutput forUTF16String(std::u16string& target) { return SerializationOutput(target); }
    std::u16string& target() const noexcept { return *mTarget; }

private:
    explicit SerializationOutput(std::u16string& target) noexcept : mTarget(&target) {}
    std::u16string* mTarget;
};

class VN_EXPORT XmlSerializer {
public:
    void serialize(const Model& model, SerializationOutput& output) const;
};

} // namespace mdf::core::io
