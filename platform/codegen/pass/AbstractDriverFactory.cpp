#include "platform/codegen/pass/AbstractDriverFactory.hpp"

namespace VNCG::Pass {

AbstractDriverFactory::~AbstractDriverFactory() = default;

} // namespace VNCG::Pass
