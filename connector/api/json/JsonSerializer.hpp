#pragma once
// Turns messages into JSON and back, by the serialization registered for their type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/json/JsonSerialization.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/DataBuffer.hpp"

#include <memory>
#include <string>
#include <vector>

namespace connector::json {

class VN_EXPORT JsonSerializer {
public:
    virtual ~JsonSerializer() = 0;

    virtual std::string serialize(const connector::Message& message) = 0;
    virtual std::unique_ptr<connector::Message> deserialize(const std::string& typeName, const std::string& json) = 0;
    virtual void addSerialization(const std::string& typeName, std::shared_ptr<JsonSerialization> serialization) = 0;
    virtual void removeSerialization(const std::string& typeName) = 0;
    virtual bool hasSerialization(const std::string& typeName) const = 0;
    virtual std::vector<std::string> typeNames() const = 0;
    virtual std::string typeNameOf(const connector::Message& message) const = 0;
    virtual connector::common::DataBuffer serializeToBuffer(const connector::Message& message) = 0;
    virtual std::unique_ptr<connector::Message> deserializeFromBuffer(const std::string& typeName,
                                                                      const connector::common::DataBuffer& json) = 0;
    virtual std::string serializeList(const std::vector<std::unique_ptr<connector::Message>>& messages) = 0;
    virtual std::vector<std::unique_ptr<connector::Message>> deserializeList(const std::string& json) = 0;
    virtual bool isValid(const std::string& json) const = 0;
    virtual std::string prettyPrint(const std::string& json) const = 0;
};

} // namespace connector::json
