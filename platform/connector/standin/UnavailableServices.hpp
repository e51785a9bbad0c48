#pragma once
// Outside services of which the connector host only passes references on: every operation of these
// stand-ins fails with std::logic_error "<Interface>::<operation> is not available in this
// connector.". The host-built classes that stand for them derive from these.

#include "platform/connector/standin/StandIn.hpp"

#include "connector/api/file/FileService.hpp"
#include "connector/api/cfs/CfsSession.hpp"
#include "connector/api/cfs/AccessControl.hpp"
#include "connector/api/cfs/FileAccess.hpp"
#include "connector/api/cfs/Versioning.hpp"
#include "connector/api/filesharing/FileSharingService.hpp"
#include "connector/api/fileversioning/FileVersioningService.hpp"
#include "connector/api/hitchhiker/HitchhikerService.hpp"
#include "connector/api/shadowfiles/ShadowService.hpp"
#include "connector/api/shadowfiles/PathManager.hpp"
#include "connector/api/shadowfiles/Behaviors.hpp"
#include "connector/api/shadowfiles/MobileConfigurationService.hpp"

namespace connector::file::v1 {

class VN_EXPORT UnavailableFileService : public FileService {
public:
    Future<file_common::v1::FileInfo> createFile(file_common::v1::File&&, bool) override
    {
        ::connector::standin::unavailable("FileService::createFile");
    }
    Future<file_common::v1::File> openOrCreateFile(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::openOrCreateFile");
    }
    Future<file_common::v1::File> openFile(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::openFile");
    }
    Future<file_common::v1::FileInfo> updateFile(file_common::v1::File&&) override
    {
        ::connector::standin::unavailable("FileService::updateFile");
    }
    Future<file_common::v1::FileInfo> closeFile(file_common::v1::File&&, bool) override
    {
        ::connector::standin::unavailable("FileService::closeFile");
    }
    Future<file_common::v1::FileInfo> renameFile(const std::u16string&, const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::renameFile");
    }
    Future<file_common::v1::FileInfo> moveFile(const std::u16string&, const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::moveFile");
    }
    Future<file_common::v1::FileInfo> deleteFile(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::deleteFile");
    }
    Future<std::vector<file_common::v1::FileInfo>> listFolder(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::listFolder");
    }
    Future<file_common::v1::FileInfo> fileInfo(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::fileInfo");
    }
    Future<file_common::v1::FileInfo> createFolder(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::createFolder");
    }
    std::u16string currentFolder() const override { ::connector::standin::unavailable("FileService::currentFolder"); }
    void setCurrentFolder(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileService::setCurrentFolder");
    }
    Future<bool> exists(const std::u16string&) override { ::connector::standin::unavailable("FileService::exists"); }
};

} // namespace connector::file::v1

namespace connector::cfs {

class VN_EXPORT UnavailableCfsSession : public CfsSession {
public:
    Future<bool> startSession() override { ::connector::standin::unavailable("CfsSession::startSession"); }
    Future<bool> endSession() override { ::connector::standin::unavailable("CfsSession::endSession"); }
    Future<bool> renewSession() override { ::connector::standin::unavailable("CfsSession::renewSession"); }
    bool isActive() const override { ::connector::standin::unavailable("CfsSession::isActive"); }
    std::string sessionId() const override { ::connector::standin::unavailable("CfsSession::sessionId"); }
    std::string clientName() const override { ::connector::standin::unavailable("CfsSession::clientName"); }
    std::string locale() const override { ::connector::standin::unavailable("CfsSession::locale"); }
    void setLocale(const std::string&) override { ::connector::standin::unavailable("CfsSession::setLocale"); }
    std::string endpoint() const override { ::connector::standin::unavailable("CfsSession::endpoint"); }
    void setEndpoint(const std::string&) override { ::connector::standin::unavailable("CfsSession::setEndpoint"); }
    Future<std::string> userId() override { ::connector::standin::unavailable("CfsSession::userId"); }
    Future<std::u16string> userDisplayName() override
    {
        ::connector::standin::unavailable("CfsSession::userDisplayName");
    }
    Future<std::u16string> homeFolder() override { ::connector::standin::unavailable("CfsSession::homeFolder"); }
    connector::Address address() const override { ::connector::standin::unavailable("CfsSession::address"); }
};

} // namespace connector::cfs

