/*
 * Keeps the attributes of one delivery in a short list searched linearly by name. Context's
 * operations pass straight on to its Attributes object, which several contexts may share, so a
 * value set through one is seen through the others. Each public operation of Attributes holds the
 * mutex over both its search and its copy or change.
 */
#include "platform/connector/Context.hpp"

#include <utility>

namespace connector {

const Context::Attributes::Entry* Context::Attributes::find(const std::string& name) const
{
    for (const Entry& entry : values) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Casting away const is sound here because this overload is entered only on a non-const object.
Context::Attributes::Entry* Context::Attributes::find(const std::string& name)
{
    return const_cast<Entry*>(std::as_const(*this).find(name));
}

bool Context::Attributes::has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return find(name) != nullptr;
}

void Context::Attributes::set(const std::string& name, boost::any&& value, int mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (Entry* entry = find(name)) {
        entry->value = std::move(value);
        entry->mode = mode;
        return;
    }
    values.push_back(Entry{name, std::move(value), mode});
}

// Search and insertion share one lock, so of two stages adding the same name at once only one gets
// true. On false the value has not been moved from.
bool Context::Attributes::add(const std::string& name, boost::any&& value, int mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (find(name) != nullptr) {
        return false;
    }
    values.push_back(Entry{name, std::move(value), mode});
    return true;
}

// Returns a copy made under the lock, so a later set cannot change it. A stored empty value looks
// like a missing one; has tells them apart.
boost::any Context::Attributes::get(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const Entry* found = find(name);
    return found == nullptr ? boost::any() : found->value;
}

std::optional<int> Context::Attributes::mode(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    const Entry* found = find(name);
    if (found == nullptr) {
        return std::nullopt;
    }
    return found->mode;
}

Context::Context() : attributes(std::make_shared<Attributes>()) {}

// An empty pointer is replaced by fresh attributes, because the methods below dereference the
// member without a check.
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

bool Context::addAttribute(const std::string& name, boost::any&& value, int mode)
{
    return attributes->add(name, std::move(value), mode);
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
