#pragma once
// The run-time utilities that give the address of one element of a signal: of an input of an
// execution block, and of a source port as its active-source cache holds it. The engine lays out
// signal storage; here a test gives the storage of what it runs (base address and element size).

#include "buildinfo/vn_export.hpp"

#include <cstddef>

class VNExecBlock;
class vnPort;

// The address of element `element` of input `port` of the execution block (null: no storage given).
VN_EXPORT void* U_GetElRealPtr(VNExecBlock* execBlock, int port, int element);
// The address of element `element` of the source port's signal of the data type (null: none given).
VN_EXPORT void* U_RealPtrFromActSrcCache(const vnPort* srcPort, int element, int dataType);

namespace uttesting {
// Gives (or, with a null base, takes back) the storage of an execution block's input, and of a
// source port's signal.
VN_EXPORT void setInputStorage(const VNExecBlock* execBlock, int port, void* base, std::size_t elementSize);
VN_EXPORT void setPortStorage(const vnPort* srcPort, void* base, std::size_t elementSize);
} // namespace uttesting
