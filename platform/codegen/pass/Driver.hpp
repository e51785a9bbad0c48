#pragma once
// The code generator's ordered list of named transforms. A driver is built for an environment either
// to execute each step as it is added (UseImmediate 1) or to list the steps for the code generator
// to run later (UseImmediate 2). Every step carries the traceability record of the code that added
// it; a composite is a whole driver appended under one name and record.

#include "platform/codegen/pass/Config.hpp"
#include "platform/codegen/pass/TransformTraceability.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CG {
class ScopeTransform;
}

namespace VNCG::Pass {

class AbstractDriverFactory;
class Driver;
class Env;

struct UseImmediate {
    std::int32_t value;
};

struct AddServices {
    std::int32_t value;
};

// What an add operation returns: the driver and the position of the step it added.
struct DriverQuery {
    const Driver* driver = nullptr;
    std::size_t index = 0;
    bool valid() const { return driver != nullptr; }
};

class Driver {
public:
    struct Step {
        enum class Kind { Transform, Composite, Mark, Scope };

        Step();
        Step(Step&&) noexcept;
        Step& operator=(Step&&) noexcept;
        ~Step();

        Kind kind = Kind::Transform;
        std::string name;
        TransformTraceability record;
        boost::shared_ptr<Config> config;               // Transform: may be empty
        std::unique_ptr<Driver> composite;              // Composite
        boost::shared_ptr<CG::ScopeTransform> scope;    // Scope
        bool scopeFlag = false;                         // Scope
        bool ran = false;
    };

    Driver(const boost::shared_ptr<Env>& env, UseImmediate immediate, AddServices services);
    Driver(Driver&&) noexcept;
    Driver& operator=(Driver&&) noexcept;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    DriverQuery addTransform(const std::string& name, const TransformTraceability& record);
    DriverQuery addTransform(const std::string& name, const boost::shared_ptr<Config>& config,
                             const TransformTraceability& record);
    // Typed configurations share their ownership with the driver.
    template <class C>
    DriverQuery addTransform(const std::string& name, const boost::shared_ptr<C>& config,
                             const TransformTraceability& record)
    {
        return addTransform(name, boost::shared_ptr<Config>(config), record);
    }
    DriverQuery addTransform(const boost::shared_ptr<CG::ScopeTransform>& scope, bool flag);
    // Appends a whole driver as one step; the argument is left empty.
    void add(Driver&& sub, const std::string& name, const TransformTraceability& record);
    void makeMark(const std::string& name);

    // Runs the steps listed so far.
    void execute(const std::string& name, const TransformTraceability& record);
    void flush();

    // Whether the named transform applies to this run.
    bool evaluatePredicate(const std::string& name, boost::shared_ptr<Config>& config);
    bool isUsingImmediateExecution() const;

    static std::int32_t doesDriverNeedServices(const boost::shared_ptr<Env>& env);

    // The plug-in registers its driver factory here; the code generator keeps the pointer.
    static void setFactory(AbstractDriverFactory* factory);
    static AbstractDriverFactory* getFactory();
    static long factoryRegistrations();

    // Inspection for the code generator's listings.
    const std::vector<Step>& steps() const { return steps_; }
    bool empty() const { return steps_.empty(); }
    std::int32_t useImmediate() const { return immediate_; }
    std::int32_t addServices() const { return services_; }
    const boost::shared_ptr<Env>& env() const { return env_; }
    // One line per step, two spaces of indent per composite level:
    //   <name> <file>:<line>[ {<config>}]      a transform
    //   [composite] <name> <file>:<line>       a composite, its steps below it
    //   [mark] <name>                          a mark
    //   [scope] <name> <file>:<line>           a scope transform
    std::string listing() const;

private:
    DriverQuery push(Step step);
    void run(Step& step);
    void runPending();
    void appendListing(std::string& out, int depth) const;

    boost::shared_ptr<Env> env_;
    std::int32_t immediate_;
    std::int32_t services_;
    std::vector<Step> steps_;
};

} // namespace VNCG::Pass
