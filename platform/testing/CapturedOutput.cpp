#include "platform/testing/CapturedOutput.hpp"

#include "platform/dxruntime/baseutil/utPrintf.hpp"

namespace vntest {

namespace {

std::string& captured()
{
    static std::string text;
    return text;
}

void capture(const char* text)
{
    captured() += text;
}

} // namespace

CapturedOutput::CapturedOutput()
{
    captured().clear();
    utSetPrintfHandler(&capture);
}

CapturedOutput::~CapturedOutput()
{
    utSetPrintfHandler(nullptr);
}

const std::string& CapturedOutput::text() const
{
    return captured();
}

std::vector<std::string> CapturedOutput::lines() const
{
    std::vector<std::string> out;
    std::string line;
    for (char c : captured()) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        out.push_back(line);
    }
    return out;
}

} // namespace vntest
