#pragma once
// The argument record of a callable function as compilation sees it: one entry per input and per
// output argument with its port attributes, the in-out map of the prototype, the two further maps
// the compiled function carries, and the index of the argument the function returns.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct VN_EXPORT VnFcnCallCompArgInfo {
    static constexpr int DIRECTION_INPUT = 1;
    static constexpr int DIRECTION_OUTPUT = 2;

    VnDims dims = VnDims::DYN_DIMS;
    int symbolicDims = -1;
    int dataType = -1;
    int direction = 0;
    int complexity = -1; // -1 unknown, 0 real, 1 complex
    int extra = 0;
};

struct VN_EXPORT VnFcnCallCompArgs {
    std::vector<VnFcnCallCompArgInfo> fInputArgs;
    std::vector<VnFcnCallCompArgInfo> fOutputArgs;
    // Input index -> output index of the in-out arguments (a copy of the tokenized prototype's).
    std::unordered_map<std::uint64_t, std::uint64_t> fInOutMap;
    vn::fcncall::ArgIndexMap fCompMaps[2];
    int fReturnArgIdx = -1;
    // Whether the function has a status argument, and its data type (-1 inherited).
    bool fHasStatusArg = false;
    int fStatusArgDataType = -1;
    // Argument name -> position in the generated function's argument list.
    std::map<std::string, int> fArgPositions;
    // "I<index>" / "O<index>" (an argument's index in its own list) -> position.
    std::map<std::string, int> fDefaultArgNames;
    // The output the function returns instead of passing it (empty: none; see fReturnArgIdx).
    std::string fReturnArgName;
};
