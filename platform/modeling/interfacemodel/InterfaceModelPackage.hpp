#pragma once
// The metaclasses of the vn.mdfcore.interfaceModel package (a graph's port interface) and their
// properties, built once, on first use. Each handle's metaClass() and each typed accessor reads
// them from here.
//
// A component owns four filed collections of port definitions (inputs, outputs, function-argument
// inputs and outputs), each filed by port number and also found by name; a definition owns its port
// blocks, filed by port-block index. Each owned element points back at its owner (the opposite end),
// which is the property a detach clears.

#include "platform/modeling/mdf/MetaClass.hpp"

namespace vn::mdfcore::interfaceModel::detail {

struct InterfaceModelPackage {
    InterfaceModelPackage();
    InterfaceModelPackage(const InterfaceModelPackage&) = delete;
    InterfaceModelPackage& operator=(const InterfaceModelPackage&) = delete;

    mdf::core::meta::Class portBlock;
    mdf::core::meta::Class portDefinition;
    mdf::core::meta::Class inputPortDefinition;
    mdf::core::meta::Class primitiveInportDefinition;
    mdf::core::meta::Class compositeInportDefinition;
    mdf::core::meta::Class outputPortDefinition;
    mdf::core::meta::Class primitiveOutportDefinition;
    mdf::core::meta::Class compositeOutportDefinition;
    mdf::core::meta::Class fcnArgInDefinition;
    mdf::core::meta::Class fcnArgOutDefinition;
    mdf::core::meta::Class component;

    mdf::core::meta::Property* portBlockElement = nullptr;
    mdf::core::meta::Property* portBlockIndex = nullptr;
    mdf::core::meta::Property* portBlockIsComposite = nullptr;
    mdf::core::meta::Property* portBlockPort = nullptr;

    mdf::core::meta::Property* portDefinitionIndex = nullptr;
    mdf::core::meta::Property* portDefinitionPortBlocks = nullptr;
    mdf::core::meta::Property* inputPortComponent = nullptr;
    mdf::core::meta::Property* outputPortComponent = nullptr;
    mdf::core::meta::Property* fcnArgInComponent = nullptr;
    mdf::core::meta::Property* fcnArgOutComponent = nullptr;

    mdf::core::meta::Property* componentInputPorts = nullptr;
    mdf::core::meta::Property* componentOutputPorts = nullptr;
    mdf::core::meta::Property* componentFcnArgIns = nullptr;
    mdf::core::meta::Property* componentFcnArgOuts = nullptr;
    // The name attribute every element has: the second key of the component's collections.
    const mdf::core::meta::Property* name = nullptr;
};

const InterfaceModelPackage& interfaceModelPackage();

} // namespace vn::mdfcore::interfaceModel::detail
