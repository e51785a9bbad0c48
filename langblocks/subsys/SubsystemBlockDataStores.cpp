// The data-store renaming of a masked subsystem: storing its "DSMNames" and "DSMValues" lists and
// mapping a data-store name through them in either direction.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/subsys/SSDataStoreInfo.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <exception>
#include <memory>

namespace {

using Setter = void (SSDataStoreInfo::*)(const NStrings*, vnsvDiagnosticImpl**);

SSDataStoreInfo* dataStoreInfoOf(const VNBlock& block) noexcept
{
    const SubsystemInfoRecord* record = block.getSubsystemInfoRecord();
    return record == nullptr ? nullptr : record->dataStoreInfo;
}

vnsvDiagnosticImpl* updateList(VNBlock& block, const char* text, Setter setter)
{
    SubsystemInfoRecord* record = block.getSubsystemInfoRecord();
    const bool empty = text == nullptr || *text == '\0';
    if (record == nullptr || (record->dataStoreInfo == nullptr && empty)) {
        return nullptr;
    }
    if (record->dataStoreInfo == nullptr) {
        try {
            record->dataStoreInfo = new SSDataStoreInfo(&block);
        } catch (const fl::except::IException& e) {
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    }
    SSDataStoreInfo& info = *record->dataStoreInfo;
    vnsvDiagnosticImpl* out = nullptr;
    std::unique_ptr<NStrings, void (*)(NStrings*)> strings(nullptr, free_NStrings);
    try {
        strings.reset(delimited_string_to_NStrings(text, ",", nullptr));
    } catch (const std::exception&) {
        (info.*setter)(nullptr, &out);
        return out;
    }
    (info.*setter)(strings.get(), &out);
    return out;
}

} // namespace

vnsvDiagnosticImpl* SubsystemBlock::UpdateDataStoreNamesInRec(const char* text)
{
    return updateList(*this, text, &SSDataStoreInfo::setDataStoreNames);
}

vnsvDiagnosticImpl* SubsystemBlock::UpdateDataStoreValuesInRec(const char* text)
{
    return updateList(*this, text, &SSDataStoreInfo::setDataStoreValues);
}

namespace {

// Maps through `forward`; a name that comes back empty is hidden when `backward` knows it (a name
// of the other side) and passes through otherwise. With no `out` the diagnostic is discarded.
std::string mapThrough(SSDataStoreInfo* info, const std::string& name, vnsvDiagnosticImpl** out,
                       std::string (SSDataStoreInfo::*forward)(const std::string&, vnsvDiagnosticImpl**),
                       std::string (SSDataStoreInfo::*backward)(const std::string&, vnsvDiagnosticImpl**))
{
    if (info == nullptr) {
        return name;
    }
    vnsvDiagnosticImpl* local = nullptr;
    vnsvDiagnosticImpl** diagnostic = out == nullptr ? &local : out;
    std::string answer = (info->*forward)(name, diagnostic);
    if (*diagnostic == nullptr && answer.empty()) {
        answer = (info->*backward)(name, diagnostic).empty() ? name : std::string();
    }
    if (local != nullptr) {
        VNBlock::DiscardDiagnostic(local);
    }
    return answer;
}

} // namespace

std::string SubsystemBlock::mapDataStoreName(const std::string& name, vnsvDiagnosticImpl** out) const
{
    return mapThrough(dataStoreInfoOf(*this), name, out, &SSDataStoreInfo::getValueForName,
                      &SSDataStoreInfo::getNameForValue);
}

std::string SubsystemBlock::unmapDataStoreName(const std::string& name, vnsvDiagnosticImpl** out) const
{
    return mapThrough(dataStoreInfoOf(*this), name, out, &SSDataStoreInfo::getNameForValue,
                      &SSDataStoreInfo::getValueForName);
}

VN_FILE_STATICS();
