#include "langblocks/subsys/SubsystemDecoratorList.hpp"

#include "messages/FileStatics.hpp"

bool SubsystemDecoratorList::IsCondExecSubsystem(const SubsystemBlock* subsystem) const
{
    for (const SubsystemDecorator* d : mDecorators) {
        if (d->IsCondExecSubsystem(subsystem)) {
            return true;
        }
    }
    return false;
}

VN_FILE_STATICS();
