#pragma once
// The drivers' step tables as data. Every phase operation of the six target drivers walks one table
// of rows in line order; a row names its traceability line, what it adds (a transform, a utility
// call, a composite, an aggregate of the code generator or a mark), the drivers that add it and the
// condition under which they do. Variants of one line for different drivers are separate rows with
// disjoint driver sets. A row's condition reads its settings and switches when the row is reached,
// so every switch read counts one use where the row stands.

#include "platform/codegen/pass/ComplexLoweringConfig.hpp"
#include "platform/codegen/pass/Driver.hpp"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace CG {
class ScopeTransform;
}

namespace VNCG::Pass {

class AbstractDriverPartialImpl;
class Env;

enum class TargetId : std::uint8_t { dpt, accel, llvm, plc, vnci, vnprv };

const char* targetName(TargetId target);

// A set of target drivers.
using TargetSet = std::uint8_t;

constexpr TargetSet targetBit(TargetId target)
{
    return static_cast<TargetSet>(1U << static_cast<unsigned>(target));
}

// The drivers named as the tables write them: "dpt accel llvm", or "all" for the six.
consteval TargetSet on(std::string_view words)
{
    TargetSet set = 0;
    std::size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && words[i] == ' ') {
            ++i;
        }
        std::size_t j = i;
        while (j < words.size() && words[j] != ' ') {
            ++j;
        }
        const std::string_view w = words.substr(i, j - i);
        if (w.empty()) {
            break;
        }
        if (w == "all") {
            set |= 0x3F;
        } else if (w == "dpt") {
            set |= targetBit(TargetId::dpt);
        } else if (w == "accel") {
            set |= targetBit(TargetId::accel);
        } else if (w == "llvm") {
            set |= targetBit(TargetId::llvm);
        } else if (w == "plc") {
            set |= targetBit(TargetId::plc);
        } else if (w == "vnci") {
            set |= targetBit(TargetId::vnci);
        } else if (w == "vnprv") {
            set |= targetBit(TargetId::vnprv);
        } else {
            throw std::logic_error("unknown target driver");
        }
        i = j;
    }
    return set;
}

// The traceability file of every step that a driver adds.
inline constexpr const char* driverTraceFile = "derived/macx64/src/vncg_driver/src/driver.txt";

// What the rows of one operation see while it is being built.
struct StepContext {
    StepContext(AbstractDriverPartialImpl* self, const boost::shared_ptr<Env>& env, TargetId target, Driver& out);

    AbstractDriverPartialImpl* self; // null for the static folding functions
    const boost::shared_ptr<Env>& env;
    TargetId target;
    Driver& out;

    // Arguments of the operation.
    bool phase1InPhase2 = false;
    const std::string* fixptPrefix = nullptr;
    // Expression folding: the pass number and the change count of the pass's folding composite.
    int pass = 0;
    std::int32_t changeCount = 0;
    // Complex lowering: the configuration that its configured steps share.
    boost::shared_ptr<ComplexLoweringConfig> complexLowering;
    // Phase 2 middle: the driver's own memcpy/memset list (not every driver has one).
    std::function<Driver()> memcpyMemset;
    // The configuration pointer handed to predicate queries; held until the operation returns.
    boost::shared_ptr<Config> predicateConfig;

    // Values that one read serves for several rows.
    struct Latched {
        bool structExplosion = false;
        bool rangeAnalysis = false;
        bool expressionFolding = false;
        bool interProcDeadCode = false;
        bool size1Types = false;
        bool pruneModuleTypes = false;
        bool useIRModelInitCode = false;
    } latched;

    Env* rawEnv() const { return env.get(); }
};

struct StepRow {
    enum class Kind { Transform, Configured, Utility, Composite, Aggregate, Mark, Latch };

    using Condition = bool (*)(StepContext&);
    using ConfigFactory = boost::shared_ptr<Config> (*)(StepContext&);
    using Action = void (*)(StepContext&, const TransformTraceability&);
    using Builder = Driver (*)(StepContext&);
    using AggregateFactory = boost::shared_ptr<CG::ScopeTransform> (*)(StepContext&, const TransformTraceability&);
    using Latch = void (*)(StepContext&);

    std::int32_t line = 0;
    Kind kind = Kind::Transform;
    // Transform, composite or mark name; for utility and aggregate rows the step they add.
    const char* name = nullptr;
    TargetSet targets = 0;
    Condition condition = nullptr; // null: unconditional
    ConfigFactory config = nullptr;
    Action action = nullptr;
    Builder builder = nullptr;
    AggregateFactory aggregate = nullptr;
    Latch latch = nullptr;
};

// Row constructors, named after what the row adds.
constexpr StepRow step(std::int32_t line, const char* name, TargetSet targets, StepRow::Condition when = nullptr)
{
    StepRow r;
    r.line = line;
    r.kind = StepRow::Kind::Transform;
    r.name = name;
    r.targets = targets;
    r.condition = when;
    return r;
}

constexpr StepRow configured(std::int32_t line, const char* name, TargetSet targets, StepRow::ConfigFactory config,
                             StepRow::Condition when = nullptr)
{
    StepRow r = step(line, name, targets, when);
    r.kind = StepRow::Kind::Configured;
    r.config = config;
    return r;
}

constexpr StepRow utility(std::int32_t line, const char* adds, TargetSet targets, StepRow::Action action,
                          StepRow::Condition when = nullptr)
{
    StepRow r = step(line, adds, targets, when);
    r.kind = StepRow::Kind::Utility;
    r.action = action;
    return r;
}

constexpr StepRow composite(std::int32_t line, const char* name, TargetSet targets, StepRow::Builder builder,
                            StepRow::Condition when = nullptr)
{
    StepRow r = step(line, name, targets, when);
    r.kind = StepRow::Kind::Composite;
    r.builder = builder;
    return r;
}

constexpr StepRow aggregate(std::int32_t line, const char* adds, TargetSet targets,
                            StepRow::AggregateFactory factory, StepRow::Condition when = nullptr)
{
    StepRow r = step(line, adds, targets, when);
    r.kind = StepRow::Kind::Aggregate;
    r.aggregate = factory;
    return r;
}

constexpr StepRow mark(const char* name, TargetSet targets, StepRow::Condition when = nullptr)
{
    StepRow r = step(0, name, targets, when);
    r.kind = StepRow::Kind::Mark;
    return r;
}

// Reads values that later rows test without reading them again.
constexpr StepRow latch(TargetSet targets, StepRow::Latch read)
{
    StepRow r;
    r.kind = StepRow::Kind::Latch;
    r.targets = targets;
    r.latch = read;
    return r;
}

class StepTable {
public:
    // Adds, in table order, every row that the context's driver adds and whose condition holds.
    static void apply(std::span<const StepRow> rows, StepContext& context);
    // The record of a driver step.
    static TransformTraceability record(std::int32_t line);
    // A new driver as the phase operations build them: a deferred list with services value 1.
    static Driver listedDriver(const boost::shared_ptr<Env>& env);
};

} // namespace VNCG::Pass
