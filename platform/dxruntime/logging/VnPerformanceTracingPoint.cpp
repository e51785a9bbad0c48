#include "platform/dxruntime/logging/VnPerformanceTracingPoint.hpp"

#include <map>
#include <mutex>

namespace {

struct Tracer {
    std::mutex lock;
    std::map<std::string, bool> groups; // registered group -> enabled
    std::vector<std::string> records;
};

Tracer& tracer()
{
    static Tracer instance;
    return instance;
}

} // namespace

VnPerformanceTracingPoint::VnPerformanceTracingPoint(const char* group, const char* label)
    : mGroup(group == nullptr ? "" : group)
{
    Tracer& t = tracer();
    std::lock_guard<std::mutex> hold(t.lock);
    const auto [entry, added] = t.groups.emplace(mGroup, false);
    (void)added;
    if (entry->second) {
        mLabel = label == nullptr ? "" : label;
        mLogging = true;
        t.records.push_back("begin " + mGroup + "/" + mLabel);
    }
}

VnPerformanceTracingPoint::~VnPerformanceTracingPoint()
{
    if (!mLogging) {
        return;
    }
    try {
        Tracer& t = tracer();
        std::lock_guard<std::mutex> hold(t.lock);
        t.records.push_back("end " + mGroup + "/" + mLabel);
    } catch (...) {
        // A trace record that cannot be logged is lost; the scope still ends.
    }
}

void VnPerformanceTracingPoint::setEnabled(const std::string& group, bool on)
{
    Tracer& t = tracer();
    std::lock_guard<std::mutex> hold(t.lock);
    t.groups[group] = on;
}

bool VnPerformanceTracingPoint::isRegistered(const std::string& group)
{
    Tracer& t = tracer();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.groups.count(group) != 0;
}

std::vector<std::string> VnPerformanceTracingPoint::getRecords()
{
    Tracer& t = tracer();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.records;
}

void VnPerformanceTracingPoint::clearRecords()
{
    Tracer& t = tracer();
    std::lock_guard<std::mutex> hold(t.lock);
    t.records.clear();
}
