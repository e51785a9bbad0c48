/*
 * Implements text parameters. Reads and writes funnel through getUStringValue and setUStringValue,
 * which test whether the operation is supported and then call the effective bridge; string
 * conversion, copying, change detection and setting from an array are built on these two. The
 * bridge is either supplied by the caller or made here from a setter and a getter. Refused writes
 * come back as diagnostics.
 */
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/dxruntime/dxarray/CSimpleAllAllocListsGuard.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace {

// A text parameter reached through the block's own callables.
class StringCallableBridge final : public PrmDescBridge {
public:
    StringCallableBridge(VNStringPrmDesc::Setter setter, VNStringPrmDesc::Getter getter)
        : mSetter(std::move(setter)), mGetter(std::move(getter))
    {
    }

    std::u16string ustringGetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index) const override
    {
        VNBlock* block = dynamic_cast<VNBlock*>(object);
        // A missing getter, a null object or an object that is not a VNBlock all read as empty
        // text.
        return mGetter && block != nullptr ? mGetter(block, index) : std::u16string();
    }

    vnsvDiagnosticImpl* ustringSetValue(const VNPrmDesc*, VNSVKRObjectBase* object, int index,
                                        const std::u16string& value) const override
    {
        VNBlock* block = dynamic_cast<VNBlock*>(object);
        // Without a setter or a block nothing is written, and the null result looks the same as a
        // write that raised no diagnostic.
        if (!mSetter || block == nullptr) {
            return nullptr;
        }
        // Declared outside the try block so that both handlers can reach it; it is marked only
        // when the setter throws one of the two caught types.
        CSimpleAllAllocListsGuard guard(0, nullptr);
        try {
            // A fatal exception is caught first and rethrown, so it reaches the caller and is not
            // turned into a diagnostic. An IException becomes the returned diagnostic, and other
            // exception types pass through without marking the guard.
            return mSetter(block, value, index);
        } catch (const Korbelt::System::FatalException&) {
            guard.mark();
            throw;
        } catch (const fl::except::IException& e) {
            guard.mark();
            return vnsvCreateDiagnosticFromIException(e, true);
        }
    }

    // An empty callable counts as an unsupported operation, so a descriptor given only a getter
    // reports that it can be read but not set.
    bool canGetValue(const VNPrmDesc*) const override { return !mGetter.empty(); }
    bool canSetValue(const VNPrmDesc*) const override { return !mSetter.empty(); }

private:
    VNStringPrmDesc::Setter mSetter;
    VNStringPrmDesc::Getter mGetter;
};

} // namespace

VNStringPrmDesc::VNStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                 const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                                 VnFeature* feature, ParamCategory category, PrmDescBridge* bridge)
    : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category)
{
    setPrmType(VN_PRM_STRING);
    // The flag is false for a bridge the caller supplies; the other constructor passes true for
    // the one it allocates itself.
    setPrmDescBridge(bridge, false);
}

VNStringPrmDesc::VNStringPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                                 const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue,
                                 VnFeature* feature, ParamCategory category, const Setter& setter, const Getter& getter)
    : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category)
{
    setPrmType(VN_PRM_STRING);
    setPrmDescBridge(new StringCallableBridge(setter, getter), true);
}

VNStringPrmDesc::VNStringPrmDesc(const VNStringPrmDesc& other) = default;

VNStringPrmDesc::~VNStringPrmDesc() = default;

VNPrmDesc* VNStringPrmDesc::clone() const
{
    return new VNStringPrmDesc(*this);
}

std::u16string VNStringPrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    return getUStringValue(object, index);
}

vnsvDiagnosticImpl* VNStringPrmDesc::copyValue(VNSVKRObjectBase* destination, int destinationIndex,
                                               const VNPrmDesc* sourceDesc, VNSVKRObjectBase* source,
                                               int sourceIndex) const
{
    // The source is read through its text form, so it may be another kind of descriptor: an on/off
    // source that is set copies as the text "on". A null source descriptor writes empty text.
    const std::u16string value = sourceDesc == nullptr ? std::u16string() : sourceDesc->getValueInStr(source, sourceIndex);
    return setUStringValue(destination, destinationIndex, value, false);
}

bool VNStringPrmDesc::isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const
{
    // The order of the tests matters. A parameter that cannot be set never changes; one that
    // cannot be read cannot be compared, so it counts as changing, as does one with attribute 0x8.
    // Otherwise the texts are compared: "abc" over "abc" gives false, yet true when 0x8 is set.
    if (!supportsSet()) {
        return false;
    }
    if (!supportsGet() || isAttribSet(0x8)) {
        return true;
    }
    return getUStringValue(object, index) != dxArrayToUString(newValue);
}

vnsvDiagnosticImpl* VNStringPrmDesc::setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const
{
    // Only a non-empty array that is not char is refused, with a fixed placeholder reported as the
    // value. An empty numeric array passes and goes through the same text conversion as a char
    // array.
    if (!dxIsChar(value) && !dxIsEmpty(value)) {
        return vnsvCreateDiagnostic(
            VantricBlock::Foundation::BadSetParamValue(getName(), effectiveBridge()->objectTypeName(this, object),
                                                       u"<array>"),
            "");
    }
    return setUStringValue(object, index, dxArrayToUString(value), false);
}

std::u16string VNStringPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    // An unreadable parameter gives empty text without any diagnostic, so callers that must tell
    // it from a truly empty value should ask supportsGet first.
    return supportsGet() ? effectiveBridge()->ustringGetValue(this, object, index) : std::u16string();
}

vnsvDiagnosticImpl* VNStringPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index, const std::u16string& value,
                                                     bool /*flag*/) const
{
    // Unlike reading, an unsupported write is reported, and the bridge is not called.
    if (!supportsSet()) {
        return vnsvCreateDiagnostic(VantricBlock::Foundation::PrmNotSettable(getName()), "");
    }
    return effectiveBridge()->ustringSetValue(this, object, index, value);
}
