/*
 * Passes fixed sizing and the pointer-key functions to the base hash, and deletes references
 * through releaseValue.
 */
#include "langblocks/subsys/VnXCGSSFcnClassHash.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"

VnXCGSSFcnClassHash::VnXCGSSFcnClassHash()
    : VnHash(utGetPlatformMemoryContext(), vn_hash_key, vn_compare_keys, 0.2, 0.8, 8, 8, 8, 16, 32)
{
}

VnXCGSSFcnClassHash::~VnXCGSSFcnClassHash()
{
    // Runs while the object is still of this class; a virtual call from the base destructor would
    // no longer reach this releaseValue.
    clear();
}

void VnXCGSSFcnClassHash::releaseValue(QBInterface* reference)
{
    delete reference;
}

VN_FILE_STATICS();
