/*
 * Copies shared pointers to instances between handle arrays and vectors, index by index, so order
 * and count are kept. A vector made here comes from new and is freed with delete in
 * QBInterfaceVectorType::destroy.
 */
#include "platform/blockdiagram/diagramgraph/QBInterfaceVector.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <string>

const QBInterfaceVectorType& QBInterfaceVectorType::getType() noexcept
{
    static const QBInterfaceVectorType type;
    return type;
}

void QBInterfaceVectorType::destroy(Vector* vector) const noexcept
{
    delete vector;
}

Vector* qbdtConvertFromDravex(const dxArray_tag* value)
{
    if (value == nullptr) {
        return nullptr;
    }
    // The class is checked before any element is read. A single handle passes too and takes the
    // same loop.
    if (!dxIsA(value, QB_HANDLE_CLASS) && !dxIsA(value, QB_HANDLE_VECTOR_CLASS)) {
        throw fl::except::Exception<Vantric::General::InternalError>(
            std::string("a value of class '") + dxGetClassName(value) + "' is no handle vector");
    }
    std::vector<std::shared_ptr<void>> items;
    const std::size_t count = dxGetNumberOfElements(value);
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        items.push_back(dxGetInstance(value, i));
    }
    return new Vector(std::move(items));
}

dxArray_tag* qbdtConvertToDravex(const Vector* vector)
{
    if (vector == nullptr) {
        return nullptr;
    }
    // An empty vector still gives an array, 1-by-0, and the loop then sets nothing; null is kept
    // for a null vector.
    dxArray_tag* array = dxCreateInstanceArray(1, vector->size(), QB_HANDLE_VECTOR_CLASS);
    if (array == nullptr) {
        throw fl::except::bad_alloc();
    }
    for (std::size_t i = 0; i < vector->size(); ++i) {
        dxSetInstance(array, i, vector->at(i));
    }
    return array;
}
