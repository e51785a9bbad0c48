#pragma once
// Free block utilities of the language-blocks library that many block kinds and the engine call.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

class VNBlock;

// True for a subsystem block that is based on a state chart (its "QNBlockType" is not 0). A block
// whose mask marks it as a chart counts too once blocks have masks.
VN_EXPORT bool BlockIsQuillan(const VNBlock* block);

// Deletes every element of the vector that is not null, then the vector; null does nothing.
VN_EXPORT void DestroyAvailSigsVector(VnAvailSigsVector* vector) noexcept;
