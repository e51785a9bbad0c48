#pragma once
// A stored session: its name, its command history and texts of the session service's. The record owns
// its lists; the list of texts is optional. Moving a record takes over every field and leaves the
// source empty (no name, no history, no texts, no list), so a sender keeps nothing it handed on.

#include "buildinfo/vn_export.hpp"
#include "connector/api/session/CommandHistoryItem.hpp"

#include <memory>
#include <string>
#include <vector>

namespace connector::session::v1 {

class VN_EXPORT SessionData {
public:
    // The default record: named "default", no history, no detail text, no list, and the JSON text "{}".
    SessionData();
    SessionData(const std::u16string& sessionName, std::vector<CommandHistoryItem>&& commandHistory,
                std::u16string&& detailText, std::unique_ptr<std::vector<std::u16string>>&& textList,
                std::string&& jsonText);
    SessionData(SessionData&& other) noexcept;
    SessionData& operator=(SessionData&& other) noexcept;
    ~SessionData();

    std::u16string sessionName;
    std::vector<CommandHistoryItem> commandHistory;
    std::u16string detailText;
    // Empty when the record has no list.
    std::unique_ptr<std::vector<std::u16string>> textList;
    std::string jsonText;
};

} // namespace connector::session::v1
