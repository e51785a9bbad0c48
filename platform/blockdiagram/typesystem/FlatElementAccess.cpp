/*
 * Flattens a bus type into the dotted paths of its leaf elements, depth first in element order.
 * The constructor does all the work and stores only strings, so later changes to the table do not
 * show in the paths.
 */
#include "platform/blockdiagram/typesystem/FlatElementAccess.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"

#include <algorithm>

namespace VNTypeSys {

namespace {

// The bus entry an id resolves to, or null.
const DataType* busOf(const DataTypeTable& table, int id) noexcept
{
    const DataType* type = table.getDataType(table.getDataTypeAliasedThruTo(id));
    return type != nullptr && type->isBus ? type : nullptr;
}

// A bus that (through its elements) holds itself ends the opening there: that element is a leaf.
void collect(const DataTypeTable& table, const DataType& bus, const std::string& prefix,
             std::vector<const DataType*>& open, std::vector<std::string>& paths)
{
    open.push_back(&bus);
    for (const DataType::BusElement& element : bus.busElements) {
        // A bus with element a and a nested bus b of x and y gives a, b.x, b.y.
        const std::string path = prefix.empty() ? element.name : prefix + "." + element.name;
        // Only a single nested bus is opened; an array of buses (width 2 or more) stays one leaf.
        const DataType* inner = element.width == 1 ? busOf(table, element.dataType) : nullptr;
        if (inner != nullptr && std::find(open.begin(), open.end(), inner) == open.end()) {
            collect(table, *inner, path, open, paths);
        } else {
            paths.push_back(path);
        }
    }
    // The list holds just the buses on the current path, so two sibling elements of the same bus
    // type are both opened.
    open.pop_back();
}

} // namespace

FlatElementAccess::FlatElementAccess(const DataTypeTable& table, int busTypeId)
{
    // An id that is no bus leaves the list empty, and every index is then refused by
    // getFullPathAsString.
    if (const DataType* bus = busOf(table, busTypeId)) {
        std::vector<const DataType*> open;
        collect(table, *bus, std::string(), open, mPaths);
    }
}

std::string FlatElementAccess::getFullPathAsString(int flatIndex) const
{
    if (flatIndex < 0 || flatIndex >= getNumFlatElements()) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            "FlatElementAccess::getFullPathAsString: no flat element " + std::to_string(flatIndex) + " among " +
            std::to_string(getNumFlatElements()))));
    }
    return mPaths[static_cast<std::size_t>(flatIndex)];
}

} // namespace VNTypeSys
