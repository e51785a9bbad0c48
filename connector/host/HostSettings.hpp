#pragma once
// The host's settings that its start steps hand on: the endpoint of the remote file service (given to
// the four remote-file providers) and the endpoint of the login web service. Sign-in traffic carries
// credentials and tokens, so the login endpoint must be an https URL; an http one is accepted only
// when allowed explicitly, and then with a warning at each start.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace connhost {

VN_EXPORT extern const char* const defaultRemoteFileServiceEndpoint;
VN_EXPORT extern const char* const defaultLoginEndpoint;

VN_EXPORT std::string remoteFileServiceEndpoint();
VN_EXPORT void setRemoteFileServiceEndpoint(std::string endpoint);

VN_EXPORT std::string loginEndpoint();
VN_EXPORT void setLoginEndpoint(std::string endpoint);
// Whether an http login endpoint is accepted (off unless set).
VN_EXPORT bool insecureLoginEndpointAllowed();
VN_EXPORT void setInsecureLoginEndpointAllowed(bool allowed);

// The login endpoint as the login step may use it: an https URL as it is; an http one when allowed
// (with a warning on the standard error stream and in the log); anything else fails with
// std::runtime_error "The login endpoint must be an https URL.".
std::string checkedLoginEndpoint();

} // namespace connhost
