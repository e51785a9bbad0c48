#pragma once
// Ties a block kind's signal (or state) code-generation parameters together: the kind registers its
// descriptors once (name, must-resolve flag, storage class, type qualifier, object package, object
// class, embedded object, storage-class proxy, embedded switch), and its dialog callback lets the
// mapper refresh the widgets of that group after a change.

#include "buildinfo/vn_export.hpp"

#include <array>
#include <vector>

class VNPrmDesc;

template <class TBlock>
class VNSignalCGPropsPrmMapper {
public:
    // One registration, in the order given.
    using Group = std::array<const VNPrmDesc*, 9>;

    static void regSignalCGPropsPrms(const VNPrmDesc* name, const VNPrmDesc* mustResolve,
                                     const VNPrmDesc* storageClass, const VNPrmDesc* typeQualifier,
                                     const VNPrmDesc* objectPackage, const VNPrmDesc* objectClass,
                                     const VNPrmDesc* object, const VNPrmDesc* storageClassProxy,
                                     const VNPrmDesc* embedded)
    {
        groups().push_back(Group{name, mustResolve, storageClass, typeQualifier, objectPackage, objectClass, object,
                                 storageClassProxy, embedded});
    }
    // The widgets of the group are the library's own dialog's; the block's parameters stay as they
    // are.
    static void updateDialogWidgets(TBlock*, int) {}

    // The registrations made in the process, oldest first.
    static std::vector<Group>& groups()
    {
        static std::vector<Group> all;
        return all;
    }
};
