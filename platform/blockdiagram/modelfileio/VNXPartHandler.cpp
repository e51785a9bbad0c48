/*
 * Holds the part name and id and returns them by reference, valid while the handler lives; a
 * derived class overrides doLoad and doSave to act.
 */
#include "platform/blockdiagram/modelfileio/VNXPartHandler.hpp"

VNXPartHandler::VNXPartHandler(const vnsvString& partName, const vnsvString& id) : mPartName(partName), mId(id) {}

VNXPartHandler::~VNXPartHandler() = default;

void VNXPartHandler::doLoad(VNRootBD*) const {}

void VNXPartHandler::doSave(VNRootBD*) const {}

const vnsvString& VNXPartHandler::getPartName() const
{
    return mPartName;
}

const vnsvString& VNXPartHandler::getId() const
{
    return mId;
}
