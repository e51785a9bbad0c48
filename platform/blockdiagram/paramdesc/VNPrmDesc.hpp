#pragma once
// The base of every parameter descriptor: one dialog parameter of a block kind. It carries the
// parameter's name, alias, dialog group, prompt, attribute word, default text, feature switch,
// category, ID (its index in its list) and type code (VnPrmType), and the bridge through which the
// value is stored and read. Descriptors belong to their block kind's list and live as long as the
// process.
//
// The virtual operations are in their fixed slot order; the descriptor kinds override them. The
// defaults here are the descriptor library's: a parameter whose value is text kept by the bridge
// (without a bridge, the block's own parameter store).
//
// Attribute bits read here: 0x1 the value is evaluated, 0x4 it is tunable, 0x10 the bridge's
// attribute query. The descriptor kinds read further bits (0x8: a new value always counts as a
// change; 0x80: setting an array value leaves the diagram unmarked).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmAttribs.hpp"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class BdWriterFunctor;
class EnumMsgIds;
class PrmDescBridge;
class VNBlock;
class VNPropInfoFunctor;
class VNRootBD;
class VNSVKRObjectBase;
class VnFeature;
class vnsvDiagnosticImpl;
struct EnumStrs;
struct dxArray_tag;
struct vnDialogInfo;
namespace vns::writer {
class blockDiagram;
}

// The kind of parameter a descriptor describes; block dialog parameters are 14.
enum ParamCategory : int {
    PARAM_CATEGORY_UNKNOWN = 0,
    PARAM_CATEGORY_BLOCK_DIALOG = 14,
};

