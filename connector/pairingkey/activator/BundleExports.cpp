// The bundle's C exports, named after the bundle, through which the framework reaches its one
// activator and hands it the bundle's context; and the activator library's logger.

#include "buildinfo/vn_export.hpp"
#include "connector/pairingkey/activator/Activator.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"
#include "platform/microservices/BundleActivator.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>
#include <mutex>

namespace connector::pairing_key {

// Written to by nothing in the bundle itself.
extern VN_EXPORT fl::log::diagnostic_logger logger;
fl::log::diagnostic_logger logger("connector::pairing_key");

} // namespace connector::pairing_key

namespace {

// Deleted when the library is unloaded.
std::unique_ptr<connector::pairing_key::Activator> activator;
std::mutex activatorMutex;

} // namespace

extern "C" {

VN_EXPORT us::BundleContext* _us_bundle_context_instance_com_korbelt_pairingkey_activator = nullptr;

VN_EXPORT us::BundleActivator* _us_bundle_activator_instance_com_korbelt_pairingkey_activator()
{
    std::lock_guard<std::mutex> lock(activatorMutex);
    if (!activator) {
        activator = std::make_unique<connector::pairing_key::Activator>();
    }
    return activator.get();
}

VN_EXPORT us::BundleContext* _us_get_bundle_context_instance_com_korbelt_pairingkey_activator()
{
    return _us_bundle_context_instance_com_korbelt_pairingkey_activator;
}

VN_EXPORT void _us_set_bundle_context_instance_com_korbelt_pairingkey_activator(us::BundleContext* context)
{
    _us_bundle_context_instance_com_korbelt_pairingkey_activator = context;
}

} // extern "C"
