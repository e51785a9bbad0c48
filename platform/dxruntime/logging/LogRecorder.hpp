#pragma once
// Collects the diagnostic records written while it exists (for tests): one boost.log sink that keeps
// each record's channel, event type and text, in the order written. Records of other channels are
// kept too; a test picks what it wants with recordsOf.

#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <boost/log/sinks/sink.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace fl::log {

class LogRecorder {
public:
    struct Record {
        std::string channel;
        unsigned eventType = 0;
        std::string text;

        friend bool operator==(const Record&, const Record&) = default;
    };

    LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder();

    std::vector<Record> records() const;
    std::vector<Record> recordsOf(const std::string& channel) const;
    void clear();

private:
    struct Store;
    class Backend;

    std::shared_ptr<Store> store;
    boost::shared_ptr<boost::log::sinks::sink> sink;
};

} // namespace fl::log
