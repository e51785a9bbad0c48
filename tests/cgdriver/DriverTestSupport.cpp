#include "tests/cgdriver/DriverTestSupport.hpp"

#include "cgdriver/accelDriverImpl.hpp"
#include "cgdriver/dptDriverImpl.hpp"
#include "cgdriver/llvmDriverImpl.hpp"
#include "cgdriver/plcDriverImpl.hpp"
#include "cgdriver/vnciDriverImpl.hpp"
#include "cgdriver/vnprvDriverImpl.hpp"
#include "tests/cgdriver/StepNames.hpp"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

namespace cgtest {

using namespace VNCG::Pass;

boost::shared_ptr<Env> makeEnv(const std::vector<Bit>& bits)
{
    auto env = boost::make_shared<Env>();
    for (Bit b : bits) {
        env->context().setOption(b, true);
    }
    return env;
}

std::unique_ptr<AbstractDriverPartialImpl> makeDriver(TargetId target, const boost::shared_ptr<Env>& env)
{
    switch (target) {
    case TargetId::dpt: return std::make_unique<dptDriverImpl>(env);
    case TargetId::accel: return std::make_unique<accelDriverImpl>(env);
    case TargetId::llvm: return std::make_unique<llvmDriverImpl>(env);
    case TargetId::plc: return std::make_unique<plcDriverImpl>(env);
    case TargetId::vnci: return std::make_unique<vnciDriverImpl>(env);
    case TargetId::vnprv: return std::make_unique<vnprvDriverImpl>(env);
    }
    throw std::logic_error("no such target");
}

Driver memcpyMemsetOf(AbstractDriverPartialImpl& driver)
{
    if (auto* d = dynamic_cast<dptDriverImpl*>(&driver)) return d->memcpyMemset();
    if (auto* d = dynamic_cast<accelDriverImpl*>(&driver)) return d->memcpyMemset();
    if (auto* d = dynamic_cast<llvmDriverImpl*>(&driver)) return d->memcpyMemset();
    if (auto* d = dynamic_cast<vnciDriverImpl*>(&driver)) return d->memcpyMemset();
    if (auto* d = dynamic_cast<vnprvDriverImpl*>(&driver)) return d->memcpyMemset();
    throw std::logic_error("this driver has no memcpy/memset list");
}

std::vector<std::string> stepsOf(const Driver& driver)
{
    std::vector<std::string> out;
    for (const Driver::Step& s : driver.steps()) {
        if (s.kind == Driver::Step::Kind::Mark) {
            out.push_back("mark " + s.name);
        } else if (s.record.file == driverTraceFile) {
            out.push_back(std::to_string(s.record.line) + " " + s.name);
        } else {
            out.push_back(s.record.text() + " " + s.name);
        }
    }
    return out;
}

std::vector<std::string> expected(const std::vector<int>& lines, const std::map<int, std::string>& names)
{
    std::vector<std::string> out;
    for (int line : lines) {
        auto it = names.find(line);
        if (it == names.end()) {
            throw std::logic_error("no name for line " + std::to_string(line));
        }
        out.push_back(line == 0 ? "mark " + it->second : std::to_string(line) + " " + it->second);
    }
    return out;
}

std::vector<std::string> expected(std::initializer_list<int> lines, const std::map<int, std::string>& names)
{
    return expected(std::vector<int>(lines), names);
}

std::vector<std::string> named(const std::vector<int>& lines)
{
    return expected(lines, stepNames());
}

std::vector<int> without(std::vector<int> lines, const std::vector<int>& dropped)
{
    std::erase_if(lines, [&](int l) { return std::find(dropped.begin(), dropped.end(), l) != dropped.end(); });
    return lines;
}

std::vector<int> driverLinesRun(const Env& env)
{
    const std::string tag = std::string(" ") + driverTraceFile + ":";
    std::vector<int> out;
    for (const std::string& entry : env.runLog()) {
        const auto at = entry.rfind(tag);
        if (at != std::string::npos) {
            out.push_back(std::stoi(entry.substr(at + tag.size())));
        }
    }
    return out;
}

std::string configOf(const Driver& driver, std::size_t index)
{
    const auto& s = driver.steps().at(index);
    return s.config ? s.config->describe() : std::string();
}

} // namespace cgtest
