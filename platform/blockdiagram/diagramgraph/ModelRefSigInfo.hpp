#pragma once
// The diagram library's record of one test-pointed signal of a model, as the engine reports it: two
// texts, an integer, two flags, a text, a flag, an integer, a flag, an integer, a flag, then a list
// of (block path, integer) pairs. The second text and the text of each pair are block paths; the
// other fields are the engine's and are copied unchanged.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"

struct VN_EXPORT ModelRefSigInfo {
    ModelRefSigInfo() = default;
    // The record of a signal read from a graphical interface record.
    explicit ModelRefSigInfo(const GraphicalInterface::TestPointedSignal& signal)
        : text1(signal.text1), blockPath(signal.blockPath), int1(signal.int1), flag1(signal.flag1),
          flag2(signal.flag2), text3(signal.text3), flag3(signal.flag3), int2(signal.int2), flag4(signal.flag4),
          int3(signal.int3), flag5(signal.flag5), pathList(signal.pathList)
    {
    }

    vnsvString text1;
    vnsvString blockPath;
    int int1 = 0;
    bool flag1 = false;
    bool flag2 = false;
    vnsvString text3;
    bool flag3 = false;
    int int2 = 0;
    bool flag4 = false;
    int int3 = 0;
    bool flag5 = false;
    std::vector<std::pair<vnsvString, std::int32_t>> pathList;
};
