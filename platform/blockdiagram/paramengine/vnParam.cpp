/*
 * Keeps a process-wide table from a parameter record's address to its value object, with one mutex
 * held for each lookup and change.
 */
#include "platform/blockdiagram/paramengine/vnParam.hpp"

#include <map>
#include <mutex>
#include <utility>

namespace {

std::mutex gValueObjectsMutex;

// Callers hold gValueObjectsMutex while they use the returned map.
std::map<const vnParam_tag*, std::shared_ptr<vnParamValueObject>>& valueObjects()
{
    static std::map<const vnParam_tag*, std::shared_ptr<vnParamValueObject>> objects;
    return objects;
}

} // namespace

vnRunTimeParamAccess::~vnRunTimeParamAccess() = default;
vnParamValueObject::~vnParamValueObject() = default;

std::shared_ptr<vnParamValueObject> vnParamGetValueObject(const vnParam_tag* param)
{
    const std::lock_guard<std::mutex> lock(gValueObjectsMutex);
    const auto it = valueObjects().find(param);
    // The copied handle keeps the object alive for the caller even if another thread removes the
    // entry afterwards.
    return it == valueObjects().end() ? nullptr : it->second;
}

void vnParamSetValueObject(const vnParam_tag* param, std::shared_ptr<vnParamValueObject> object)
{
    const std::lock_guard<std::mutex> lock(gValueObjectsMutex);
    if (object == nullptr) {
        valueObjects().erase(param);
    } else {
        valueObjects()[param] = std::move(object);
    }
}
