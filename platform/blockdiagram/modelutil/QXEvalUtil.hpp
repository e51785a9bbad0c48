#pragma once
// Evaluation of expression texts of the numeric product in a chosen workspace.
//
// The stand-in runs no code. It evaluates three forms only: a numeric literal ("2", "-1.5e3",
// "Inf", "NaN"), a bracketed list of such literals separated by blanks or commas ("[2 3]", "[]",
// giving a 1-by-N double), and a (dotted) name that the workspace resolves (a copy of its value).
// Any other text, and a name the workspace does not know, fails with
// Vantric:General:UndefinedFunction naming the text. Every text handed in is recorded in order.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class vnsvDiagnosticImpl;
struct dxArray_tag;
using dxArray = dxArray_tag;
namespace interp {
class Workspace;
}

namespace vnu {

class VN_EXPORT QXEvalUtil {
public:
    // Evaluates the text in the workspace with nlhs outputs: on success the first output is the
    // value (a new array the caller owns; further outputs stay null) and the answer null; on
    // failure every output is null and the answer a diagnostic the caller owns.
    static vnsvDiagnosticImpl* EvalDravexExpressionInDesiredWS(const std::string& expression, int nlhs,
                                                               dxArray** outputs, interp::Workspace* workspace);

    // Whether the text is a (dotted) name: identifiers of a letter then letters, digits or '_',
    // joined by single dots.
    static bool IsDottedName(const std::string& text);

    // For tests: the texts evaluated so far, and the clearing of that record.
    static std::vector<std::string> recordedEvaluations();
    static void clearRecordedEvaluations();
};

} // namespace vnu
