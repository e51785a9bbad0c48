#pragma once
// One command of a session's history: the command itself and a label of the session service's.

#include "buildinfo/vn_export.hpp"

#include <string>

namespace connector::session::v1 {

class VN_EXPORT CommandHistoryItem {
public:
    CommandHistoryItem(std::u16string&& commandText, const std::string& labelText);

    std::u16string commandText;
    std::string labelText;
};

} // namespace connector::session::v1
