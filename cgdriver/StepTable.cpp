#include "cgdriver/StepTable.hpp"

#include "cgdriver/DriverSharedStrings.hpp"
#include "messages/FileStatics.hpp"
#include "platform/codegen/cg/ScopeTransform.hpp"

namespace VNCG::Pass {

const char* targetName(TargetId target)
{
    switch (target) {
    case TargetId::dpt: return "dpt";
    case TargetId::accel: return "accel";
    case TargetId::llvm: return "llvm";
    case TargetId::plc: return "plc";
    case TargetId::vnci: return "vnci";
    case TargetId::vnprv: return "vnprv";
    }
    return "?";
}

StepContext::StepContext(AbstractDriverPartialImpl* self_, const boost::shared_ptr<Env>& env_, TargetId target_,
                         Driver& out_)
    : self(self_), env(env_), target(target_), out(out_)
{
}

TransformTraceability StepTable::record(std::int32_t line)
{
    return TransformTraceability{driverTraceFile, line};
}

Driver StepTable::listedDriver(const boost::shared_ptr<Env>& env)
{
    return Driver(env, UseImmediate{2}, AddServices{1});
}

void StepTable::apply(std::span<const StepRow> rows, StepContext& context)
{
    const TargetSet self = targetBit(context.target);
    for (const StepRow& row : rows) {
        if ((row.targets & self) == 0) {
            continue;
        }
        if (row.condition != nullptr && !row.condition(context)) {
            continue;
        }
        switch (row.kind) {
        case StepRow::Kind::Transform:
            context.out.addTransform(row.name, record(row.line));
            break;
        case StepRow::Kind::Configured:
            context.out.addTransform(row.name, row.config(context), record(row.line));
            break;
        case StepRow::Kind::Utility:
            row.action(context, record(row.line));
            break;
        case StepRow::Kind::Composite: {
            // The sub-driver is built after every earlier row has been added.
            Driver sub = row.builder(context);
            context.out.add(std::move(sub), row.name, record(row.line));
            break;
        }
        case StepRow::Kind::Aggregate: {
            boost::shared_ptr<CG::ScopeTransform> scope = row.aggregate(context, record(row.line));
            context.out.addTransform(scope, true);
            break;
        }
        case StepRow::Kind::Mark:
            context.out.makeMark(row.name);
            break;
        case StepRow::Kind::Latch:
            row.latch(context);
            break;
        }
    }
}

} // namespace VNCG::Pass

VN_FILE_STATICS();
VNCG_DRIVER_SHARED_STRINGS();
