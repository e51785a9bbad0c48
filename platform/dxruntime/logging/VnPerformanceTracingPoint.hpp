#pragma once
// A scope of the performance tracer: while the tracer is enabled for the group, the scope logs a
// begin record when it starts and an end record when it ends, under its label. The group is
// registered with the tracer on first use. With the tracer off nothing is logged.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VN_EXPORT VnPerformanceTracingPoint {
public:
    VnPerformanceTracingPoint(const char* group, const char* label);
    ~VnPerformanceTracingPoint();
    VnPerformanceTracingPoint(const VnPerformanceTracingPoint&) = delete;
    VnPerformanceTracingPoint& operator=(const VnPerformanceTracingPoint&) = delete;

    // The tracer's switch per group (off until enabled), the groups registered so far, and the
    // records logged ("begin group/label", "end group/label"), in order.
    static void setEnabled(const std::string& group, bool on);
    static bool isRegistered(const std::string& group);
    static std::vector<std::string> getRecords();
    static void clearRecords();

private:
    std::string mGroup;
    std::string mLabel; // the copy, kept while the tracer is on
    bool mLogging = false;
};
