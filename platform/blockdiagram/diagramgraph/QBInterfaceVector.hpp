#pragma once
// The older object system's vector of object handles, and its conversion from and to the numeric
// product's arrays. On the numeric product's side a vector is an object array of the class
// "handle vector" (or a single handle, "handle.handle") whose elements are the objects'
// instances; converting keeps the instances, in order, and runs no code of their classes.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <memory>
#include <vector>

struct dxArray_tag;

class VN_EXPORT Vector {
public:
    Vector() = default;
    explicit Vector(std::vector<std::shared_ptr<void>> items) : mItems(std::move(items)) {}

    std::size_t size() const noexcept { return mItems.size(); }
    bool empty() const noexcept { return mItems.empty(); }
    const std::shared_ptr<void>& at(std::size_t i) const { return mItems.at(i); }
    const std::vector<std::shared_ptr<void>>& items() const noexcept { return mItems; }

private:
    std::vector<std::shared_ptr<void>> mItems;
};

// The type of vectors: how a vector made by a conversion is released.
class VN_EXPORT QBInterfaceVectorType {
public:
    static const QBInterfaceVectorType& getType() noexcept;
    void destroy(Vector* vector) const noexcept;
};

// The classes of handle values on the numeric product's side.
inline constexpr const char* QB_HANDLE_CLASS = "handle.handle";
inline constexpr const char* QB_HANDLE_VECTOR_CLASS = "handle vector";

// A new vector (released through QBInterfaceVectorType::getType().destroy) of the instances of an
// object array of either handle class; null for a null array. Any other value throws
// fl::except::IException (Vantric:General:InternalError naming the class).
VN_EXPORT Vector* qbdtConvertFromDravex(const dxArray_tag* value);
// A new 1-by-n "handle vector" object array (temporary) of the vector's instances; null for null.
VN_EXPORT dxArray_tag* qbdtConvertToDravex(const Vector* vector);
