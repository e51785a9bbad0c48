#include "platform/dxruntime/logging/LogRecorder.hpp"

#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/make_shared.hpp>

#include <mutex>
#include <utility>

namespace fl::log {

struct LogRecorder::Store {
    mutable std::mutex mutex;
    std::vector<Record> records;
};

class LogRecorder::Backend
    : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
public:
    explicit Backend(std::shared_ptr<Store> target) : store(std::move(target)) {}

    void consume(const boost::log::record_view& view)
    {
        Record record;
        if (auto channel = boost::log::extract<std::string>("Channel", view)) {
            record.channel = *channel;
        }
        if (auto type = boost::log::extract<logging_event_types>("Severity", view)) {
            record.eventType = static_cast<unsigned>(*type);
        }
        if (auto text = boost::log::extract<std::string>(boost::log::expressions::tag::message::get_name(), view)) {
            record.text = *text;
        }
        std::lock_guard<std::mutex> lock(store->mutex);
        store->records.push_back(std::move(record));
    }

private:
    std::shared_ptr<Store> store;
};

LogRecorder::LogRecorder() : store(std::make_shared<Store>())
{
    auto frontend =
        boost::make_shared<boost::log::sinks::synchronous_sink<Backend>>(boost::make_shared<Backend>(store));
    boost::log::core::get()->add_sink(frontend);
    sink = frontend;
}

LogRecorder::~LogRecorder()
{
    boost::log::core::get()->remove_sink(sink);
}

std::vector<LogRecorder::Record> LogRecorder::records() const
{
    std::lock_guard<std::mutex> lock(store->mutex);
    return store->records;
}

std::vector<LogRecorder::Record> LogRecorder::recordsOf(const std::string& channel) const
{
    std::vector<Record> selected;
    std::lock_guard<std::mutex> lock(store->mutex);
    for (const auto& record : store->records) {
        if (record.channel == channel) {
            selected.push_back(record);
        }
    }
    return selected;
}

void LogRecorder::clear()
{
    std::lock_guard<std::mutex> lock(store->mutex);
    store->records.clear();
}

} // namespace fl::log
