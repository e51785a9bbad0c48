#pragma once
// The JSON form of one family of messages; a serializer keeps one per message type. What it does
// is its implementation's.

#include "buildinfo/vn_export.hpp"

namespace connector::json {

class VN_EXPORT JsonSerialization {
public:
    virtual ~JsonSerialization() = 0;
};

} // namespace connector::json
