#include "platform/codegen/pass/Config.hpp"

namespace VNCG::Pass {

Config::~Config() = default;

void Config::addChanges(std::int32_t) {}

} // namespace VNCG::Pass
