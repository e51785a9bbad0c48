/*
 * Deleting the outermost task deletes the whole chain inward, ending at null.
 */
#include "platform/blockdiagram/blockcore/SubsystemTask.hpp"

SubsystemTask::~SubsystemTask()
{
    delete mWrapped;
}
