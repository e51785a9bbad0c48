#pragma once
// What each line of the drivers' traceability file adds: the transform, composite or utility step
// named in the step tables; line 0 stands for the task-edge mark. The three aggregates carry the
// code generator's own names.

#include <map>
#include <string>

namespace cgtest {

const std::map<int, std::string>& stepNames();

} // namespace cgtest
