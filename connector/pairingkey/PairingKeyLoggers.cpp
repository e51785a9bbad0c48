#include "connector/pairingkey/PairingKeyLoggers.hpp"

namespace connector::pairing_key {

fl::log::diagnostic_logger serviceLogger("connector::pairing_key");
fl::log::diagnostic_logger bayeuxLogger("connector::pairing_key::bayeux");

} // namespace connector::pairing_key
