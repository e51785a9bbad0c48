#include "platform/blockdiagram/links/SignalsManager.hpp"

namespace vnes {

SignalsManager::SignalsManager() = default;

SignalsManager::~SignalsManager() = default;

} // namespace vnes
