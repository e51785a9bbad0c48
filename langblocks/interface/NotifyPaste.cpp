/*
 * Keeps one paste entry on the paste handler's stack from construction to destruction, so that
 * renames decided in between have a map to go to.
 */
#include "langblocks/interface/NotifyPaste.hpp"

#include "langblocks/interface/CopyHandlerImpl.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace PortInterface {

NotifyPaste::NotifyPaste(const vnGraph* graph)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        std::vector<PasteHandler::Impl::PasteInfo>& stack = PasteHandler::getInstance().impl().stack;
        mDepth = stack.size();
        stack.push_back({graph == nullptr ? 0.0 : graph->getHandle(), {}});
        mPushed = true;
    }
}

NotifyPaste::~NotifyPaste()
{
    if (mPushed) {
        std::vector<PasteHandler::Impl::PasteInfo>& stack = PasteHandler::getInstance().impl().stack;
        // With mDepth 1 and two entries, index 1 is erased and the outer paste's map at index 0 is
        // on top again.
        if (mDepth < stack.size()) {
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(mDepth));
        }
    }
}

} // namespace PortInterface

VN_FILE_STATICS();
