#pragma once
// The bridge between the connector and the desktop's Java side: the converter of values between
// the two, the wrapper of the virtual machine, and the two process-wide references through which the
// Java side reaches the connector. The host sets the references when it starts and drops them (with
// empty pointers) when it stops.

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace connector {
class Connector;
}

namespace connector::jni_native_bridge {

class VN_EXPORT JavaConverter {
public:
    JavaConverter() = default;
    JavaConverter(const JavaConverter&) = delete;
    JavaConverter& operator=(const JavaConverter&) = delete;
    virtual ~JavaConverter() = default;
};

class VN_EXPORT JVMWrapper {
public:
    JVMWrapper() = default;
    JVMWrapper(const JVMWrapper&) = delete;
    JVMWrapper& operator=(const JVMWrapper&) = delete;
    virtual ~JVMWrapper() = default;
};

VN_EXPORT void setConnector(std::shared_ptr<Connector> connector);
VN_EXPORT void setJavaConverter(std::shared_ptr<JavaConverter> converter);

// What the bridge holds (tests).
VN_EXPORT std::shared_ptr<Connector> currentConnector();
VN_EXPORT std::shared_ptr<JavaConverter> currentJavaConverter();

// Tests: called after each of the two setters with its name ("setConnector", "setJavaConverter")
// and whether it was given an object; empty: nothing is called.
using BridgeObserver = std::function<void(const std::string& setter, bool given)>;
VN_EXPORT void setBridgeObserver(BridgeObserver observer);

} // namespace connector::jni_native_bridge
