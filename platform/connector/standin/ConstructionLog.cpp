#include "platform/connector/standin/ConstructionLog.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/core/demangle.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <mutex>

namespace connector::standin {

namespace {

struct Log {
    std::mutex mutex;
    std::vector<Construction> records;
};

Log& log()
{
    static Log instance;
    return instance;
}

std::string quoted(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void ConstructionLog::record(Construction construction)
{
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.records.push_back(std::move(construction));
}

std::vector<Construction> ConstructionLog::records()
{
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.records;
}

std::vector<Construction> ConstructionLog::recordsOf(const std::string& className)
{
    std::vector<Construction> found;
    for (auto& record : records()) {
        if (record.className == className) {
            found.push_back(std::move(record));
        }
    }
    return found;
}

void ConstructionLog::clear()
{
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.records.clear();
}

std::string typeName(const std::type_info& type)
{
    return boost::core::demangle(type.name());
}

std::string describe(const std::string& text)
{
    return quoted(text);
}

std::string describe(const std::u16string& text)
{
    return quoted(fl::i18n::to_string(text));
}

std::string describe(const char* text)
{
    return text == nullptr ? "null" : quoted(text);
}

std::string describe(bool flag)
{
    return flag ? "true" : "false";
}

std::string describe(const Address& address)
{
    std::string text = "(";
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i != 0) {
            text += ", ";
        }
        text += address[i];
    }
    text.push_back(')');
    return text;
}

std::string describe(const boost::regex& pattern)
{
    std::string text(1, '/');
    text.append(pattern.str());
    text.push_back('/');
    return text;
}

std::string describe(const std::ostream* stream)
{
    if (stream == nullptr) {
        return "null";
    }
    if (stream == &std::cout) {
        return "standard output";
    }
    if (stream == &std::cerr) {
        return "standard error";
    }
    return "stream";
}

} // namespace connector::standin
