#include "langblocks/virtual_blks/VNBlockPathCopyList.hpp"

#include "messages/FileStatics.hpp"

VNBlockPathCopyList::~VNBlockPathCopyList() = default;

void VNBlockPathCopyList::add(const VNBlockPath& path)
{
    mPaths.push_back(path);
    mKeys.insert(path.getFullPath());
}

const VNBlockPath& VNBlockPathCopyList::at(std::size_t index) const
{
    return mPaths.at(index);
}

std::size_t VNBlockPathCopyList::size() const
{
    return mPaths.size();
}

bool VNBlockPathCopyList::contains(const VNBlockPath& path) const
{
    return mKeys.count(path.getFullPath()) != 0;
}

VN_FILE_STATICS();
