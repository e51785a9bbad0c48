/*
 * Defines the static default name, u"Default", which the header only declares.
 */
#include "platform/blockdiagram/execspec/VntpGraph.hpp"

namespace vntp::core {

const std::u16string Graph::defaultName_ = u"Default";

} // namespace vntp::core
