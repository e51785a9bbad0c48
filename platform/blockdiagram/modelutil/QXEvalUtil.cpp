#include "platform/blockdiagram/modelutil/QXEvalUtil.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/Workspace.hpp"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

std::mutex gRecordMutex;
std::vector<std::string> gRecorded;

std::optional<double> numericLiteral(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<double>> literalList(const std::string& text)
{
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    std::vector<double> values;
    std::string piece;
    const auto flush = [&]() {
        if (piece.empty()) {
            return true;
        }
        const std::optional<double> v = numericLiteral(piece);
        piece.clear();
        if (!v) {
            return false;
        }
        values.push_back(*v);
        return true;
    };
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == ',') {
            if (!flush()) {
                return std::nullopt;
            }
        } else {
            piece.push_back(c);
        }
    }
    if (!flush()) {
        return std::nullopt;
    }
    return values;
}

dxArray* evaluate(const std::string& text, const interp::Workspace* workspace)
{
    if (const std::optional<double> v = numericLiteral(text)) {
        return dxCreateDoubleScalar(*v);
    }
    if (const std::optional<std::vector<double>> list = literalList(text)) {
        dxArray* a = dxCreateDoubleMatrix(list->empty() ? 0 : 1, list->size());
        if (a != nullptr && !list->empty()) {
            double* pr = dxGetPr(a);
            for (std::size_t i = 0; i < list->size(); ++i) {
                pr[i] = (*list)[i];
            }
        }
        return a;
    }
    if (workspace != nullptr && vnu::QXEvalUtil::IsDottedName(text)) {
        if (const dxArray* value = workspace->resolve(text)) {
            return dxDuplicateArray(value);
        }
    }
    return nullptr;
}

} // namespace

namespace vnu {

vnsvDiagnosticImpl* QXEvalUtil::EvalDravexExpressionInDesiredWS(const std::string& expression, int nlhs,
                                                                dxArray** outputs, interp::Workspace* workspace)
{
    {
        std::lock_guard lock(gRecordMutex);
        gRecorded.push_back(expression);
    }
    for (int i = 0; i < nlhs; ++i) {
        outputs[i] = nullptr;
    }
    dxArray* value = evaluate(expression, workspace);
    if (value == nullptr) {
        return vnsvCreateDiagnostic(Vantric::General::UndefinedFunction(expression), "");
    }
    if (nlhs > 0) {
        outputs[0] = value;
    } else {
        dxDestroyArray(value);
    }
    return nullptr;
}

bool QXEvalUtil::IsDottedName(const std::string& text)
{
    bool atStart = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (atStart) {
                return false;
            }
            atStart = true;
        } else if (atStart ? std::isalpha(u) != 0 : (std::isalnum(u) != 0 || c == '_')) {
            atStart = false;
        } else {
            return false;
        }
    }
    return !atStart;
}

std::vector<std::string> QXEvalUtil::recordedEvaluations()
{
    std::lock_guard lock(gRecordMutex);
    return gRecorded;
}

void QXEvalUtil::clearRecordedEvaluations()
{
    std::lock_guard lock(gRecordMutex);
    gRecorded.clear();
}

} // namespace vnu

VN_FILE_STATICS();
