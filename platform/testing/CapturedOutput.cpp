/*
 * Gathers what is written to std::cout and to the printf handler in one string, in the order it
 * arrives. The constructor redirects both and empties the string; the destructor puts the earlier
 * targets back. The string is shared by all instances, so a second capture clears the text of the
 * first.
 */
#include "platform/testing/CapturedOutput.hpp"

#include <iostream>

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

// The standard output stream's writes, into the same text as the prints.
class CapturingBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            captured() += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        captured().append(text, static_cast<std::size_t>(count));
        return count;
    }
};

} // namespace

CapturedOutput::CapturedOutput()
    : mStdoutBuffer(std::make_unique<CapturingBuffer>()), mSavedStdout(std::cout.rdbuf(mStdoutBuffer.get())),
      mPreviousHandler(utSetPrintfHandler(&capture))
{
    captured().clear();
}

CapturedOutput::~CapturedOutput()
{
    utSetPrintfHandler(mPreviousHandler);
    std::cout.rdbuf(mSavedStdout);
}

// Refers to the shared string, so the result keeps changing as output arrives.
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
    // Keeps a last line that has no newline: "a\nb" gives two lines, "a\n" just one.
    if (!line.empty()) {
        out.push_back(line);
    }
    return out;
}

} // namespace vntest
