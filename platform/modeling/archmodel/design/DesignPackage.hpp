/*
 * Holds the shared description that links typed accessors to generic element storage. The Class
 * members own the metadata, and the Property pointers are shortcuts into it, which spare the
 * accessors a lookup by name on each call. Callers get it through designPackage() as a const
 * reference to one instance that lives until the program ends.
 */
#pragma once
// The metaclasses of the vn.sysarchModel.design package and their properties, built once, on first use, in
// base-first order. Each handle's metaClass() and each typed accessor reads them from here.

#include "platform/modeling/mdf/MetaClass.hpp"

namespace vn::sysarchModel::design::detail {

struct DesignPackage {
    // Does the entire setup, so no caller sees a package with properties still to be added.
    DesignPackage();
    // Copying is ruled out because the classes point to one another and the property pointers
    // point into them; a copy would still refer to the original's members.
    DesignPackage(const DesignPackage&) = delete;
    DesignPackage& operator=(const DesignPackage&) = delete;

    // Members are initialised in the order declared here, whatever the order of the initialiser
    // list. A base therefore stands before the classes derived from it: port, numberedPort,
    // outputPort, statePort.
    mdf::core::meta::Class port;
    mdf::core::meta::Class numberedPort;
    mdf::core::meta::Class inputPort;
    mdf::core::meta::Class outputPort;
    mdf::core::meta::Class statePort;
    mdf::core::meta::Class controlPort;
    mdf::core::meta::Class connectionPort;
    mdf::core::meta::Class descriptor;
    mdf::core::meta::Class dataType;
    mdf::core::meta::Class componentInterface;
    // Has to follow componentInterface, whose address it takes as its base.
    mdf::core::meta::Class vantricFunctionInterface;
    mdf::core::meta::Class descriptorCatalog;
    mdf::core::meta::Class dataTypeCatalog;
    mdf::core::meta::Class componentInterfaceCatalog;
    mdf::core::meta::Class dataStoreCatalog;
    mdf::core::meta::Class functionCatalog;

    // Null only until the constructor body assigns them. Accessors dereference these pointers
    // without a check, so a pointer added here needs its assignment there. They do not own the
    // properties, which belong to the classes above.
    mdf::core::meta::Property* portPortType = nullptr;
    mdf::core::meta::Property* numberedPortIndex = nullptr;
    mdf::core::meta::Property* inputPortDescriptor = nullptr;
    mdf::core::meta::Property* outputPortDescriptor = nullptr;
    mdf::core::meta::Property* controlPortDescriptor = nullptr;
    mdf::core::meta::Property* controlPortControlType = nullptr;
    mdf::core::meta::Property* controlPortTriggerType = nullptr;
    mdf::core::meta::Property* descriptorDataType = nullptr;
    mdf::core::meta::Property* descriptorBusType = nullptr;
    mdf::core::meta::Property* descriptorUnit = nullptr;
    mdf::core::meta::Property* descriptorDims = nullptr;
    mdf::core::meta::Property* descriptorSymbolicDims = nullptr;
    mdf::core::meta::Property* descriptorDimsMode = nullptr;
    mdf::core::meta::Property* descriptorComplexity = nullptr;
    mdf::core::meta::Property* descriptorSamplingMode = nullptr;
    mdf::core::meta::Property* descriptorMessageMode = nullptr;
    mdf::core::meta::Property* dataTypePrefix = nullptr;
    mdf::core::meta::Property* dataTypeCs = nullptr;
    mdf::core::meta::Property* componentInterfaceSid = nullptr;
    mdf::core::meta::Property* componentInterfaceContentCS = nullptr;
    mdf::core::meta::Property* componentInterfaceInterfaceCS = nullptr;
    mdf::core::meta::Property* componentInterfaceParameterCS = nullptr;
    mdf::core::meta::Property* componentInterfaceOwnedInputPorts = nullptr;
    mdf::core::meta::Property* componentInterfaceOwnedOutputPorts = nullptr;
    mdf::core::meta::Property* componentInterfaceOwnedControlPorts = nullptr;
    mdf::core::meta::Property* componentInterfaceOwnedLeftConnectionPorts = nullptr;
    mdf::core::meta::Property* componentInterfaceOwnedRightConnectionPorts = nullptr;
    mdf::core::meta::Property* componentInterfaceParent = nullptr;
    mdf::core::meta::Property* componentInterfaceChildren = nullptr;
    mdf::core::meta::Property* descriptorCatalogOwnedDescriptors = nullptr;
    mdf::core::meta::Property* dataTypeCatalogOwnedDataTypes = nullptr;
    mdf::core::meta::Property* componentInterfaceCatalogOwnedComponentInterfaces = nullptr;
};

// Returns the same instance on every call, building it on the first.
const DesignPackage& designPackage();

} // namespace vn::sysarchModel::design::detail
