#pragma once
// Base of the configuration records that a driver hands to a transform with its step.

#include <cstdint>
#include <string>

namespace VNCG::Pass {

class Config {
public:
    // A typed argument with a default, as the driver utilities take their settings.
    template <class T>
    class TypeManager {
    public:
        TypeManager(T value = T{}) : value_(value) {}
        operator T() const { return value_; }
        T get() const { return value_; }

    private:
        T value_;
    };

    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    virtual ~Config();

    // The class name and the values the drivers set, for pass listings: "BooleanFlagConfig flag=1".
    virtual std::string describe() const = 0;
    // Called by a running transform that counts its changes; records without a count ignore it.
    virtual void addChanges(std::int32_t changes);
};

} // namespace VNCG::Pass
