/*
 * Searches the stored paths one by one with isEqual, so letter case counts.
 */
#include "platform/blockdiagram/diagramgraph/VNBlockPathList.hpp"

VNBlockPathList::~VNBlockPathList() = default;

bool VNBlockPathArray::contains(const VNBlockPath& path) const
{
    for (const VNBlockPath& p : mPaths) {
        if (p.isEqual(path)) {
            return true;
        }
    }
    return false;
}
