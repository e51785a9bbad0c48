#pragma once
// The metaclasses of the vn.mdfcore.interfaceModel package (a graph's port interface) and their
// properties, built once, on first use. Each handle's metaClass() and each typed accessor reads
// them from here.

#include "platform/modeling/mdf/MetaClass.hpp"

namespace vn::mdfcore::interfaceModel::detail {

struct InterfaceModelPackage {
    InterfaceModelPackage();
    InterfaceModelPackage(const InterfaceModelPackage&) = delete;
    InterfaceModelPackage& operator=(const InterfaceModelPackage&) = delete;

    mdf::core::meta::Class portBlock;
    mdf::core::meta::Class port;

    mdf::core::meta::Property* portBlockElement = nullptr;
    mdf::core::meta::Property* portBlockIndex = nullptr;
    mdf::core::meta::Property* portBlockIsComposite = nullptr;
    mdf::core::meta::Property* portBlockPort = nullptr;

    mdf::core::meta::Property* portNumber = nullptr;
    mdf::core::meta::Property* portKind = nullptr;
    mdf::core::meta::Property* portBlocks = nullptr;
};

const InterfaceModelPackage& interfaceModelPackage();

} // namespace vn::mdfcore::interfaceModel::detail
