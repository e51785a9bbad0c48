#pragma once
// Small readers and writers of an Outport's compile-time settings that the engine and other blocks
// bind by name.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VnDims;
class vnsvDiagnosticImpl;

// The Unit parameter's text; empty when asked from the bus object and the Outport names one.
VN_EXPORT std::u16string OutportGetUnits(const VNBlock* block, bool fromBusObject);
// The port number (0 for a block that is no Outport).
VN_EXPORT int GetOutputPortNumber(const VNBlock* block);
// The dialog's data type id (-1 for a block that is no Outport).
VN_EXPORT int OutportDataTypeID(const VNBlock* block);
// The dialog's dimensions (null for a block that is no Outport).
VN_EXPORT const VnDims* OutportGetDims(const VNBlock* block);
// Names the bus object in the Outport's data-type parameter (vnlb::BlockSetBusObjectName).
VN_EXPORT vnsvDiagnosticImpl* OutportSetBusObject(VNBlock* block, const char* busObjectName);
// Whether the Outport is connected to an initial condition.
VN_EXPORT void OutportSetConnectedToIC(VNBlock* block, bool connected);
VN_EXPORT bool OutportGetConnectedToIC(const VNBlock* block);
