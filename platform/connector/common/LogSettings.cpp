/*
 * Connects the logging core to an append-only file and switches event types per channel. A new
 * destination is opened first and only then swapped in under a lock, where the old sink leaves the
 * core before the new one joins. From then on the core feeds records to the sink, whose backend
 * filters them by channel and writes each as a line. The channel settings are a separate path: the
 * text is parsed completely into a list, which is then applied to the logger.
 */
#include "platform/connector/common/LogSettings.hpp"

#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace connector::common {

namespace {

// Owns the descriptor from construction on and closes it when the last reference to the backend
// goes; copying is barred because two owners would close it twice. The synchronized feeding asks
// the frontend to pass records one at a time, so consume needs no lock of its own.
class FileBackend : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
public:
    explicit FileBackend(int descriptor) : fd(descriptor) {}
    ~FileBackend() { ::close(fd); }
    FileBackend(const FileBackend&) = delete;
    FileBackend& operator=(const FileBackend&) = delete;

    void consume(const boost::log::record_view& view)
    {
        auto channel = boost::log::extract<std::string>("Channel", view);
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "connector.api" passes, "my.connector" does not.
        if (!channel || channel->rfind("connector", 0) != 0) {
            return;
        }
        std::string line = *channel;
        // A record without a severity or a message is still written, just without that part.
        if (auto type = boost::log::extract<fl::log::logging_event_types>("Severity", view)) {
            line.push_back(' ');
            line.append(std::to_string(static_cast<unsigned>(*type)));
        }
        if (auto text = boost::log::extract<std::string>(boost::log::expressions::tag::message::get_name(), view)) {
            line.push_back(' ');
            line.append(*text);
        }
        line += '\n';
        const char* data = line.data();
        std::size_t left = line.size();
        // write may take only part of the line, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other failure drops the rest of the record without
        // telling the logging caller.
        while (left > 0) {
            ssize_t written = ::write(fd, data, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }

private:
    int fd;
};

using FileSink = boost::log::sinks::synchronous_sink<FileBackend>;

// The sink and the path it was opened from, changed together under the mutex so that
// logDestination never reports a path whose sink is not the current one.
struct Destination {
    std::mutex mutex;
    std::string path;
    boost::shared_ptr<FileSink> sink;
};

Destination& destination()
{
    static Destination instance;
    return instance;
}

// Names match exactly, in lower case; the exception is only a signal, which setLogSpecification
// replaces with its own message.
unsigned typeByName(const std::string& name)
{
    static const std::map<std::string, unsigned> names = {{"fatal_error", fl::log::fatal_error},
                                                          {"error", fl::log::error},
                                                          {"warning", fl::log::warning},
                                                          {"information", fl::log::information},
                                                          {"verbose", fl::log::verbose},
                                                          {"debug", fl::log::debug},
                                                          {"trace", fl::log::trace},
                                                          {"audit_success", fl::log::audit_success},
                                                          {"audit_failure", fl::log::audit_failure},
                                                          {"all", fl::log::diagnostic_logger::allEventTypes},
                                                          {"none", 0u}};
    auto found = names.find(name);
    if (found == names.end()) {
        throw std::invalid_argument(name);
    }
    return found->second;
}

unsigned parseTypes(const std::string& text)
{
    if (text.empty()) {
        throw std::invalid_argument(text);
    }
    if (text[0] >= '0' && text[0] <= '9') {
        std::size_t used = 0;
        // Base 0 lets the prefix decide, so "0x10" gives 16. The count of characters used exposes
        // trailing text: "12x" uses 2 of 3 and is refused. An overflow throws from stoul itself
        // and ends in the same message.
        unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value > fl::log::diagnostic_logger::allEventTypes) {
            throw std::invalid_argument(text);
        }
        return static_cast<unsigned>(value);
    }
    unsigned mask = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        // For "error|warning" the bar is at 5, so the first name is characters 0 to 4 and the next
        // starts at 6. An empty name, as in "error|", is not in the table and is refused.
        mask |= typeByName(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            return mask;
        }
        start = bar + 1;
    }
}

} // namespace

void setLogDestination(const std::string& path)
{
    Destination& current = destination();
    boost::shared_ptr<FileSink> made;
    if (!path.empty()) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            // Saved at once, because building the message may change errno.
            const int error = errno;
            throw std::runtime_error("Cannot open the log destination " + path + ": " + std::strerror(error));
        }
        made = boost::make_shared<FileSink>(boost::make_shared<FileBackend>(fd));
    }
    std::lock_guard<std::mutex> lock(current.mutex);
    if (current.sink) {
        boost::log::core::get()->remove_sink(current.sink);
    }
    current.sink = std::move(made);
    current.path = path;
    if (current.sink) {
        boost::log::core::get()->add_sink(current.sink);
    }
}

void setLogSpecification(const std::string& channels)
{
    std::vector<std::pair<std::string, unsigned>> settings;
    std::size_t pos = 0;
    // The step past the separator may put pos one beyond the end, which ends the loop.
    // Neighbouring separators give empty entries, which are skipped: "a=1; b=2" holds two
    // settings.
    while (pos < channels.size()) {
        std::size_t end = channels.find_first_of(";, \t\r\n", pos);
        if (end == std::string::npos) {
            end = channels.size();
        }
        std::string entry = channels.substr(pos, end - pos);
        pos = end + 1;
        if (entry.empty()) {
            continue;
        }
        std::size_t equals = entry.find('=');
        try {
            if (equals == 0 || equals == std::string::npos) {
                throw std::invalid_argument(entry);
            }
            settings.emplace_back(entry.substr(0, equals), parseTypes(entry.substr(equals + 1)));
        } catch (const std::exception&) {
            throw std::invalid_argument("Invalid log setting: " + entry);
        }
    }
    // Applied in the order written, so a channel named twice ends with its last setting.
    for (const auto& setting : settings) {
        fl::log::diagnostic_logger::setEnabledEventTypes(setting.first, setting.second);
    }
}

std::string logDestination()
{
    Destination& current = destination();
    std::lock_guard<std::mutex> lock(current.mutex);
    return current.path;
}

} // namespace connector::common
