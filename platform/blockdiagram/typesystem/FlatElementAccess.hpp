#pragma once
// The flat elements of a bus type: its leaves in depth-first order, every element that is itself a
// single bus (not an array of buses) being opened into its own elements. The engine numbers the
// ports it expands a virtual bus into by these indices.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

namespace VNTypeSys {

class DataTypeTable;

class VN_EXPORT FlatElementAccess {
public:
    // The leaves of the type (resolved through aliases); a type that is no bus has none.
    FlatElementAccess(const DataTypeTable& table, int busTypeId);

    int getNumFlatElements() const noexcept { return static_cast<int>(mPaths.size()); }
    // The path of flat element i from the bus's top level: the element names joined by ".".
    // Throws the diagnostic exception Vantric:General:InternalError for an index without an element.
    std::string getFullPathAsString(int flatIndex) const;

private:
    std::vector<std::string> mPaths;
};

} // namespace VNTypeSys
