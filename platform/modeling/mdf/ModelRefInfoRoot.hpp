#pragma once
// The root element of the model reference information of a built model: what the engine recorded
// about the model at its last build. Only the data-dictionary name is read here.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/uuid.hpp>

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

    // A new root element in the model (nil id: a new identity), with one reference for the caller.
    static ModelRefInfoRoot* create(const mdf::core::Model& model, const boost::uuids::uuid& id);
};

// A counted handle on a root element that also keeps the element's model alive (an element of the
// stand-in framework goes with its model). Empty: no element.
class VN_EXPORT ModelRefInfoRootRef {
public:
    ModelRefInfoRootRef() = default;
    // Takes over the caller's one reference of the element.
    ModelRefInfoRootRef(mdf::core::Model model, ModelRefInfoRoot* adopted) noexcept;
    ModelRefInfoRootRef(const ModelRefInfoRootRef& other) noexcept;
    ModelRefInfoRootRef& operator=(const ModelRefInfoRootRef& other) noexcept;
    ~ModelRefInfoRootRef();

    ModelRefInfoRoot* get() const noexcept { return mRoot; }
    ModelRefInfoRoot* operator->() const noexcept { return mRoot; }
    explicit operator bool() const noexcept { return mRoot != nullptr; }
    const mdf::core::Model& getModel() const noexcept { return mModel; }

private:
    mdf::core::Model mModel;
    ModelRefInfoRoot* mRoot = nullptr;
};

} // namespace ModelRefInfoRepo
