#pragma once
// A block's code-generation data: here the custom-code functions it holds, by name. The code
// generator attaches the record to a block and drops it when the block goes.
//
// The tables of custom-code function names: seven system functions, seven subsystem functions and
// thirteen model-type names.

#include "buildinfo/vn_export.hpp"

#include <set>
#include <string>

class VNBlock;

struct VN_EXPORT XCGDataLocation {
    std::set<std::string> customCodeFunctions;

    // The block's record, or null; attaching replaces the one it had; detaching drops it.
    static XCGDataLocation* get(const VNBlock* block);
    static XCGDataLocation& attach(const VNBlock* block);
    static void detach(const VNBlock* block);
};

VN_EXPORT bool HasXCGCustomCodeFunction(const XCGDataLocation* data, const char* name);

inline constexpr int NUM_CUST_CODE_SYSTEM_FUNCS = 7;
inline constexpr int NUM_CUST_CODE_MODEL_TYPES = 13;
VN_EXPORT extern const char* const CustCodeSystemFuncs[NUM_CUST_CODE_SYSTEM_FUNCS];
VN_EXPORT extern const char* const CustCodeSubsystemFuncs[NUM_CUST_CODE_SYSTEM_FUNCS];
VN_EXPORT extern const char* const CustCodeModelTypes[NUM_CUST_CODE_MODEL_TYPES];
