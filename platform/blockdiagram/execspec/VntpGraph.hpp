#pragma once
// The graph of the task-partitioning layer; what the blocks use of it is its default name, the
// stem of the names of tasks that have none of their own.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace vntp::core {

class VN_EXPORT Graph {
public:
    static const std::u16string defaultName_;
};

} // namespace vntp::core
