#pragma once
// The enumeration descriptor: a parameter whose value is one choice of a fixed table. The block
// stores the choice's value (an integer); dialogs show the choices' texts; the model file and the
// numeric product see the chosen choice's value text. The choices come from a message table
// (EnumMsgIds, type code 12) or a plain-text table (EnumStrs, type code 11). A table given to a
// constructor is not owned (normally one of a source file's static tables); one handed over later
// with the allocation value 1 is owned and released with the last descriptor sharing it.
//
//     // value in the block's parameter store (the shared block bridge)
//     new VNEnumPrmDesc<VNBlock, int, VNBlock>("ShowPortLabels", nullptr, 0, "Vantric:dialog:Main", prompt,
//                                              attribs, &ShowPortLabels_EnumStr, nullptr, nullptr,
//                                              PARAM_CATEGORY_BLOCK_DIALOG);
//     // value kept by the block's own callables
//     new VNEnumPrmDesc<VNBlock, int, VNBlock>(..., &Table_EnumStr, nullptr, nullptr, PARAM_CATEGORY_BLOCK_DIALOG,
//                                              setter, getter, prmdesc::UndefinedDefGetter<VNBlock, int>());
//
// Choice visibility: 0 offered in the dialog; 1 accepted and written but not offered; 2 accepted
// with a notice (the table's business), not offered either.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/PrmDescValueRules.hpp"
#include "langblocks/common/PrmDescWidget.hpp"
#include "langblocks/common/VNIntObjParamCustomBridge.hpp"
#include "platform/blockdiagram/modelservices/SmartEnumValuesDeleter.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuEnumStrings.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/BlockPrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescCallables.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNPropInfoFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/variant.hpp>

#include <memory>
#include <string>
#include <vector>

template <class TObject, class TValue, class TBlock>
class VN_EXPORT VNEnumPrmDesc : public VNPrmDesc {
public:
    using Setter = prmdesc::MSetter<TBlock, TValue>;
    using Getter = prmdesc::MGetter<TBlock, TValue>;
    using DefGetter = prmdesc::MDefGetter<TBlock, TValue>;
    // In this order: a plain-text table, a message table.
    using Table = boost::variant<std::shared_ptr<const EnumStrs>, std::shared_ptr<const EnumMsgIds>>;

