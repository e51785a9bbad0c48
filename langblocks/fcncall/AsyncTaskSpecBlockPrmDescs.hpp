#pragma once
// The one dialog parameter of the asynchronous task block, "TaskPriority" (text the
// engine evaluates; default "10"). One list serves every such block; it is made by its first user
// and kept for the process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDescList.hpp"

#include <memory>

class VNBlock;
class VNPrmDesc;
class vnsvStringOrID;

class VN_EXPORT AsyncTaskSpecBlockPrmDescs : public VNPrmDescList {
public:
    static constexpr int PRM_TASK_PRIORITY = 0;
    static constexpr int NUM_DIALOG_PARAMS = 1;

    AsyncTaskSpecBlockPrmDescs();
    ~AsyncTaskSpecBlockPrmDescs() override;

    static AsyncTaskSpecBlockPrmDescs* getInstance();
    // Vantric:dialog:VN_DSCPT_ASYNC_TASK_SPEC.
    static const vnsvStringOrID& getBlockDescription();
    // The empty help key.
    static const char* getHelpKey();

    // Description, help key, the descriptor list and its count.
    static void setStaticDialogInfo(VNBlock* block);
    // "TaskPriority" "10".
    static void setDefaultGrPrmValues(VNBlock* block);
    static void regBlockDialog(VNBlock* block);

    static AsyncTaskSpecBlockPrmDescs* mpAsyncTaskSpecBlockPrmDescs;

private:
    std::unique_ptr<VNPrmDesc> mTaskPriority;
};