namespace connector::cfs {

class VN_EXPORT UnavailableAccessControl : public AccessControl {
public:
    Future<std::vector<std::string>> accessList(const std::u16string&) override
    {
        ::connector::standin::unavailable("AccessControl::accessList");
    }
    Future<bool> grantAccess(const std::u16string&, const std::string&, const std::string&) override
    {
        ::connector::standin::unavailable("AccessControl::grantAccess");
    }
    Future<bool> revokeAccess(const std::u16string&, const std::string&) override
    {
        ::connector::standin::unavailable("AccessControl::revokeAccess");
    }
    Future<bool> canWrite(const std::u16string&) override
    {
        ::connector::standin::unavailable("AccessControl::canWrite");
    }
};

} // namespace connector::cfs

namespace connector::cfs {

class VN_EXPORT UnavailableFileAccess : public FileAccess {
public:
    Future<std::string> itemInfo(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::itemInfo");
    }
    Future<std::vector<std::u16string>> listItems(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::listItems");
    }
    Future<bool> createFolder(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::createFolder");
    }
    Future<bool> uploadFile(const std::u16string&, connector::common::DataBuffer&&) override
    {
        ::connector::standin::unavailable("FileAccess::uploadFile");
    }
    Future<connector::common::DataBuffer> downloadFile(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::downloadFile");
    }
    Future<bool> deleteItems(const std::vector<std::u16string>&) override
    {
        ::connector::standin::unavailable("FileAccess::deleteItems");
    }
    Future<bool> moveItems(const std::vector<std::u16string>&, const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::moveItems");
    }
    Future<bool> copyItems(const std::vector<std::u16string>&, const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::copyItems");
    }
    Future<bool> renameItem(const std::u16string&, const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::renameItem");
    }
    Future<bool> restoreItems(const std::vector<std::u16string>&) override
    {
        ::connector::standin::unavailable("FileAccess::restoreItems");
    }
    Future<std::vector<std::u16string>> listDeletedItems() override
    {
        ::connector::standin::unavailable("FileAccess::listDeletedItems");
    }
    Future<bool> purgeDeletedItems() override { ::connector::standin::unavailable("FileAccess::purgeDeletedItems"); }
    Future<std::vector<std::u16string>> searchItems(const std::u16string&) override
    {
        ::connector::standin::unavailable("FileAccess::searchItems");
    }
    Future<std::uint64_t> storageQuota() override { ::connector::standin::unavailable("FileAccess::storageQuota"); }
    Future<std::vector<std::u16string>> recentChanges(const std::string&) override
    {
        ::connector::standin::unavailable("FileAccess::recentChanges");
    }
    Future<std::u16string> itemPath(const std::string&) override
    {
        ::connector::standin::unavailable("FileAccess::itemPath");
    }
    Future<bool> exists(const std::u16string&) override { ::connector::standin::unavailable("FileAccess::exists"); }
};

} // namespace connector::cfs

namespace connector::cfs {

class VN_EXPORT UnavailableVersioning : public Versioning {
public:
    Future<connector::common::DataBuffer> readVersion(const std::u16string&, const std::string&) override
    {
        ::connector::standin::unavailable("Versioning::readVersion");
    }
    Future<std::vector<std::string>> listVersions(const std::u16string&) override
    {
        ::connector::standin::unavailable("Versioning::listVersions");
    }
    Future<bool> restoreVersion(const std::u16string&, const std::string&) override
    {
        ::connector::standin::unavailable("Versioning::restoreVersion");
    }
};

} // namespace connector::cfs

namespace connector::file_sharing::v1 {

class VN_EXPORT UnavailableFileSharingService : public FileSharingService {
public:
    Future<bool> createShares(std::vector<Share>&&) override
    {
        ::connector::standin::unavailable("FileSharingService::createShares");
    }
    Future<std::vector<Share>> updateShares(std::vector<Share>&&) override
    {
        ::connector::standin::unavailable("FileSharingService::updateShares");
    }
    Future<bool> deleteShares(std::vector<std::u16string>&&) override
    {
        ::connector::standin::unavailable("FileSharingService::deleteShares");
    }
    Future<std::vector<Share>> shareInfo(std::vector<std::u16string>&&) override
    {
        ::connector::standin::unavailable("FileSharingService::shareInfo");
    }
    bool isAvailable() const override { ::connector::standin::unavailable("FileSharingService::isAvailable"); }
};

} // namespace connector::file_sharing::v1

