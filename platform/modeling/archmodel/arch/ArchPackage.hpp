/*
 * Holds one shared table that ties the typed handles to generic element storage. A handle's
 * metaClass() returns a reference to one of the Class members, while the getters and setters in
 * its Impl dereference the matching Property pointer and pass it to the generic reference, integer
 * or collection code. Both routes go through archPackage(), so a new property needs a pointer here
 * as well as an accessor that uses it.
 */
#pragma once
// The metaclasses of the vn.sysarchModel.arch package and their properties, built once, on first use, in
// base-first order. Each handle's metaClass() and each typed accessor reads them from here.

#include "platform/modeling/mdf/MetaClass.hpp"

namespace vn::sysarchModel::arch::detail {

struct ArchPackage {
    // Must leave every Property pointer below set, because the accessors dereference them without
    // a null check.
    ArchPackage();
    // A copy would have Class objects of its own while its Property pointers still named those of
    // the source, so copying is ruled out; this also suppresses the implicit moves.
    ArchPackage(const ArchPackage&) = delete;
    ArchPackage& operator=(const ArchPackage&) = delete;

    mdf::core::meta::Class systemModel;
    mdf::core::meta::Class modelCatalog;
    mdf::core::meta::Class blockConnectorGraph;
    mdf::core::meta::Class block;
    mdf::core::meta::Class component;
    mdf::core::meta::Class compositeComponent;
    mdf::core::meta::Class port;
    mdf::core::meta::Class atomicPort;
    mdf::core::meta::Class connection;
    mdf::core::meta::Class signalConn;
    mdf::core::meta::Class portInterface;
    mdf::core::meta::Class signalInterface;
    mdf::core::meta::Class signalElement;
    mdf::core::meta::Class portInterfaceCatalog;

    // Null only until construction fills them in. All share one pointer type, so the compiler
    // cannot tell when an accessor names the wrong one.
    mdf::core::meta::Property* systemModelRootGraph = nullptr;
    mdf::core::meta::Property* systemModelOwnedCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedDataStoreCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedDescriptorCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedFunctionCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedInterfaceCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedDataTypeCatalog = nullptr;
    mdf::core::meta::Property* modelCatalogOwnedComponentInterfaceCatalog = nullptr;
    mdf::core::meta::Property* blockConnectorGraphOwnedBlocks = nullptr;
    mdf::core::meta::Property* blockConnectorGraphOwnedConnections = nullptr;
    mdf::core::meta::Property* blockConnectorGraphSystemModel = nullptr;
    mdf::core::meta::Property* blockParentGraph = nullptr;
    mdf::core::meta::Property* blockOwnedPorts = nullptr;
    mdf::core::meta::Property* componentRealization = nullptr;
    mdf::core::meta::Property* compositeComponentSubGraph = nullptr;
    mdf::core::meta::Property* portBlock = nullptr;
    mdf::core::meta::Property* atomicPortType = nullptr;
    mdf::core::meta::Property* atomicPortAction = nullptr;
    mdf::core::meta::Property* atomicPortContained = nullptr;
    mdf::core::meta::Property* connectionSrc = nullptr;
    mdf::core::meta::Property* connectionDst = nullptr;
    mdf::core::meta::Property* connectionGraph = nullptr;
    mdf::core::meta::Property* portInterfaceElements = nullptr;
    mdf::core::meta::Property* signalElementDescriptor = nullptr;
    mdf::core::meta::Property* portInterfaceCatalogOwnedInterfaces = nullptr;
};

// The const reference fixes the pointers but not the Property objects they point to.
const ArchPackage& archPackage();

} // namespace vn::sysarchModel::arch::detail
