#pragma once
// What a pass-driver plug-in registers with Driver::setFactory: for every code-generation run the
// code generator asks it for the driver of the run's environment and owns the driver it returns.

#include <boost/shared_ptr.hpp>

#include <memory>

namespace VNCG::Pass {

class AbstractDriver;
class Env;

class AbstractDriverFactory {
public:
    AbstractDriverFactory() = default;
    AbstractDriverFactory(const AbstractDriverFactory&) = delete;
    AbstractDriverFactory& operator=(const AbstractDriverFactory&) = delete;

    virtual std::unique_ptr<AbstractDriver> create(boost::shared_ptr<Env> env) = 0;
    virtual ~AbstractDriverFactory();
};

} // namespace VNCG::Pass
