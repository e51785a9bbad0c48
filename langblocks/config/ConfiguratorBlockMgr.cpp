#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include "messages/FileStatics.hpp"

ConfiguratorBlockMgr::~ConfiguratorBlockMgr() = default;

VN_FILE_STATICS();
