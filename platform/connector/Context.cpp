#include "platform/connector/Context.hpp"

namespace connector {

bool Context::Attributes::has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return values.count(name) != 0;
}

void Context::Attributes::set(const std::string& name, boost::any&& value, int mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    values[name] = {std::move(value), mode};
}

boost::any Context::Attributes::get(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = values.find(name);
    return found == values.end() ? boost::any() : found->second.first;
}

std::optional<int> Context::Attributes::mode(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = values.find(name);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second.second;
}

Context::Context() : attributes(std::make_shared<Attributes>()) {}

Context::Context(std::shared_ptr<Attributes> shared)
    : attributes(shared ? std::move(shared) : std::make_shared<Attributes>())
{
}

Context::~Context() = default;

bool Context::hasAttribute(const std::string& name) const
{
    return attributes->has(name);
}

void Context::setAttribute(const std::string& name, boost::any&& value, int mode)
{
    attributes->set(name, std::move(value), mode);
}

boost::any Context::attribute(const std::string& name) const
{
    return attributes->get(name);
}

std::optional<int> Context::attributeMode(const std::string& name) const
{
    return attributes->mode(name);
}

} // namespace connector