namespace connector::file_versioning::v1 {

class VN_EXPORT UnavailableFileVersioningService : public FileVersioningService {
public:
    Future<file_common::v1::File> displayVersion(file_common::v1::FileInfo&&) override
    {
        ::connector::standin::unavailable("FileVersioningService::displayVersion");
    }
    Future<file_common::v1::File> setActiveVersion(file_common::v1::FileInfo&&) override
    {
        ::connector::standin::unavailable("FileVersioningService::setActiveVersion");
    }
    Future<std::vector<file_common::v1::FileInfo>> listVersions(file_common::v1::FileInfo&&) override
    {
        ::connector::standin::unavailable("FileVersioningService::listVersions");
    }
    Future<bool> hasVersions(const file_common::v1::FileInfo&) override
    {
        ::connector::standin::unavailable("FileVersioningService::hasVersions");
    }
    bool isAvailable() const override { ::connector::standin::unavailable("FileVersioningService::isAvailable"); }
};

} // namespace connector::file_versioning::v1

namespace connector::hitchhiker::v1 {

class VN_EXPORT UnavailableHitchhikerService : public HitchhikerService {
public:
    void enqueue(const std::string&, std::unique_ptr<connector::Message>&&) override
    {
        ::connector::standin::unavailable("HitchhikerService::enqueue");
    }
    std::vector<std::unique_ptr<connector::Message>> takeQueued(const std::string&) override
    {
        ::connector::standin::unavailable("HitchhikerService::takeQueued");
    }
    std::size_t queuedCount(const std::string&) const override
    {
        ::connector::standin::unavailable("HitchhikerService::queuedCount");
    }
};

} // namespace connector::hitchhiker::v1

namespace connector::shadow_files::v1 {

class VN_EXPORT UnavailableShadowService : public ShadowService {
public:
    Future<bool> loadClientTypeFile(const std::u16string&, const std::u16string&) override
    {
        ::connector::standin::unavailable("ShadowService::loadClientTypeFile");
    }
    std::u16string shadowPath(const std::u16string&) const override
    {
        ::connector::standin::unavailable("ShadowService::shadowPath");
    }
    bool hasShadow(const std::u16string&) const override
    {
        ::connector::standin::unavailable("ShadowService::hasShadow");
    }
    Future<bool> createShadow(const std::u16string&) override
    {
        ::connector::standin::unavailable("ShadowService::createShadow");
    }
    Future<bool> removeShadow(const std::u16string&) override
    {
        ::connector::standin::unavailable("ShadowService::removeShadow");
    }
    void clearShadows() override { ::connector::standin::unavailable("ShadowService::clearShadows"); }
};

} // namespace connector::shadow_files::v1

namespace connector::shadow_files {

class VN_EXPORT UnavailablePathManager : public PathManager {
public:
    std::u16string rootFolder() const override { ::connector::standin::unavailable("PathManager::rootFolder"); }
    std::u16string toShadowPath(const std::u16string&) const override
    {
        ::connector::standin::unavailable("PathManager::toShadowPath");
    }
    std::u16string toClientPath(const std::u16string&) const override
    {
        ::connector::standin::unavailable("PathManager::toClientPath");
    }
};

} // namespace connector::shadow_files

namespace connector::shadow_files {

class VN_EXPORT UnavailableBehaviors : public Behaviors {
public:
    bool isEnabled(const std::string&) const override { ::connector::standin::unavailable("Behaviors::isEnabled"); }
    void enable(const std::string&) override { ::connector::standin::unavailable("Behaviors::enable"); }
    void disable(const std::string&) override { ::connector::standin::unavailable("Behaviors::disable"); }
    std::vector<std::string> enabledBehaviors() const override
    {
        ::connector::standin::unavailable("Behaviors::enabledBehaviors");
    }
    void loadDefaults(const std::u16string&) override { ::connector::standin::unavailable("Behaviors::loadDefaults"); }
    void reset() override { ::connector::standin::unavailable("Behaviors::reset"); }
};

} // namespace connector::shadow_files

namespace connector::shadow_files::v1 {

class VN_EXPORT UnavailableMobileConfigurationService : public MobileConfigurationService {
public:
    std::string clientType() const override
    {
        ::connector::standin::unavailable("MobileConfigurationService::clientType");
    }
    void setClientType(const std::string&) override
    {
        ::connector::standin::unavailable("MobileConfigurationService::setClientType");
    }
    std::u16string configurationFolder() const override
    {
        ::connector::standin::unavailable("MobileConfigurationService::configurationFolder");
    }
    Future<bool> reload() override { ::connector::standin::unavailable("MobileConfigurationService::reload"); }
};

} // namespace connector::shadow_files::v1
