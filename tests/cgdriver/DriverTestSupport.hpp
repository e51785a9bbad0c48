#pragma once
// Helpers of the pass-driver tests: scripted environments, the six drivers by target, and step
// lists as "<line> <name>" strings (records of another file as "<file>:<line> <name>").

#include "cgdriver/AbstractDriverPartialImpl.hpp"
#include "cgdriver/StepTable.hpp"
#include "platform/codegen/pass/Driver.hpp"
#include "platform/codegen/pass/Env.hpp"

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cgtest {

using VNCG::Pass::Driver;
using VNCG::Pass::Env;
using VNCG::Pass::TargetId;

inline constexpr TargetId allTargets[] = {TargetId::dpt, TargetId::accel, TargetId::llvm,
                                          TargetId::plc, TargetId::vnci,  TargetId::vnprv};

// Option-word bits of the context.
enum Bit : unsigned {
    CommentGeneration = 0,
    ExpressionFolding = 5,
    IfToConditional = 12,
    VnciMode = 16,
    AccelTarget = 36,
    FileRepositoryEmitter = 44,
    LlvmBackEnd = 45,
};

boost::shared_ptr<Env> makeEnv(const std::vector<Bit>& bits = {});
std::unique_ptr<VNCG::Pass::AbstractDriverPartialImpl> makeDriver(TargetId target, const boost::shared_ptr<Env>& env);
// The driver's memcpyMemset (every driver but plc).
Driver memcpyMemsetOf(VNCG::Pass::AbstractDriverPartialImpl& driver);

// The top-level steps of a driver.
std::vector<std::string> stepsOf(const Driver& driver);
// The expected form of stepsOf: each line with its name from the table; 0 stands for the mark.
std::vector<std::string> expected(std::initializer_list<int> lines, const std::map<int, std::string>& names);
std::vector<std::string> expected(const std::vector<int>& lines, const std::map<int, std::string>& names);

// expected() with the names of every step table.
std::vector<std::string> named(const std::vector<int>& lines);
// A line list with some lines left out.
std::vector<int> without(std::vector<int> lines, const std::vector<int>& dropped);

// The driver-file lines of the steps that ran, in the order of the environment's run log.
std::vector<int> driverLinesRun(const Env& env);

// The n-th top-level step's configuration, described.
std::string configOf(const Driver& driver, std::size_t index);

} // namespace cgtest
