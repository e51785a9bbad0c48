#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <boost/log/keywords/channel.hpp>
#include <boost/log/sources/record_ostream.hpp>

#include <map>
#include <mutex>
#include <utility>

namespace fl::log {

namespace {

// Masks by channel name; entries are never removed, so a logger's share stays valid.
std::shared_ptr<std::atomic<unsigned>> channelMask(const std::string& channel)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<std::atomic<unsigned>>> masks;
    std::lock_guard<std::mutex> lock(mutex);
    auto& mask = masks[channel];
    if (!mask) {
        mask = std::make_shared<std::atomic<unsigned>>(0u);
    }
    return mask;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, logging_event_types type)
{
    return stream << static_cast<unsigned>(type);
}

basic_diagnostic_logger<char>::basic_diagnostic_logger(std::string name)
    : channelName(std::move(name)),
      enabledMask(channelMask(channelName)),
      source(boost::log::keywords::channel = channelName)
{
}

unsigned basic_diagnostic_logger<char>::enabledEventTypes(const std::string& channel)
{
    return channelMask(channel)->load();
}

void basic_diagnostic_logger<char>::setEnabledEventTypes(const std::string& channel, unsigned mask)
{
    channelMask(channel)->store(mask);
}

basic_diagnostic_logger<char>::~basic_diagnostic_logger() = default;

void basic_diagnostic_logger<char>::write(logging_event_types type, const std::string& text) noexcept
{
    if (!isEnabled(type)) {
        return;
    }
    try {
        BOOST_LOG_SEV(source, type) << text;
    } catch (...) {
        // Logging must not change what the caller does.
    }
}

} // namespace fl::log