    // A message table and the block's callables (bound through an owned bridge).
    VNEnumPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr, const vnsvStringOrID& prompt,
                  VNPrmAttribs attribs, const EnumMsgIds* table, const char* defaultValue, VnFeature* feature,
                  ParamCategory category, const Setter& setter, const Getter& getter, const DefGetter& defGetter)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category),
          mTable(unowned(table)),
          mPlainText(false)
    {
        setPrmType(VN_PRM_ENUM_MSGIDS);
        PrmDescBridge* bridge = prmdesc::createCustomObjectParamEnumBridgeInstance<TBlock>(getter, setter, defGetter);
        setPrmDescBridge(bridge, true);
        bridge->attachPrmDesc(this);
    }

    // A message table and a bridge (not owned; null: the shared block bridge).
    VNEnumPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr, const vnsvStringOrID& prompt,
                  VNPrmAttribs attribs, const EnumMsgIds* table, const char* defaultValue, VnFeature* feature,
                  ParamCategory category, PrmDescBridge* bridge = nullptr)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category),
          mTable(unowned(table)),
          mPlainText(false)
    {
        setPrmType(VN_PRM_ENUM_MSGIDS);
        setPrmDescBridge(bridge != nullptr ? bridge : getBlockPrmDescBridge(), false);
    }

    // A plain-text table and a bridge (not owned; null: the shared block bridge).
    VNEnumPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr, const vnsvStringOrID& prompt,
                  VNPrmAttribs attribs, const EnumStrs* table, const char* defaultValue, VnFeature* feature,
                  ParamCategory category, PrmDescBridge* bridge = nullptr)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, attribs, defaultValue, feature, category),
          mTable(unowned(table)),
          mPlainText(true)
    {
        setPrmType(VN_PRM_ENUM_STRS);
        setPrmDescBridge(bridge != nullptr ? bridge : getBlockPrmDescBridge(), false);
    }

    ~VNEnumPrmDesc() override = default;

    // ---- the base's operations ----------------------------------------------------------------------
    // Shares the table with the descriptor it was cloned from.
    VNPrmDesc* clone() const override { return new VNEnumPrmDesc(*this); }

    const EnumStrs* getEnumStrValues(const void*) const override
    {
        return mPlainText ? boost::get<std::shared_ptr<const EnumStrs>>(mTable).get() : nullptr;
    }

    // With allocation 1 the descriptor takes the table over. Throws boost::bad_get when it holds a
    // message table (a table handed over is released first).
    void setEnumStrValues(const EnumStrs* table, int allocation) override { replaceEnumStrValues(table, allocation); }

    const EnumMsgIds* getEnumMsgIdValues() const override
    {
        return mPlainText ? nullptr : boost::get<std::shared_ptr<const EnumMsgIds>>(mTable).get();
    }

    // Refers to the table; throws boost::bad_get when the descriptor holds a plain-text table.
    void setEnumMsgIdValues(const EnumMsgIds* table) override { replaceEnumMsgIdValues(table, 0); }

    // The chosen choice's value text; empty when the value cannot be read at all; throws the
    // diagnostic of PrmCheckReadable when it cannot be read for this object.
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override
    {
        if (!supportsGet()) {
            return {};
        }
        if (vnsvDiagnosticImpl* diagnostic = PrmCheckReadable(this, object)) {
            vnsvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
        }
        const TValue value = getEnumValue(object, index, false);
        if (mPlainText) {
            const char* text = valueText(value);
            return text == nullptr ? std::u16string() : fl::i18n::to_ustring(text);
        }
        const vnsvStringOrID* choice = EnumMsgIds_EnumValue_to_MsgId(getEnumMsgIdValues(), static_cast<int>(value));
        return choice == nullptr ? std::u16string() : choice->getValueText().ustring();
    }

    std::u16string getValueAsString(VNBlock* block, int) const override { return getValueInStr(block, getID()); }

    vnsvDiagnosticImpl* copyValue(VNSVKRObjectBase* destination, int destinationIndex, const VNPrmDesc* sourceDesc,
                                  VNSVKRObjectBase* source, int sourceIndex) const override
    {
        return prmdesc::copyValueWith(
            [&] { return readEnumOf(sourceDesc, source, sourceIndex); },
            [&](TValue value) { return setEnumValue(destination, destinationIndex, value, false); });
    }

    bool isValueChanging(VNSVKRObjectBase* object, int index, const dxArray_tag* newValue) const override
    {
        return prmdesc::isValueChangingWith(
            *this, [&] { return getEnumValue(object, index, false); },
            [&](int& parsed) { return parse(object, newValue, parsed); },
            [](TValue current, int parsed) { return static_cast<int>(current) != parsed; });
    }

    void createVNPropInfo(int category, int integer, bool flag1, bool flag2, VNPropInfoFunctor& functor) const override
    {
        functor(this, category, integer, flag1, flag2, VNPrmDesc::getPrmType());
    }

    // A combo box: "Type", "Name", "Entries", "Value", "Tag", "ObjectMethod", "MethodArgs",
    // "ArgDataTypes". "Entries" are the texts of the offered choices (visibility 0) in table order;
    // "Value" is the position among them of the first offered choice holding the current value (a
    // negative value is taken as 0), 0 when none holds it.
    dxArray_tag* getWidgetStruct(VNSVKRObjectBase*, int, void*, const char* tag, const vnDialogInfo*, int currentValue,
                                 const std::u16string&, void*) const override
    {
        const int wanted = currentValue < 0 ? 0 : currentValue;
        std::vector<dxArray_tag*> entries;
        int position = 0;
        bool found = false;
        bool anyTable = false;
        const auto offer = [&](int value, dxArray_tag* text) {
            if (!found && value == wanted) {
                position = static_cast<int>(entries.size());
                found = true;
            }
            entries.push_back(text);
        };
        if (mPlainText) {
            const EnumStrs* table = getEnumStrValues(nullptr);
            if (table != nullptr && table->entries != nullptr) {
                anyTable = true;
                for (int i = 0; i < table->numEntries; ++i) {
                    if (table->entries[i].visibility == ENUM_STR_VISIBLE) {
                        offer(table->entries[i].value, dxCreateString(EnumGetStringUsingIndex(table, i, true)));
                    }
                }
            }
            if (VNPrmDesc::getPrmType() == VN_PRM_ENUM_STRS_TRANSIENT) {
                vnuFreeEnumStrings(table); // built anew for this request
            }
        } else if (const EnumMsgIds* table = getEnumMsgIdValues()) {
            anyTable = true;
            for (int i = 0; i < table->numEntries(); ++i) {
                const EnumMsgIdPairs& entry = table->entries()[i];
                if (entry.visibility() == ENUM_STR_VISIBLE) {
                    const vnsvStringOrID* choice = EnumMsgIds_EnumValue_to_MsgId(table, entry.value());
                    offer(entry.value(), dxCreateString_UTF16(choice->getDisplayText().ustring()));
                }
            }
        }
        dxArray_tag* entryCell = anyTable ? prmdesc::widget::makeCellRow(entries)
                                          : prmdesc::widget::makeCellRow({nullptr}, true);
        using prmdesc::widget::Field;
        return prmdesc::widget::makeStruct({
            Field{"Type", dxCreateString("combobox")},
            Field{"Name", dxCreateString_UTF16(getPrompt().getDisplayText().ustring())},
            Field{"Entries", entryCell},
            Field{"Value", dxCreateDoubleScalar(anyTable ? position : 0)},
            Field{"Tag", dxCreateString(tag)},
            Field{"ObjectMethod", dxCreateString("handleComboSelectionEvent")},
            Field{"MethodArgs", prmdesc::widget::methodArgs(getID())},
            Field{"ArgDataTypes", prmdesc::widget::argDataTypes()},
        });
    }

    // The chosen choice's value text as a character array.
    dxArray_tag* getInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        return dxCreateString(valueText(getEnumValue(object, index, false)));
    }

    // Accepts a choice's text (hidden choices included); any other value gives the diagnostic of
    // EnumStringSetCheckFcn and changes nothing.
    vnsvDiagnosticImpl* setInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        int parsed = 0;
        if (vnsvDiagnosticImpl* diagnostic = parse(object, value, parsed)) {
            return diagnostic;
        }
        return setEnumValue(object, index, static_cast<TValue>(parsed), false);
    }

    // Writes the chosen choice's value text; nothing for a value without a text. With the
    // skip-default flag nothing is written for a value equal to the default: the bridge's default,
    // else the one the process-wide default-value callback reports. A default that the callback
    // reports but that names no choice counts as unknown (the value is written), so that no value is
    // lost on saving.
    void bdWrite_Impl(VNRootBD*, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override
    {
        const TValue value = getEnumValue(object, index, false);
        if (skipDefault &&
            prmdesc::isDefaultForWrite(
                *this, object, value, [&](TValue& out) { return hasDefaultValue(object, out); },
                [&](const dxArray_tag* produced, int& parsed) { return parse(object, produced, parsed); },
                [&](int parsed) { return static_cast<int>(value) == parsed; })) {
            return;
        }
        const char* text = valueText(value);
        if (text == nullptr || text[0] == '\0') {
            return;
        }
        functor.writeTextValue(this, writer, getName().c_str(), text, VNPrmDesc::getPrmType());
    }

    dxArray_tag* dialogGetInDx_Impl(VNSVKRObjectBase* object, int index) const override
    {
        return dxCreateString(valueText(static_cast<TValue>(PrmDescDialogGetEnumHelper(this, object, index))));
    }

    vnsvDiagnosticImpl* dialogSetInDx_Impl(VNSVKRObjectBase* object, int index, const dxArray_tag* value) const override
    {
        int parsed = 0;
        if (vnsvDiagnosticImpl* diagnostic = parse(object, value, parsed)) {
            return diagnostic;
        }
        return PrmDescDialogSetEnumHelper(this, object, index, parsed);
    }

    // ---- own operations, in slot order ---------------------------------------------------------------
    // The stored value through the bridge; the flag is the library's.
    virtual TValue getEnumValue(VNSVKRObjectBase* object, int index, bool /*flag*/) const
    {
        return static_cast<TValue>(effectiveBridge()->intGetValue(this, object, index));
    }

    // The block's value of this parameter (its ID) from a value source (1: the flag of getEnumValue).
    virtual TValue getBlockEnumValue(TBlock* block, int source) const
    {
        return getEnumValue(block, getID(), source == 1);
    }

    virtual vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, TValue value, bool /*flag*/) const
    {
        return effectiveBridge()->intSetValue(this, object, index, static_cast<int>(value));
    }

    // Whether a default is known for the object, and which.
    virtual bool hasDefaultValue(VNSVKRObjectBase* object, TValue& out) const
    {
        int value = 0;
        if (!effectiveBridge()->intGetDefault(this, object, value)) {
            return false;
        }
        out = static_cast<TValue>(value);
        return true;
    }

    // Replaces the plain-text table: with allocation 1 the descriptor takes the table over, with any
    // other value it only refers to it. A descriptor holding a message table throws boost::bad_get
    // (a table handed over is released first).
    virtual void replaceEnumStrValues(const EnumStrs* table, int allocation)
    {
        const bool owned = allocation == 1;
        std::shared_ptr<const EnumStrs> handle(table, SmartEnumValuesDeleter(owned));
        if (!mPlainText) {
            throw boost::bad_get();
        }
        mTable = std::move(handle);
    }

    // Replaces the message table, as replaceEnumStrValues does the plain-text one.
    virtual void replaceEnumMsgIdValues(const EnumMsgIds* table, int allocation)
    {
        const bool owned = allocation == 1;
        std::shared_ptr<const EnumMsgIds> handle(table, SmartEnumValuesDeleter(owned));
        if (mPlainText) {
            throw boost::bad_get();
        }
        mTable = std::move(handle);
    }

    // The table held; boost::bad_get for the other kind.
    virtual const EnumStrs* getEnumStrsTable() const { return boost::get<std::shared_ptr<const EnumStrs>>(mTable).get(); }
    virtual const EnumMsgIds* getEnumMsgIdsTable() const
    {
        return boost::get<std::shared_ptr<const EnumMsgIds>>(mTable).get();
    }

    bool holdsPlainTextTable() const noexcept { return mPlainText; }

