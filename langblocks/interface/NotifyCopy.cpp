#include "langblocks/interface/NotifyCopy.hpp"

#include "langblocks/interface/CopyHandler.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace PortInterface {

NotifyCopy::NotifyCopy(const vnGraph* graph, int option)
{
    if (vn::sysarch::compositePortsFeatIsOn()) {
        CopyHandler::pushEntry({graph == nullptr ? 0.0 : graph->getHandle(), option});
        mPushed = true;
    }
}

NotifyCopy::~NotifyCopy()
{
    if (mPushed) {
        CopyHandler::popEntry();
    }
}

} // namespace PortInterface

VN_FILE_STATICS();
