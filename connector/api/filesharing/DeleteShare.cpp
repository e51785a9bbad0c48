#include "connector/api/filesharing/DeleteShare.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

DeleteShare::DeleteShare(std::vector<std::u16string>&& shareTexts)
    : connector::common::v1::Message(connector::common::v1::Version()), shareTexts(std::move(shareTexts))
{
}

DeleteShare::DeleteShare(const std::string& id, std::vector<std::u16string>&& shareTexts)
    : connector::common::v1::Message(id, connector::common::v1::Version()), shareTexts(std::move(shareTexts))
{
}

DeleteShare::~DeleteShare() = default;

} // namespace connector::file_sharing::v1
