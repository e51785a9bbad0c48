#include "platform/testing/RecordingGraphTemplates.hpp"

namespace vntest {

namespace {

class AddTemplate final : public vnGraphAddTemplateOps {
public:
    AddTemplate(CallRecorder& rec, VNBlock* block) : mRec(rec), mBlock(block) {}
    void doSetupAccessToBlock() override { mRec.call<void>("doSetupAccessToBlock", none, mBlock); }
    void doUpdateGraphicalInterface() override { mRec.call<void>("doUpdateGraphicalInterface", none, mBlock); }
    void doCopyDataFromScratch() override { mRec.call<void>("doCopyDataFromScratch", none, mBlock); }

private:
    CallRecorder& mRec;
    VNBlock* mBlock;
};

class RemoveTemplate final : public vnGraphRemoveTemplateOps {
public:
    RemoveTemplate(CallRecorder& rec, VNBlock* block) : mRec(rec), mBlock(block) {}
    void doCleanupAccessToBlock() override { mRec.call<void>("doCleanupAccessToBlock", none, mBlock); }
    void doUpdateGraphicalInterface() override { mRec.call<void>("doUpdateGraphicalInterface", none, mBlock); }

private:
    CallRecorder& mRec;
    VNBlock* mBlock;
};

} // namespace

void RecordingGraphTemplates::registerFor(InternalBlockTypeEnum type)
{
    vnGraphTemplateRegistry& registry = vnGraphTemplateRegistry::instance();
    registry.setAddFactory(type, [this](VNRootBD*, vnGraph* graph, VNBlock* block, bool flagOne, bool flagTwo) {
        rec.call<void>("addTemplate", none, block, graph, flagOne, flagTwo);
        return std::static_pointer_cast<vnGraphAddTemplateOps>(std::make_shared<AddTemplate>(rec, block));
    });
    registry.setRemoveFactory(type, [this](vnGraph* graph, VNBlock* block, bool flag) {
        rec.call<void>("removeTemplate", none, block, graph, flag);
        return std::static_pointer_cast<vnGraphRemoveTemplateOps>(std::make_shared<RemoveTemplate>(rec, block));
    });
}

} // namespace vntest
