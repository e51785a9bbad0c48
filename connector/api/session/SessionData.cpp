#include "connector/api/session/SessionData.hpp"

#include <utility>

namespace connector::session::v1 {

SessionData::SessionData() : sessionName(u"default"), jsonText("{}") {}

SessionData::SessionData(const std::u16string& sessionName, std::vector<CommandHistoryItem>&& commandHistory,
                         std::u16string&& detailText, std::unique_ptr<std::vector<std::u16string>>&& textList,
                         std::string&& jsonText)
    : sessionName(sessionName), commandHistory(std::move(commandHistory)), detailText(std::move(detailText)),
      textList(std::move(textList)), jsonText(std::move(jsonText))
{
}

// Moved-from texts are not guaranteed to be empty: the exchanges make them so.
SessionData::SessionData(SessionData&& other) noexcept
    : sessionName(std::exchange(other.sessionName, {})), commandHistory(std::exchange(other.commandHistory, {})),
      detailText(std::exchange(other.detailText, {})), textList(std::move(other.textList)),
      jsonText(std::exchange(other.jsonText, {}))
{
}

SessionData& SessionData::operator=(SessionData&& other) noexcept
{
    if (this != &other) {
        sessionName = std::exchange(other.sessionName, {});
        commandHistory = std::exchange(other.commandHistory, {});
        detailText = std::exchange(other.detailText, {});
        textList = std::move(other.textList);
        jsonText = std::exchange(other.jsonText, {});
    }
    return *this;
}

SessionData::~SessionData() = default;

} // namespace connector::session::v1