protected:
    VNEnumPrmDesc(const VNEnumPrmDesc& other) = default;

    // The value text of a choice (null when no choice has the value).
    const char* valueText(TValue value) const
    {
        if (mPlainText) {
            return utEnumStrs_EnumValue_to_string(getEnumStrsTable(), static_cast<int>(value));
        }
        return EnumMsgIds_EnumValue_to_string(getEnumMsgIdsTable(), static_cast<int>(value), false);
    }

    // Parses an array value as a choice of the table.
    vnsvDiagnosticImpl* parse(VNSVKRObjectBase* object, const dxArray_tag* value, int& out) const
    {
        const std::u16string type = effectiveBridge()->objectTypeName(this, object);
        if (mPlainText) {
            return EnumStringSetCheckFcn(object, getName().c_str(), value, out, getEnumStrsTable(), type);
        }
        return EnumStringSetCheckFcn(object, getName().c_str(), value, out, getEnumMsgIdsTable(), type);
    }

private:
    template <class T>
    static std::shared_ptr<const T> unowned(const T* table)
    {
        return std::shared_ptr<const T>(table, SmartEnumValuesDeleter(false));
    }

    // The enumeration value of another descriptor's parameter.
    static TValue readEnumOf(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index)
    {
        if (const auto* enumeration = dynamic_cast<const VNEnumPrmDesc*>(desc)) {
            return enumeration->getEnumValue(object, index, false);
        }
        return desc == nullptr ? TValue{} : static_cast<TValue>(desc->effectiveBridge()->intGetValue(desc, object, index));
    }

    Table mTable;
    bool mPlainText;
};

extern template class VNEnumPrmDesc<VNBlock, int, VNBlock>;
