#include "logloadblock/ValuesDescript.hpp"

#include "messages/FileStatics.hpp"

namespace vng_blk {

ValuesDescript::ValuesDescript(int value) : mValue(value) {}

ValuesDescript::~ValuesDescript() {}

} // namespace vng_blk

VN_FILE_STATICS();
