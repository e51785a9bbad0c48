#include "langblocks/common/VNVectorPrmDesc.hpp"

#include "messages/FileStatics.hpp"

// The one instantiation over the block base, shared by every block kind of the library.
template class VNVectorPrmDesc<VNBlock>;

VN_FILE_STATICS();
