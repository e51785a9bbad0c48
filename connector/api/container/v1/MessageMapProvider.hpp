#pragma once
// A service's contribution to the container dispatcher: which of its messages go to which address.
// The interface only gives the type; implementations agree with the dispatcher on the rest.

#include "buildinfo/vn_export.hpp"

namespace connector::container::v1 {

class VN_EXPORT MessageMapProvider {
public:
    MessageMapProvider();
    MessageMapProvider(const MessageMapProvider&) = delete;
    MessageMapProvider& operator=(const MessageMapProvider&) = delete;
    virtual ~MessageMapProvider() = 0;
};

} // namespace connector::container::v1
