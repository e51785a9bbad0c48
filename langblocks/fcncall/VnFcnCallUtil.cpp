#include "langblocks/fcncall/VnFcnCallUtil.hpp"

#include "langblocks/fcncall/VnFcnCallArgSpecs.hpp"
#include "langblocks/fcncall/VnFcnCallCompArgs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"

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

VN_FILE_STATICS();
