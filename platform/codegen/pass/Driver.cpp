#include "platform/codegen/pass/Driver.hpp"

#include "platform/codegen/cg/ScopeTransform.hpp"
#include "platform/codegen/pass/Env.hpp"

namespace VNCG::Pass {

namespace {

AbstractDriverFactory* registeredFactory = nullptr;
long registrations = 0;

} // namespace

Driver::Step::Step() = default;
Driver::Step::Step(Step&&) noexcept = default;
Driver::Step& Driver::Step::operator=(Step&&) noexcept = default;
Driver::Step::~Step() = default;

Driver::Driver(const boost::shared_ptr<Env>& env, UseImmediate immediate, AddServices services)
    : env_(env), immediate_(immediate.value), services_(services.value)
{
}

Driver::Driver(Driver&&) noexcept = default;
Driver& Driver::operator=(Driver&&) noexcept = default;
Driver::~Driver() = default;

bool Driver::isUsingImmediateExecution() const
{
    return immediate_ == 1 || (env_ && env_->isImmediateExecutionForced());
}

DriverQuery Driver::push(Step step)
{
    steps_.push_back(std::move(step));
    const std::size_t index = steps_.size() - 1;
    if (isUsingImmediateExecution()) {
        run(steps_.back());
    }
    return DriverQuery{this, index};
}

DriverQuery Driver::addTransform(const std::string& name, const TransformTraceability& record)
{
    return addTransform(name, boost::shared_ptr<Config>(), record);
}

DriverQuery Driver::addTransform(const std::string& name, const boost::shared_ptr<Config>& config,
                                 const TransformTraceability& record)
{
    Step step;
    step.kind = Step::Kind::Transform;
    step.name = name;
    step.record = record;
    step.config = config;
    return push(std::move(step));
}

DriverQuery Driver::addTransform(const boost::shared_ptr<CG::ScopeTransform>& scope, bool flag)
{
    Step step;
    step.kind = Step::Kind::Scope;
    if (scope) {
        step.name = scope->name();
        step.record = scope->record();
    }
    step.scope = scope;
    step.scopeFlag = flag;
    return push(std::move(step));
}

void Driver::add(Driver&& sub, const std::string& name, const TransformTraceability& record)
{
    Step step;
    step.kind = Step::Kind::Composite;
    step.name = name;
    step.record = record;
    step.composite = std::make_unique<Driver>(std::move(sub));
    sub.steps_.clear();
    push(std::move(step));
}

void Driver::makeMark(const std::string& name)
{
    Step step;
    step.kind = Step::Kind::Mark;
    step.name = name;
    steps_.push_back(std::move(step));
}

void Driver::execute(const std::string& name, const TransformTraceability& record)
{
    if (env_) {
        env_->record("execute " + name + " " + record.text());
    }
    runPending();
}

void Driver::flush()
{
    if (env_) {
        env_->record("flush");
    }
    runPending();
}

void Driver::runPending()
{
    for (Step& step : steps_) {
        if (!step.ran) {
            run(step);
        }
    }
}

void Driver::run(Step& step)
{
    step.ran = true;
    switch (step.kind) {
    case Step::Kind::Transform:
        if (env_) {
            env_->record("run " + step.name + " " + step.record.text());
            if (step.config) {
                step.config->addChanges(env_->takeChanges(step.name));
            }
        }
        break;
    case Step::Kind::Scope:
        if (env_) {
            env_->record("run " + step.name + " " + step.record.text());
        }
        break;
    case Step::Kind::Composite:
        if (env_) {
            env_->record("composite " + step.name + " " + step.record.text());
        }
        step.composite->runPending();
        break;
    case Step::Kind::Mark:
        break;
    }
}

bool Driver::evaluatePredicate(const std::string& name, boost::shared_ptr<Config>&)
{
    if (!env_) {
        return false;
    }
    env_->notePredicateQuery(name);
    return env_->predicateFor(name);
}

std::int32_t Driver::doesDriverNeedServices(const boost::shared_ptr<Env>& env)
{
    return env ? env->getServicesNeeded() : 1;
}

void Driver::setFactory(AbstractDriverFactory* factory)
{
    registeredFactory = factory;
    ++registrations;
}

AbstractDriverFactory* Driver::getFactory()
{
    return registeredFactory;
}

long Driver::factoryRegistrations()
{
    return registrations;
}

std::string Driver::listing() const
{
    std::string out;
    appendListing(out, 0);
    return out;
}

void Driver::appendListing(std::string& out, int depth) const
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const Step& step : steps_) {
        out += indent;
        switch (step.kind) {
        case Step::Kind::Transform:
            out += step.name + " " + step.record.text();
            if (step.config) {
                out += " {" + step.config->describe() + "}";
            }
            out += "\n";
            break;
        case Step::Kind::Composite:
            out += "[composite] " + step.name + " " + step.record.text() + "\n";
            step.composite->appendListing(out, depth + 1);
            break;
        case Step::Kind::Mark:
            out += "[mark] " + step.name + "\n";
            break;
        case Step::Kind::Scope:
            out += "[scope] " + step.name + " " + step.record.text() + "\n";
            break;
        }
    }
}

} // namespace VNCG::Pass
