#pragma once
// The failures of the pairing-key codec: a key of the wrong length, a body that was not scrambled
// with the key, text that is not base64. Their fixed texts carry nothing but the reason, so a stage
// may show them to the client; the type, not the text, tells them from what later stages throw.

#include "buildinfo/vn_export.hpp"

#include <stdexcept>
#include <string>

namespace connector::pairing_key {

class VN_EXPORT PairingKeyFailure : public std::invalid_argument {
public:
    explicit PairingKeyFailure(const std::string& reason);
    ~PairingKeyFailure() override;
};

} // namespace connector::pairing_key
