#pragma once
// What the For Each vocabulary tests share: owned diagnostics and arrays, a diagnostic as one line
// ("Catalogue:Key(arg, arg, ...)"), cell arrays written as lists of items and read back as texts.

#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fetest {

struct DiagnosticDeleter {
    void operator()(vnsvDiagnosticImpl* d) const { vnsvDiscardDiagnostic(d); }
};
using Diagnostic = std::unique_ptr<vnsvDiagnosticImpl, DiagnosticDeleter>;

struct ArrayDeleter {
    void operator()(dxArray_tag* a) const { dxDestroyArray(a); }
};
using Array = std::unique_ptr<dxArray_tag, ArrayDeleter>;

inline std::string argumentText(const resource_core::MsgArgument& argument)
{
    if (const auto* number = std::get_if<std::int64_t>(&argument)) {
        return std::to_string(*number);
    }
    if (const auto* bytes = std::get_if<std::string>(&argument)) {
        return *bytes;
    }
    return fl::i18n::to_string(std::get<std::u16string>(argument));
}

inline std::string describe(const resource_core::BaseMsgID& message)
{
    std::string line = message.getName() + "(";
    const auto& arguments = message.getArguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        line += (i == 0 ? "" : ", ") + argumentText(arguments[i]);
    }
    return line + ")";
}

// The first item of the diagnostic as one line; "" for null.
inline std::string describe(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->items.empty() ? std::string() : describe(*d->items.front().message);
}

// A cell array of the items, `rows` by items / rows (a column by default), in storage order:
// "<null>" leaves the element unset, "<empty>" is an empty double, "#n" the number n, anything else
// a character array of the text.
inline Array cell(const std::vector<const char*>& items, std::size_t rows = 0)
{
    const std::size_t m = rows == 0 ? items.size() : rows;
    const std::size_t n = m == 0 ? 0 : items.size() / m;
    Array c(dxCreateCellMatrix(m, n));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = items[i];
        if (item == "<null>") {
            continue;
        }
        dxArray_tag* element = item == "<empty>" ? dxCreateDoubleMatrix(0, 0)
                               : item[0] == '#'  ? dxCreateDoubleScalar(std::stod(item.substr(1)))
                                                 : dxCreateString(item.c_str());
        dxSetCell(c.get(), i, element);
    }
    return c;
}

// The elements of a cell array: texts as themselves, null elements as "<null>", numbers as "#n".
inline std::vector<std::string> texts(const dxArray_tag* c)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < dxGetNumberOfElements(c); ++i) {
        const dxArray_tag* e = dxGetCell(c, i);
        if (e == nullptr) {
            out.emplace_back("<null>");
        } else if (dxIsChar(e)) {
            out.push_back(dxArrayToStdString(e));
        } else {
            // Appended, not concatenated: g++ 12 sees a false overlap in "#" + a temporary.
            std::string number(1, '#');
            number.append(std::to_string(static_cast<int>(dxGetScalar(e))));
            out.push_back(std::move(number));
        }
    }
    return out;
}

// The entries of a list of C strings, null entries as "<null>".
inline std::vector<std::string> entries(const std::vector<char*>& list)
{
    std::vector<std::string> out;
    for (const char* entry : list) {
        out.emplace_back(entry == nullptr ? "<null>" : entry);
    }
    return out;
}

} // namespace fetest
