#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

std::u16string trimmed(const std::u16string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// After these a quote is the transpose operator, not the start of a quoted text.
bool quoteTransposes(char16_t previous)
{
    return (previous >= u'a' && previous <= u'z') || (previous >= u'A' && previous <= u'Z') ||
           (previous >= u'0' && previous <= u'9') || previous == u'_' || previous == u')' || previous == u']' ||
           previous == u'}' || previous == u'\'' || previous == u'"' || previous == u'.';
}

char16_t closerOf(char16_t opener)
{
    return opener == u'(' ? u')' : opener == u'[' ? u']' : u'}';
}

} // namespace

vnsvDiagnosticImpl* vnuParseTopLevelExpressions(const std::u16string& text, std::vector<std::u16string>& expressions,
                                                std::vector<std::u16string>& comments)
{
    expressions.clear();
    comments.clear();
    std::u16string open; // the brackets open now, innermost last
    std::u16string current;
    char16_t previous = 0; // the last character of the expression that is not blank
    const auto endExpression = [&]() {
        std::u16string piece = trimmed(current);
        if (!piece.empty()) {
            expressions.push_back(std::move(piece));
        }
        current.clear();
        previous = 0;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'%') {
            const std::size_t end = text.find(u'\n', i);
            comments.push_back(text.substr(i, end == std::u16string::npos ? std::u16string::npos : end - i));
            if (end == std::u16string::npos) {
                break;
            }
            i = end; // the line break ends the comment and stays part of the text
            current.push_back(u'\n');
            continue;
        }
        if ((c == u'\'' && !quoteTransposes(previous)) || c == u'"') {
            // A quoted text: up to its closing quote (a doubled quote stands for one).
            std::size_t j = i + 1;
            for (;; ++j) {
                if (j >= text.size()) {
                    return vnsvCreateDiagnosticFromMessageID(Vantric::Parameters::UnterminatedText(text));
                }
                if (text[j] == c) {
                    if (j + 1 < text.size() && text[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            current.append(text, i, j - i + 1);
            previous = c;
            i = j;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            open.push_back(c);
        } else if (c == u')' || c == u']' || c == u'}') {
            if (open.empty() || closerOf(open.back()) != c) {
                return vnsvCreateDiagnosticFromMessageID(Vantric::Parameters::UnbalancedBrackets(text));
            }
            open.pop_back();
        } else if (c == u',' && open.empty()) {
            endExpression();
            continue;
        }
        current.push_back(c);
        if (!isBlank(c)) {
            previous = c;
        }
    }
    if (!open.empty()) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::Parameters::UnbalancedBrackets(text));
    }
    endExpression();
    return nullptr;
}
VN_FILE_STATICS();
