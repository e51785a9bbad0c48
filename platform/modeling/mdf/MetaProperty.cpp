#include "platform/modeling/mdf/MetaProperty.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"

namespace mdf::core::meta {

Property::Property(const Class& owner, std::string name, ValueType type, const Class* elementType,
                   Multiplicity multiplicity, bool containment)
    : mOwner(&owner),
      mName(std::move(name)),
      mQualifiedName(fl::i18n::to_ustring(owner.getQualifiedName() + "." + mName)),
      mValueType(type),
      mElementType(elementType),
      mMultiplicity(multiplicity),
      mContainment(containment)
{
}

} // namespace mdf::core::meta
