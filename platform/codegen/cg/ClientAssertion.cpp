#include "platform/codegen/cg/ClientAssertion.hpp"

#include <mutex>

namespace {

std::mutex& reportLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void client_assertion_failed(const char* text, const char* sourcePath, int line)
{
    const std::lock_guard<std::mutex> guard(reportLock());
    CG::assertions::reported().push_back(
        {text == nullptr ? std::string() : std::string(text), sourcePath == nullptr ? std::string() : sourcePath, line});
}

namespace CG::assertions {

std::vector<Report>& reported()
{
    static std::vector<Report> reports;
    return reports;
}

} // namespace CG::assertions
