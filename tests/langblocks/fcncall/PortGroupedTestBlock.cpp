/*
 * Gathers printed text in one function-local string that all PrintCapture objects share:
 * construction empties it and installs the handler, destruction sets the handler to null.
 */
#include "tests/langblocks/fcncall/PortGroupedTestBlock.hpp"

#include "platform/dxruntime/baseutil/utPrintf.hpp"

namespace fctest {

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

PrintCapture::PrintCapture()
{
    captured().clear();
    utSetPrintfHandler(&capture);
}

PrintCapture::~PrintCapture()
{
    utSetPrintfHandler(nullptr);
}

const std::string& PrintCapture::text() const
{
    return captured();
}

} // namespace fctest
