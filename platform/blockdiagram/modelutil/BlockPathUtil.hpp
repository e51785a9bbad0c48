#pragma once
// Splitting block paths: the diagram (or library) name, then block names, each after "/"; a doubled
// "/" stands for a "/" inside a name.

#include "buildinfo/vn_export.hpp"

#include <string>

class vnsvDiagnosticImpl;

namespace vnu {

class VN_EXPORT BlockPathUtil {
public:
    // The model part of the path: the text before the first single "/" (doubled ones belong to the
    // name and stay doubled), or the whole path when it has none.
    static std::u16string getModelFromPath(const std::u16string& path);
    // The path without its model part and the "/" after it (what getModelFromPath leaves); empty
    // when the path has no single "/".
    static std::u16string stripModelNameFromPath(const std::u16string& path);
    // The path with each newline (and carriage return) replaced by a blank, for one-line texts.
    static std::u16string replaceNewlineChars(const std::u16string& path);
    // A name of the numeric product as a block's parameter gives it: without the white space at
    // either end; empty when nothing is left.
    static std::string getStrippedDravexName(const std::string& text);

    // --- graphical interface and logging
    // One text of a block path, a model name and an optional third part, each after the previous one
    // and the separator; a separator inside a part is doubled.
    // A diagnostic (Vantric:General:InternalError) for an empty block path or a NUL separator, and
    // `out` is left alone; null otherwise.
    static vnsvDiagnosticImpl* encodePath(const std::string& blockPath, const std::string& modelName,
                                          const std::string* third, char separator, std::string& out);

    // --- model graphical interface
    // The parts of a text that encodePath made, each with its doubled separators undone: the block
    // path, the second part and, when `third` is given, the third (empty when the text has none). A
    // diagnostic (Vantric:General:InternalError) for a NUL separator, a text of one part, of more
    // parts than asked for or with an empty block path, and the outputs are left alone; null
    // otherwise.
    static vnsvDiagnosticImpl* decodePath(const std::string& encoded, char separator, std::string& blockPath,
                                          std::string& second, std::string* third);
};

} // namespace vnu
