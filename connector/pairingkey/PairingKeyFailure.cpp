#include "connector/pairingkey/PairingKeyFailure.hpp"

namespace connector::pairing_key {

PairingKeyFailure::PairingKeyFailure(const std::string& reason) : std::invalid_argument(reason) {}

PairingKeyFailure::~PairingKeyFailure() = default;

} // namespace connector::pairing_key
