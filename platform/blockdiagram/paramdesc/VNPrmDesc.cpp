/*
 * Implements the default behaviour of a parameter descriptor, which holds a parameter's
 * description while a bridge holds its value. Reads pass through getValueInStr, and the array
 * getter and the model-file writer build on it, so a kind that overrides that one method changes
 * all three. Writes go through setInDx_Impl to the bridge. Each access asks effectiveBridge()
 * anew, so binding another bridge later takes effect at once. Many remaining virtuals are neutral
 * answers for derived kinds to replace.
 */
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

#include "messages/VantricBlock/Foundation.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace {

// Keeps "no text" apart from "empty text": null gives nullopt, which the getters turn back into
// null, while "" is stored as an empty string. It also avoids building a std::string from null.
std::optional<std::string> optionalText(const char* text)
{
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

} // namespace

boost::function<void(VNPrmDesc*)> VNPrmDesc::pRemoveFromPluginChangeReport;

VNPrmDesc::VNPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                     const vnsvStringOrID& prompt, VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature,
                     ParamCategory category)
    : mName(name == nullptr ? "" : name),
      mAlias(optionalText(alias)),
      mGroupId(groupId),
      mGroupStr(optionalText(groupStr)),
      mPrompt(prompt),
      mAttribs(attribs),
      mDefault(optionalText(defaultValue)),
      mFeature(feature),
      mCategory(category)
{
}

VNPrmDesc::VNPrmDesc(std::string name, int prmType) : mName(std::move(name)), mPrmType(prmType) {}

// The memberwise copy includes the ID, the current attribute bits and the shared ownership of an
// owned bridge, so a clone starts with its source's list index until setID is called.
VNPrmDesc::VNPrmDesc(const VNPrmDesc& other) = default;

VNPrmDesc::~VNPrmDesc()
{
    // This body runs after the derived parts are destroyed but before the base members are, so the
    // callback can still read the name and ID, while virtual calls reach only the versions in this
    // class. Clones are reported too.
    if (pRemoveFromPluginChangeReport) {
        pRemoveFromPluginChangeReport(this); // a destructor may not fail: an escaping exception terminates
    }
}

VNPrmDesc* VNPrmDesc::clone() const
{
    return new VNPrmDesc(*this);
}

void VNPrmDesc::setName(const char* name)
{
    mName = name == nullptr ? "" : name;
}

void VNPrmDesc::setAlias(const char* alias)
{
    mAlias = optionalText(alias);
}

void VNPrmDesc::setID(int id)
{
    mID = id;
}

void VNPrmDesc::setGroupStr(const char* group)
{
    mGroupStr = optionalText(group);
}

void VNPrmDesc::setPrompt(const char* prompt)
{
    mPrompt = vnsvStringOrID(prompt);
}

void VNPrmDesc::setPrompt(const vnsvStringOrID& prompt)
{
    mPrompt = prompt;
}

PrmDescBridge* VNPrmDesc::getPrmDescBridge() const
{
    return mBridge;
}

void VNPrmDesc::setGroupId(int id)
{
    mGroupId = id;
}

void VNPrmDesc::unnamed11() {}

int VNPrmDesc::getPrmType() const
{
    return mPrmType;
}

bool VNPrmDesc::isa(int prmType) const
{
    // Asks through the virtual getPrmType(), so a kind that overrides the code is matched by its
    // own answer.
    return prmType == getPrmType();
}

bool VNPrmDesc::unnamed14() const
{
    return false;
}

bool VNPrmDesc::isEvaluate() const
{
    // Reads the current word, so a later setAttribBits or clearAttrib changes the answer.
    return isAttribSet(0x1);
}

bool VNPrmDesc::isTunable() const
{
    return isAttribSet(0x4);
}

bool VNPrmDesc::unnamed17() const
{
    return false;
}

const EnumStrs* VNPrmDesc::getEnumStrValues(const void*) const
{
    return nullptr;
}

void VNPrmDesc::setEnumStrValues(const EnumStrs*, int) {}

const EnumMsgIds* VNPrmDesc::getEnumMsgIdValues() const
{
    return nullptr;
}

void VNPrmDesc::setEnumMsgIdValues(const EnumMsgIds*) {}

std::u16string VNPrmDesc::getValueInStr(VNSVKRObjectBase* object, int index) const
{
    return effectiveBridge()->ustringGetValue(this, object, index);
}

std::u16string VNPrmDesc::getValueAsString(VNBlock* block, int /*source*/) const
{
    // The ID serves as the value index; it is -1 until setID has been called, so the descriptor
    // needs its ID first.
    return getValueInStr(block, getID());
}

