/*
 * Declares a handle and an Impl that add no accessors to Element, matching a metaclass without
 * properties of its own.
 */
#pragma once
// The data-store catalogue of the data model.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::design {

class VN_EXPORT DataStoreCatalog : public mdf::core::ElementHandle<DataStoreCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

// Empty but still needed as a distinct type, because DesignPackage instantiates makeElement with
// it.
class VN_EXPORT DataStoreCatalog::Impl : public mdf::core::Element::Impl {};

} // namespace vn::sysarchModel::design
