#include "platform/modeling/mdf/ModelRefInfoRoot.hpp"

#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"

#include <utility>

namespace ModelRefInfoRepo {

namespace {

struct Package {
    mdf::core::meta::Class root{"ModelRefInfoRepo.ModelRefInfoRoot", &mdf::core::Element::metaClass(),
                                &mdf::core::meta::makeElement<ModelRefInfoRoot>};
    const mdf::core::meta::Property* dataDictionary;

    Package() : dataDictionary(&root.addAttribute("dataDictionary", mdf::core::meta::ValueType::String))
    {
        root.seal();
    }
};

const Package& package()
{
    static const Package instance;
    return instance;
}

} // namespace

const mdf::core::meta::Class& ModelRefInfoRoot::metaClass()
{
    return package().root;
}

const std::u16string& ModelRefInfoRoot::getDataDictionary() const
{
    return stringAt(*package().dataDictionary);
}

void ModelRefInfoRoot::setDataDictionary(std::u16string_view name)
{
    setString(*package().dataDictionary, name);
}

} // namespace ModelRefInfoRepo

namespace ModelRefInfoRepo {

ModelRefInfoRoot* ModelRefInfoRoot::create(const mdf::core::Model& model, const boost::uuids::uuid& id)
{
    return static_cast<ModelRefInfoRoot*>(mdf::core::detail::createElement(model, metaClass(), id));
}

ModelRefInfoRootRef::ModelRefInfoRootRef(mdf::core::Model model, ModelRefInfoRoot* adopted) noexcept
    : mModel(std::move(model)), mRoot(adopted)
{
}

ModelRefInfoRootRef::ModelRefInfoRootRef(const ModelRefInfoRootRef& other) noexcept
    : mModel(other.mModel), mRoot(other.mRoot)
{
    if (mRoot != nullptr) {
        mRoot->addRef();
    }
}

ModelRefInfoRootRef& ModelRefInfoRootRef::operator=(const ModelRefInfoRootRef& other) noexcept
{
    if (this != &other) {
        ModelRefInfoRootRef copy(other);
        std::swap(mModel, copy.mModel);
        std::swap(mRoot, copy.mRoot);
    }
    return *this;
}

ModelRefInfoRootRef::~ModelRefInfoRootRef()
{
    // The element's reference goes before the model's, so the model still holds it.
    if (mRoot != nullptr) {
        mRoot->removeRef();
    }
}

} // namespace ModelRefInfoRepo
