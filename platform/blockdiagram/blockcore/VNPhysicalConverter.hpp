#pragma once
// Whether a block is one of the two converter subsystems between physical modelling and signal
// domains ("Vantric-PS\nConverter", "PS-Vantric\nConverter"), told apart by name.

#include "buildinfo/vn_export.hpp"

class VNBlock;

VN_EXPORT bool vnIsPhysicalDomainConverter(const VNBlock* block) noexcept;
