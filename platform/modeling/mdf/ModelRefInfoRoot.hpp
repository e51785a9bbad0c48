#pragma once
// The root element of the model reference information of a built model: what the engine recorded
// about the model at its last build. Only the data-dictionary name is read here.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <string>
#include <string_view>

namespace mdf::core::meta {
class Class;
}

namespace ModelRefInfoRepo {

// Metaclass "ModelRefInfoRepo.ModelRefInfoRoot", attribute "dataDictionary" (text).
class VN_EXPORT ModelRefInfoRoot : public mdf::core::ElementImpl {
public:
    static const mdf::core::meta::Class& metaClass();

    const std::u16string& getDataDictionary() const;
    void setDataDictionary(std::u16string_view name);
};

} // namespace ModelRefInfoRepo
