#include "langblocks/subsys/SSDataStoreInfo.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"

SSDataStoreInfo::~SSDataStoreInfo() = default;

void SSDataStoreInfo::clear()
{
    mNames.reset();
    mValues.reset();
    mNameToValue.clear();
    mValueToName.clear();
}

void SSDataStoreInfo::setDataStoreNames(const NStrings* strings, vnsvDiagnosticImpl** out)
{
    setList(mNames, strings, true, out);
}

void SSDataStoreInfo::setDataStoreValues(const NStrings* strings, vnsvDiagnosticImpl** out)
{
    setList(mValues, strings, false, out);
}

void SSDataStoreInfo::setList(OwnedArray& list, const NStrings* strings, bool names, vnsvDiagnosticImpl** out)
{
    mMapsValid = false;
    list.reset();
    if (strings == nullptr || strings->n <= 0) {
        return;
    }
    list.reset(dxSafeCreateCellMatrix(static_cast<std::size_t>(strings->n), 1));
    for (int i = 0; i < strings->n; ++i) {
        const char* text = strings->strings[i];
        if (!dxIsValidMatName(text)) {
            const double handle = mOwner->getHandle();
            const std::string shown = text == nullptr ? std::string() : std::string(text);
            vnsvDiagnosticImpl* diagnostic =
                names ? VNBlock::CreateDiagnostic(&handle, 1, Vantric::blocks::DSMNameInvalid(mOwner->getFullPath(), shown), "")
                      : VNBlock::CreateDiagnostic(&handle, 1, Vantric::blocks::DSMValueInvalid(mOwner->getFullPath(), shown), "");
            if (out != nullptr) {
                *out = diagnostic;
            } else {
                VNBlock::DiscardDiagnostic(diagnostic);
            }
            return;
        }
        dxSetCell(list.get(), static_cast<std::size_t>(i), vnu::DxArrayUtil::SafeCreateString(text));
    }
}

dxArray* SSDataStoreInfo::getDataStoreNames(vnsvDiagnosticImpl** out) const
{
    return copyOf(mNames, out);
}

dxArray* SSDataStoreInfo::getDataStoreValues(vnsvDiagnosticImpl** out) const
{
    return copyOf(mValues, out);
}

dxArray* SSDataStoreInfo::copyOf(const OwnedArray& list, vnsvDiagnosticImpl** out) const
{
    if (list == nullptr) {
        return nullptr;
    }
    dxArray* copy = matrix::detail::noninlined::dx_array_api::dxCreateSharedDataCopy(list.get());
    if (copy == nullptr && out != nullptr) {
        *out = vnsvCreateOutOfMemoryDiagnostic();
    }
    return copy;
}

vnsvDiagnosticImpl* SSDataStoreInfo::updateMaps()
{
    const auto count = [](const OwnedArray& list) {
        return list == nullptr ? 0 : static_cast<int>(dxGetNumberOfElements(list.get()));
    };
    const int n = count(mNames);
    const int m = count(mValues);
    const double handle = mOwner->getHandle();
    if (n != m) {
        return VNBlock::CreateDiagnostic(&handle, 1,
                                         Vantric::blocks::DSMNameValueMismatch(mOwner->getFullPath(), n, m), "");
    }
    mNameToValue.clear();
    mValueToName.clear();
    mHasEntries = false;
    if (n == 0) {
        mMapsValid = true;
        return nullptr;
    }
    mHasEntries = true;
    for (int i = 0; i < n; ++i) {
        // An entry left empty by an invalid name reads as empty text.
        const std::string name = dxArrayToStdString(dxGetCell(mNames.get(), static_cast<std::size_t>(i)));
        const std::string value = dxArrayToStdString(dxGetCell(mValues.get(), static_cast<std::size_t>(i)));
        if (mNameToValue.count(name) != 0) {
            return VNBlock::CreateDiagnostic(&handle, 1, Vantric::blocks::DSMNameNotUnique(mOwner->getFullPath(), name),
                                             "");
        }
        mNameToValue.emplace(name, value);
        if (mValueToName.count(value) != 0) {
            return VNBlock::CreateDiagnostic(&handle, 1,
                                             Vantric::blocks::DSMValueNotUnique(mOwner->getFullPath(), value), "");
        }
        mValueToName.emplace(value, name);
    }
    mMapsValid = true;
    return nullptr;
}

std::string SSDataStoreInfo::getValueForName(const std::string& name, vnsvDiagnosticImpl** out)
{
    return lookUp(mNameToValue, name, out);
}

std::string SSDataStoreInfo::getNameForValue(const std::string& value, vnsvDiagnosticImpl** out)
{
    return lookUp(mValueToName, value, out);
}

std::string SSDataStoreInfo::lookUp(const std::map<std::string, std::string>& map, const std::string& key,
                                    vnsvDiagnosticImpl** out)
{
    if (!mMapsValid) {
        vnsvDiagnosticImpl* diagnostic = updateMaps();
        if (out != nullptr) {
            *out = diagnostic;
        } else if (diagnostic != nullptr) {
            VNBlock::DiscardDiagnostic(diagnostic);
        }
        if (diagnostic != nullptr) {
            return std::string();
        }
    }
    if (!mHasEntries) {
        return std::string();
    }
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

VN_FILE_STATICS();
