// The engine's evaluation of one dialog parameter, as far as the platform here evaluates: numbers
// and bracketed lists of numbers. Anything richer (names, operators, calls) is the numeric product's
// and is refused with a diagnostic naming the parameter, so a caller never sees a made-up value.

#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"

#include "messages/Vantric/Parameters.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One number at text[pos] (after blanks); pos moves behind it. Empty when there is none.
std::optional<double> number(const std::string& text, std::size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    if (pos >= text.size()) {
        return std::nullopt;
    }
    const char first = text[pos];
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' || first == '.')) {
        return std::nullopt;
    }
    const char* begin = text.c_str() + pos;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) {
        return std::nullopt;
    }
    const std::string_view token(begin, static_cast<std::size_t>(end - begin));
    // strtod also reads "inf", "nan" and hexadecimal forms, which are no literals of the product.
    for (const char c : token) {
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
            return std::nullopt;
        }
    }
    pos += token.size();
    return value;
}

// The numbers of a literal or a bracketed list, or empty when the text is neither.
std::optional<std::vector<double>> numbersOf(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    std::vector<double> values;
    if (pos < text.size() && text[pos] == '[') {
        ++pos;
        bool needSeparator = false;
        while (true) {
            while (pos < text.size() && isBlank(text[pos])) {
                ++pos;
            }
            if (pos >= text.size()) {
                return std::nullopt;
            }
            if (text[pos] == ']') {
                ++pos;
                break;
            }
            if (text[pos] == ',') {
                if (!needSeparator) {
                    return std::nullopt;
                }
                needSeparator = false;
                ++pos;
                continue;
            }
            const std::size_t before = pos;
            const std::optional<double> value = number(text, pos);
            // Two numbers need a comma or a blank between them.
            if (!value || (needSeparator && !isBlank(text[before - 1]))) {
                return std::nullopt;
            }
            values.push_back(*value);
            needSeparator = true;
        }
    } else {
        const std::optional<double> value = number(text, pos);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    return values;
}

} // namespace

vnsvDiagnosticImpl* VNRootBlock::EvalBlockOneParamInDravex(int index, int, bool)
{
    const VNPrmDesc* desc = getGrPrmDesc(index);
    const char* stored = getGrParamStoredText(index);
    const std::string text = stored == nullptr ? std::string() : stored;
    vnParamValue& entry = writableParamEntry(index);
    entry.evaluatedValue.reset();
    const std::optional<std::vector<double>> values = numbersOf(text);
    if (!values) {
        const std::string name = desc == nullptr ? std::to_string(index) : desc->getName();
        const auto* block = dynamic_cast<const VNBlock*>(this);
        const std::u16string path = block == nullptr ? std::u16string() : block->getFullPath(false);
        return vnsvCreateDiagnostic(Vantric::Parameters::ParamExprNotEvaluable(path, name, text), "");
    }
    std::shared_ptr<dxArray_tag> value(dxCreateDoubleMatrix(values->empty() ? 0 : 1, values->size()),
                                       [](dxArray_tag* a) { dxDestroyArray(a); });
    dxSetArrayScope(value.get(), DX_SCOPE_PERSISTENT);
    double* data = dxGetPr(value.get());
    for (std::size_t k = 0; k < values->size(); ++k) {
        data[k] = (*values)[k];
    }
    entry.evaluatedValue = std::move(value);
    entry.evaluatedDataType = 0;
    entry.evaluatedIsComplex = false;
    return nullptr;
}

const dxArray_tag* VNRootBlock::getGrEvaluatedPrmValue(int index) const noexcept
{
    const vnParamValue* entry = paramEntry(index);
    return entry == nullptr ? nullptr : entry->evaluatedValue.get();
}
