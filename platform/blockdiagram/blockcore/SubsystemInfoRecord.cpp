/*
 * Gives two polymorphic classes their virtual destructors, needed for deletion through base
 * pointers.
 */
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"

#include "platform/blockdiagram/blockcore/VNBlockAuxObject.hpp"

VNBlockAuxObject::~VNBlockAuxObject() = default;

VnAvailSigInterface::~VnAvailSigInterface() = default;
