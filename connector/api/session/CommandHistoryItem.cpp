#include "connector/api/session/CommandHistoryItem.hpp"

#include <utility>

namespace connector::session::v1 {

CommandHistoryItem::CommandHistoryItem(std::u16string&& commandText, const std::string& labelText)
    : commandText(std::move(commandText)), labelText(labelText)
{
}

} // namespace connector::session::v1