class VN_EXPORT VNPrmDesc {
public:
    // The common arguments of every descriptor: name, alias (or null), dialog group number and key
    // (or null), prompt (copied), attributes, default value text (or null), feature switch (or
    // null), category. No bridge, type code 0 (each kind stores its own).
    VNPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr, const vnsvStringOrID& prompt,
              VNPrmAttribs attribs, const char* defaultValue, VnFeature* feature, ParamCategory category);
    // A bare descriptor of a name and a type code (the category is 14).
    VNPrmDesc(std::string name, int prmType);
    VNPrmDesc& operator=(const VNPrmDesc&) = delete;

    // ---- virtual operations, in slot order ------------------------------------------------------
    // 1. Reports the descriptor to pRemoveFromPluginChangeReport (when installed) first; an exception
    //    escaping the report ends the process.
    virtual ~VNPrmDesc();
    // 2. A new descriptor of the same kind; the bridge is shared (an owned one stays owned by both).
    virtual VNPrmDesc* clone() const;
    virtual void setName(const char* name);
    virtual void setAlias(const char* alias);
    virtual void setID(int id);
    virtual void setGroupStr(const char* group);
    virtual void setPrompt(const char* prompt);
    virtual void setPrompt(const vnsvStringOrID& prompt);
    virtual PrmDescBridge* getPrmDescBridge() const;
    virtual void setGroupId(int id);
    virtual void unnamed11();
    // 12. The type code.
    virtual int getPrmType() const;
    // 13. Whether the descriptor is of that type code.
    virtual bool isa(int prmType) const;
    virtual bool unnamed14() const; // false
    // 15. Attribute bit 0x1.
    virtual bool isEvaluate() const;
    // 16. Attribute bit 0x4.
    virtual bool isTunable() const;
    // 17. Whether the list files the descriptor in its second sub-list; false.
    virtual bool unnamed17() const;
    // 18-21. Choice tables of enumerations; none here (the setters change nothing). The object is the
    //    one asking (null for the kind's own table).
    virtual const EnumStrs* getEnumStrValues(const void* object) const;
    virtual void setEnumStrValues(const EnumStrs* table, int allocation);
    virtual const EnumMsgIds* getEnumMsgIdValues() const;
    virtual void setEnumMsgIdValues(const EnumMsgIds* table);
    // 22. The value as text: the bridge's text of the value.
    virtual std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const;
    // 23. getValueInStr (block, the descriptor's ID); the value source is not used.
    virtual std::u16string getValueAsString(VNBlock* block, int source) const;
    // 24. Copies the value from another object's parameter; nothing here.
    virtual vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex,
                                          const VNPrmDesc* sourceDesc, VNSVKRObjectBase* source,
                                          int sourceIndex) const;
    // 25. Whether setting the array value would change the parameter; true here.
    virtual bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const;
    // 26. Calls the functor with (descriptor, category, integer, flag, flag, type code).
    virtual void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const;
    // 27. The dialog widget of the parameter (a new structure array value), or null for none.
    virtual dxArray_tag* getWidgetStruct(VNSVKRObjectBase* object, int index, void* dialogData, const char* tag,
                                         const vnDialogInfo* dialogInfo, int currentValue,
                                         const std::u16string& text, void* items) const;
    virtual void* unnamed28() const; // null
    virtual void unnamed29();
    // 30. The value as a new array value: here the text as a character array.
    virtual dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const;
    // 31. Sets the value from an array value: here a character array (or an empty array, the empty
    //     text); any other value is refused with VantricBlock:Foundation:BadSetParamValue.
    virtual vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const;
    // 32. Writes the parameter into the model file: here its text, unless empty. With the
    //     skip-default flag a text equal to the default value text is not written.
    virtual void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index,
                              vns::writer::blockDiagram* writer, bool skipDefault, BdWriterFunctor& functor) const;
    // 33-34. The value a dialog shows, as an array value; here as getInDx_Impl and setInDx_Impl.
    virtual dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase* object, int index) const;
    virtual vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const;
    virtual void unnamed35();
    // 36. Whether the value may be saved among the block parameter defaults; true.
    virtual bool isOkayToSaveInBlkPrmDefaultsElementImpl() const;

    // ---- state ------------------------------------------------------------------------------------
    const std::string& getName() const noexcept { return mName; }
    // Null when the descriptor has no alias.
    const char* getAlias() const noexcept { return mAlias ? mAlias->c_str() : nullptr; }
    int getID() const noexcept { return mID; }
    int getGroupId() const noexcept { return mGroupId; }
    const char* getGroupStr() const noexcept { return mGroupStr ? mGroupStr->c_str() : nullptr; }
    const vnsvStringOrID& getPrompt() const noexcept { return mPrompt; }
    // Null when the descriptor has no default value text.
    const char* getDefaultValue() const noexcept { return mDefault ? mDefault->c_str() : nullptr; }
    VnFeature* getFeature() const noexcept { return mFeature; }
    ParamCategory getCategory() const noexcept { return mCategory; }

    VNPrmAttribs getAttribs() const noexcept { return mAttribs; }
    bool isAttribSet(std::uint64_t bits) const noexcept { return mAttribs.isSet(bits); }
    // Sets or clears attribute bits after construction (a list adjusting a shared descriptor).
    void setAttribBits(std::uint64_t bits, bool on) noexcept
    {
        if (on) {
            mAttribs.set(bits);
        } else {
            mAttribs.clear(bits);
        }
    }
    void setAttrib(std::uint64_t bits) noexcept { mAttribs.set(bits); }
    void clearAttrib(std::uint64_t bits) noexcept { mAttribs.clear(bits); }

    // Binds the bridge; with owned true the descriptor (and its clones) keep it alive, otherwise it
    // must outlive the descriptor (the shared block bridge does). Replaces the bridge held before.
    void setPrmDescBridge(PrmDescBridge* bridge, bool owned);
    bool ownsPrmDescBridge() const noexcept { return mOwnedBridge != nullptr; }
    // The bound bridge, or the shared block bridge when none is bound.
    PrmDescBridge* effectiveBridge() const;

    // Whether the value can be read and written (a bridge without a getter or setter cannot).
    bool supportsGet() const;
    bool supportsSet() const;

    // "on" and "off"; the flag is the library's and changes nothing here.
    static const char* convertBooleanToString(bool value) noexcept;
    static const char* convertBooleanToString(bool value, bool flag) noexcept;
    static std::u16string convertBooleanToUString(bool value, bool flag);

    // Told about every descriptor that is destroyed, when installed.
    static boost::function<void(VNPrmDesc*)> pRemoveFromPluginChangeReport;

    // The deleter of shared handles that must never free what they point at.
    struct NonDeleter {
        template <class T>
        void operator()(T*) const noexcept
        {
        }
    };

protected:
    VNPrmDesc(const VNPrmDesc& other);
    void setPrmType(int prmType) noexcept { mPrmType = prmType; }
    // A kind whose own callables decide whether the value can be read or written says so here.
    void setValueAccess(bool canGet, bool canSet) noexcept
    {
        mCanGet = canGet;
        mCanSet = canSet;
    }

private:
    std::string mName;
    std::optional<std::string> mAlias;
    int mID = -1;
    int mGroupId = 0;
    std::optional<std::string> mGroupStr;
    vnsvStringOrID mPrompt;
    VNPrmAttribs mAttribs;
    std::optional<std::string> mDefault;
    VnFeature* mFeature = nullptr;
    ParamCategory mCategory = PARAM_CATEGORY_BLOCK_DIALOG;
    int mPrmType = 0;
    PrmDescBridge* mBridge = nullptr;
    std::shared_ptr<PrmDescBridge> mOwnedBridge; // set when the bridge is owned
    bool mCanGet = true;
    bool mCanSet = true;
};
