/*
 * Turns an internal relationship's target into a part name and refuses an external one before its
 * target is resolved.
 */
#include "platform/modeling/opc/Relationship.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"

namespace opc::model {

PartName Relationship::getTargetPartName() const
{
    if (mMode == TargetMode::External) {
        throw opc::Exception("Relationship '" + fl::i18n::to_string(mId) + "' points outside the package");
    }
    return mTarget.resolveAgainstRoot();
}

} // namespace opc::model
