#include "platform/modeling/mdf/ModelRefInfoRoot.hpp"

#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"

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
