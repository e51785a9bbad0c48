#pragma once
// The instance data of a link (the parameter values its link record keeps while the link is
// unresolved) and the morphing of legacy standard-library blocks into their present-day blocks
// before they are instantiated.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class vnsvDiagnosticImpl;

// Turns a link to a legacy Bitwise Logical Operator of the standard library into a link to its
// present-day block: a shift into the Shift Arithmetic block (the shift amount as instance data),
// any other operator of the two later legacy paths into the Bitwise Operator block. Nothing for an
// in-place link or another reference. Always null.
VN_EXPORT vnsvDiagnosticImpl* CheckForMorphingBlock(VNBlock* block);
// Gives the block's link record (made when the block has none) a new, empty instance data in place
// of the old one; the out-of-memory diagnostic, with the old instance data kept, when it cannot be
// made.
VN_EXPORT vnsvDiagnosticImpl* CreateNewInstanceData(VNBlock* block);
// The value text of the named instance parameter of the block's link record; null when the block
// has no record, no instance data or no such parameter.
VN_EXPORT const std::u16string* InstanceDataGetParamFcn(const VNBlock* block, const char* name);
