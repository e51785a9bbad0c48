#include "connector/api/desktop/TabCompletion.hpp"

#include <utility>

namespace connector::desktop::v1 {

TabCompletion::TabCompletion(std::u16string&& text)
    : connector::common::v1::Message(connector::common::v1::Version()), text(std::move(text))
{
}

TabCompletion::TabCompletion(const std::string& id, std::u16string&& text)
    : connector::common::v1::Message(id, connector::common::v1::Version()), text(std::move(text))
{
}

TabCompletion::~TabCompletion() = default;

} // namespace connector::desktop::v1
