/*
 * Puts a copy entry on the copy handler's stack for the object's lifetime and removes that same
 * entry at the end, finding it by the depth noted before the push.
 */
#include "langblocks/interface/NotifyCopy.hpp"

#include "langblocks/interface/CopyHandlerImpl.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace PortInterface {

NotifyCopy::NotifyCopy(const vnGraph* graph, UniquificationOption option)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        std::vector<CopyHandler::Impl::CopyInfo>& stack = CopyHandler::getInstance().impl().stack;
        mDepth = stack.size();
        stack.push_back({graph == nullptr ? 0.0 : graph->getHandle(), option});
        mPushed = true;
    }
}

NotifyCopy::~NotifyCopy()
{
    if (mPushed) {
        std::vector<CopyHandler::Impl::CopyInfo>& stack = CopyHandler::getInstance().impl().stack;
        // The noted depth is the entry's index; if the stack has already shrunk to that size, the
        // entry is gone and nothing is erased.
        if (mDepth < stack.size()) {
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(mDepth));
        }
    }
}

} // namespace PortInterface

VN_FILE_STATICS();
