#include "langblocks/fcncall/VnFcnCallUtil.hpp"

#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"

bool VnFcnCallUtil::PreCompBlockIsVantricFunction(const VNBlock* block)
{
    const auto* subsystem = dynamic_cast<const SubsystemBlock*>(block);
    return subsystem != nullptr && subsystem->GetIsVantricFunctionBlock();
}

void VnFcnCallUtil::populateVnFcnCallCompArgsWithDefaultProtoInfo(VnFcnCallCompArgs& args,
                                                                  const VnFcnCallArgSpecs& specs)
{
    const auto complete = [](std::vector<VnFcnCallCompArgInfo>& entries, std::size_t count, int direction) {
        while (entries.size() < count) {
            VnFcnCallCompArgInfo entry;
            entry.direction = direction;
            entries.push_back(entry);
        }
    };
    complete(args.fInputArgs, specs.fInputArgNames.size(), VnFcnCallCompArgInfo::DIRECTION_INPUT);
    complete(args.fOutputArgs, specs.fOutputArgNames.size(), VnFcnCallCompArgInfo::DIRECTION_OUTPUT);
    if (args.fInOutMap.empty()) {
        args.fInOutMap.insert(specs.fInOutMap.begin(), specs.fInOutMap.end());
    }
}

bool VnFcnCallUtil::IsFcnCallOrActionOutput(const VNBlock* block, int port)
{
    if (block == nullptr || port < 0 || port >= block->getGrNumOutputPorts()) {
        return false;
    }
    constexpr int kFcnCallType = 9;
    constexpr int kActionType = 12;
    const int type = block->getCompOutputPortDataType(port);
    return type == kFcnCallType || type == kActionType || block->getCompAllElsFcnCalls(port);
}

VNBlock* VnFcnCallMgr::RootIOFcnCallInfo::getRootInportFcnCallGenBlock(const VNBlock* inport)
{
    const auto* port = dynamic_cast<const NumberedPortBlock*>(inport);
    const vnGraph* graph = inport == nullptr ? nullptr : inport->getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    if (port == nullptr || diagram == nullptr) {
        return nullptr;
    }
    const auto& blocks = diagram->getRootInportFcnCallGenBlocks();
    const auto it = blocks.find(port->getPortNumber());
    return it == blocks.end() ? nullptr : it->second;
}

bool SfcnSomeOutElsFcnCall(const VNBlock* block, int port)
{
    if (block == nullptr || port != 0 || block->getGrNumOutputPorts() < 1) {
        return false;
    }
    const SFcnRec* info = block->getSFcnInfo();
    return info != nullptr && info->hasFcnCallOutputElements && !block->getCompAllElsFcnCalls(0);
}

VN_FILE_STATICS();