vnsvDiagnosticImpl* VNPrmDesc::copyValue(VNSVKRObjectBase*, int, const VNPrmDesc*, VNSVKRObjectBase*, int) const
{
    return nullptr;
}

bool VNPrmDesc::isValueChanging(VNSVKRObjectBase*, int, const dxArray_tag*) const
{
    // Without comparing anything, the answer must be that the value changes; a kind that can
    // compare values overrides this.
    return true;
}

void VNPrmDesc::createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const
{
    functor(this, category, integer, flag1, flag2, getPrmType());
}

dxArray_tag* VNPrmDesc::getWidgetStruct(VNSVKRObjectBase*, int, void*, const char*, const vnDialogInfo*, int,
                                        const std::u16string&, void*) const
{
    return nullptr;
}

void* VNPrmDesc::unnamed28() const
{
    return nullptr;
}

void VNPrmDesc::unnamed29() {}

dxArray_tag* VNPrmDesc::getInDx_Impl(VNSVKRObjectBase* object, int index) const
{
    return dxCreateString_UTF16(getValueInStr(object, index));
}

vnsvDiagnosticImpl* VNPrmDesc::setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const
{
    // Both tests must fail for a refusal: a numeric 3 is neither character nor empty and is
    // refused, while a numeric [] passes because it is empty. The message carries the fixed text
    // <array> in place of the refused value.
    if (!dxIsChar(value) && !dxIsEmpty(value)) {
        return vnsvCreateDiagnostic(
            VantricBlock::Foundation::BadSetParamValue(getName(), effectiveBridge()->objectTypeName(this, object),
                                                       u"<array>"),
            "");
    }
    return effectiveBridge()->ustringSetValue(this, object, index, dxArrayToUString(value));
}

void VNPrmDesc::bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                             bool skipDefault, BdWriterFunctor& functor) const
{
    const std::string text = fl::i18n::to_string(getValueInStr(object, index));
    // The comparison is on exact text: with default "1" and skipDefault set, "1" is left out but
    // "1.0" is written. A descriptor without a default has nothing to match, so its non-empty text
    // is written whatever the flag says.
    if (text.empty() || (skipDefault && mDefault && *mDefault == text)) {
        return;
    }
    functor.writeTextValue(this, writer, getName().c_str(), text.c_str(), getPrmType());
}

dxArray_tag* VNPrmDesc::dialogGetInDx_Impl(VNSVKRObjectBase* object, int index) const
{
    // Goes through the virtual getter, so a kind that overrides getInDx_Impl changes what its
    // dialog shows as well.
    return getInDx_Impl(object, index);
}

vnsvDiagnosticImpl* VNPrmDesc::dialogSetInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const
{
    return setInDx_Impl(object, index, value);
}

void VNPrmDesc::unnamed35() {}

bool VNPrmDesc::isOkayToSaveInBlkPrmDefaultsElementImpl() const
{
    return true;
}

void VNPrmDesc::setPrmDescBridge(PrmDescBridge* bridge, bool owned)
{
    // Binding the same bridge with the same ownership must stop here. Resetting the shared pointer
    // to the address it already owns would start a second owner count and could delete the bridge
    // still in use.
    if (bridge == mBridge && owned == (mOwnedBridge != nullptr)) {
        return;
    }
    if (owned && bridge != nullptr) {
        mOwnedBridge.reset(bridge);
    } else {
        // Covers a borrowed bridge and a null one: any owned bridge is let go, and it is destroyed
        // unless a clone still shares it.
        mOwnedBridge.reset();
    }
    mBridge = bridge;
}

PrmDescBridge* VNPrmDesc::effectiveBridge() const
{
    // Differs from getPrmDescBridge(), which answers null when nothing is bound.
    return mBridge != nullptr ? mBridge : getBlockPrmDescBridge();
}

bool VNPrmDesc::supportsGet() const
{
    // Both the kind's own flag and the bridge must agree; when the flag is false the bridge is not
    // asked.
    return mCanGet && effectiveBridge()->canGetValue(this);
}

bool VNPrmDesc::supportsSet() const
{
    return mCanSet && effectiveBridge()->canSetValue(this);
}

const char* VNPrmDesc::convertBooleanToString(bool value) noexcept
{
    // Returns string literals, so the pointer stays valid and the caller must not free it.
    return value ? "on" : "off";
}

const char* VNPrmDesc::convertBooleanToString(bool value, bool /*flag*/) noexcept
{
    return convertBooleanToString(value);
}

std::u16string VNPrmDesc::convertBooleanToUString(bool value, bool /*flag*/)
{
    return value ? u"on" : u"off";
}
