#include "platform/blockdiagram/diagramgraph/UpdateReferenceNotifyWrapper.hpp"

#include <algorithm>
#include <mutex>

namespace {

std::mutex gMutex;

std::vector<double>& openList()
{
    static std::vector<double> handles;
    return handles;
}

} // namespace

UpdateReferenceNotifyWrapper::UpdateReferenceNotifyWrapper(double blockHandle) : mHandle(blockHandle)
{
    const std::lock_guard lock(gMutex);
    openList().push_back(mHandle);
}

UpdateReferenceNotifyWrapper::~UpdateReferenceNotifyWrapper()
{
    const std::lock_guard lock(gMutex);
    auto& handles = openList();
    // Scopes close in the reverse order of opening: the last entry of this handle is this scope's.
    if (const auto it = std::find(handles.rbegin(), handles.rend(), mHandle); it != handles.rend()) {
        handles.erase(std::next(it).base());
    }
}

std::vector<double> UpdateReferenceNotifyWrapper::openHandles()
{
    const std::lock_guard lock(gMutex);
    return openList();
}
