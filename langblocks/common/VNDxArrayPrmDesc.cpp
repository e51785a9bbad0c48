#include "langblocks/common/VNDxArrayPrmDesc.hpp"

#include "messages/FileStatics.hpp"

// The one instantiation over the block base, shared by every block kind of the library.
template class VNDxArrayPrmDesc<VNBlock>;

VN_FILE_STATICS();
