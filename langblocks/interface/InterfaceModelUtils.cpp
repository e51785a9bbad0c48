#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "messages/FileStatics.hpp"

namespace vn::interfaceModel::utils {

bool hasCompositePortWithName(const vnGraph*, const std::u16string&, bool)
{
    return false;
}

} // namespace vn::interfaceModel::utils

VN_FILE_STATICS();
