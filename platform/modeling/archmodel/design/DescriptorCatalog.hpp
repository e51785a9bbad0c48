/*
 * Declares the handle and the Impl of the catalogue, whose single accessor gives the descriptors
 * as an unordered set, so callers must not rely on their order.
 */
#pragma once
// Holds every descriptor of the data model.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/UnorderedElementSet.hpp"

namespace vn::sysarchModel::design {

// Enough to declare the accessor's return type; the source file includes the full class.
class Descriptor;

class VN_EXPORT DescriptorCatalog : public mdf::core::ElementHandle<DescriptorCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT DescriptorCatalog::Impl : public mdf::core::Element::Impl {
public:
    // The descriptors.
    mdf::core::UnorderedElementSet<Descriptor> getOwnedDescriptors() const;
};

} // namespace vn::sysarchModel::design
