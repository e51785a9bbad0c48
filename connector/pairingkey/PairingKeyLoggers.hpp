#pragma once
// The diagnostic loggers of the pairing-key stages, one per channel, made when the library is loaded.
// Records are fixed texts: they never carry a key, a cookie or a body.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

namespace connector::pairing_key {

// "connector::pairing_key": the HTTP and length-check stages.
extern VN_EXPORT fl::log::diagnostic_logger serviceLogger;
// "connector::pairing_key::bayeux": the web-socket stage.
extern VN_EXPORT fl::log::diagnostic_logger bayeuxLogger;

} // namespace connector::pairing_key
