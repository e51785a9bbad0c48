#pragma once
// The foundation's diagnostic logger: a named channel whose records are fixed texts, each with an
// event type. A record is written only while its event type is enabled on the channel: the enabled
// mask belongs to the channel name (every logger of one channel shares it) and is empty until
// whoever configures logging sets it. Records go to the boost.log core with the attributes "Channel"
// (the channel name) and "Severity" (the event type); sinks decide where they end up.

#include <boost/log/sources/severity_channel_logger.hpp>

#include <atomic>
#include <memory>
#include <ostream>
#include <string>

namespace fl::log {

// The event types are bits, so that a mask can enable any set of them.
enum logging_event_types : unsigned {
    fatal_error = 1,
    error = 2,
    warning = 4,
    information = 8,
    verbose = 16,
    debug = 32,
    trace = 64,
    audit_success = 128,
    audit_failure = 256,
};

std::ostream& operator<<(std::ostream& stream, logging_event_types type);

template <class CharT>
class basic_diagnostic_logger;

template <>
class basic_diagnostic_logger<char> {
public:
    static constexpr unsigned allEventTypes = 0x1ffu;

    explicit basic_diagnostic_logger(std::string channelName);
    basic_diagnostic_logger(const basic_diagnostic_logger&) = delete;
    basic_diagnostic_logger& operator=(const basic_diagnostic_logger&) = delete;
    ~basic_diagnostic_logger();

    const std::string& channel() const noexcept { return channelName; }

    unsigned enabledEventTypes() const noexcept { return enabledMask->load(); }
    void setEnabledEventTypes(unsigned mask) noexcept { enabledMask->store(mask); }
    bool isEnabled(logging_event_types type) const noexcept { return (enabledMask->load() & type) != 0; }

    // The enabled mask of a channel, whether or not a logger of it exists yet.
    static unsigned enabledEventTypes(const std::string& channel);
    static void setEnabledEventTypes(const std::string& channel, unsigned mask);

    // Writes text as one record of the given type, if that type is enabled. Never throws: a logger
    // that cannot write loses the record.
    void write(logging_event_types type, const std::string& text) noexcept;

private:
    std::string channelName;
    std::shared_ptr<std::atomic<unsigned>> enabledMask;
    boost::log::sources::severity_channel_logger_mt<logging_event_types, std::string> source;
};

using diagnostic_logger = basic_diagnostic_logger<char>;

} // namespace fl::log
