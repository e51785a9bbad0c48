#include "langblocks/common/VNEnumPrmDesc.hpp"

#include "messages/FileStatics.hpp"

// The one instantiation over the block base, shared by every block kind of the library.
template class VNEnumPrmDesc<VNBlock, int, VNBlock>;

VN_FILE_STATICS();
