#pragma once
// The internals of reference chasing: which library block a link's reference leads to, and which
// time stamp a linked block must carry to be current. ReferenceBlock::ChaseReferenceToBlock and
// ReferenceBlock::IsStaleLink are built on them.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/links/BlockMTimeType.hpp"

#include <string>

class VNBlock;
class VNRootBD;

namespace ReferenceBlockInternal {

// Resolves the reference through the library block resolver (which loads the library when needed)
// and stores the library block's diagram in `library`. The current graph is the same afterwards,
// also on failure. With the case check on, a reference that spells the library name in another case
// is reported (Vantric:Libraries:CaseMismatch). The flag is not used.
VN_EXPORT VNBlock* LoadBlockLibrary(const std::u16string& reference, VNBlock* block, VNRootBD** library, bool flag);
// True when the block is current with the library block; otherwise false, with `time` set to the
// time the block must record.
VN_EXPORT bool CheckResolvedBlockUpToDate(VNBlock* block, BlockMTimeType* time, VNBlock* libraryBlock, VNRootBD* library);
// The library time for the block's reference, without loading anything: from the loaded library, or
// from the library file (read once per model and reference, then taken from the model's table).
// `library` and `libraryBlock` (each may be null) receive the loaded library and the library block,
// or null.
VN_EXPORT BlockMTimeType GetLibraryBlockMTime(const VNBlock* block, VNRootBD** library, VNBlock** libraryBlock);

} // namespace ReferenceBlockInternal
