#pragma once
// The dialog parameters of the event listener block, in dialog order (their indices are
// EventListenerBlock::Param): "EventType", "EventName", "IncludeImplicitInitialize", "Variant",
// "VariantControl" and "GeneratePreprocessorConditionals". One list serves every listener; it is
// made by its first user and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class EnumMsgIds;
class VNBlock;
class VNPrmDesc;
class vnsvStringOrID;

class VN_EXPORT EventListenerBlockPrmDescs : public VNPrmDescList {
public:
    EventListenerBlockPrmDescs();
    // Releases the six descriptors, last first.
    ~EventListenerBlockPrmDescs() override;

    static EventListenerBlockPrmDescs* getInstance();
    // The event-type choices: initialize (7), terminate (8), reset (9), all offered.
    static const EnumMsgIds& getEventTypeChoices();
    static const vnsvStringOrID& getBlockDescription();

    // The block kind's dialog information: description, help key "EVENTLISTENER", the descriptors.
    static void setStaticDialogInfo(VNBlock* block);
    // The block's values record for the dialog parameters; throws the out-of-memory diagnostic when
    // it cannot be made.
    static void setDynamicDialogInfo(VNBlock* block);
    // The six defaults: 7, "reset", off, off, "Variant", off.
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);

    static EventListenerBlockPrmDescs* mpEventListenerBlockPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mEventType;
    std::unique_ptr<VNPrmDesc> mEventName;
    std::unique_ptr<VNPrmDesc> mIncludeImplicitInitialize;
    std::unique_ptr<VNPrmDesc> mVariant;
    std::unique_ptr<VNPrmDesc> mVariantControl;
    std::unique_ptr<VNPrmDesc> mGeneratePreprocessorConditionals;
};
