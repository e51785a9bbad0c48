#include "connector/api/filesharing/GetShareInfo.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

GetShareInfo::GetShareInfo(std::vector<std::u16string>&& shareTexts)
    : connector::common::v1::Message(connector::common::v1::Version()), shareTexts(std::move(shareTexts))
{
}

GetShareInfo::GetShareInfo(const std::string& id, std::vector<std::u16string>&& shareTexts)
    : connector::common::v1::Message(id, connector::common::v1::Version()), shareTexts(std::move(shareTexts))
{
}

GetShareInfo::~GetShareInfo() = default;

} // namespace connector::file_sharing::v1
