#pragma once
// The parsed prototype of a callable function: its name, its input and output argument names in
// prototype order, which inputs are also outputs, and the scope it names. A plain record, copied by
// value.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct VN_EXPORT VnFcnCallArgSpecs {
    std::string fFunctionName;
    std::vector<std::string> fInputArgNames;
    std::vector<std::string> fOutputArgNames;
    // Input index -> index of the output of the same name (the in-out arguments).
    std::unordered_map<std::uint64_t, std::uint64_t> fInOutMap{11};
    std::string fScopeName; // empty: the prototype names no scope

    // Empties the argument lists, and the function name too under the newer discrete-event
    // semantics. The scope name and the in-out map stay: the tokenizer rebuilds the map, and a record
    // parsed again keeps the scope of an earlier prototype when the new one names none.
    void clearCache();
};
