#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"

#include "platform/blockdiagram/blockcore/VNSVKRObjectBase.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescSupport.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

PrmDescBridge::~PrmDescBridge() = default;

bool PrmDescBridge::boolGetValue(const VNPrmDesc*, VNSVKRObjectBase*, int) const
{
    return false;
}

vnsvDiagnosticImpl* PrmDescBridge::boolSetValue(const VNPrmDesc*, VNSVKRObjectBase*, int, bool) const
{
    return nullptr;
}

std::u16string PrmDescBridge::ustringGetValue(const VNPrmDesc*, VNSVKRObjectBase*, int) const
{
    return {};
}

vnsvDiagnosticImpl* PrmDescBridge::ustringSetValue(const VNPrmDesc*, VNSVKRObjectBase*, int, const std::u16string&) const
{
    return nullptr;
}

int PrmDescBridge::intGetValue(const VNPrmDesc*, VNSVKRObjectBase*, int) const
{
    return 0;
}

vnsvDiagnosticImpl* PrmDescBridge::intSetValue(const VNPrmDesc*, VNSVKRObjectBase*, int, int) const
{
    return nullptr;
}

void* PrmDescBridge::unnamed08(const VNPrmDesc*) const
{
    return nullptr;
}

void* PrmDescBridge::unnamed09(const VNPrmDesc*) const
{
    return nullptr;
}

std::u16string PrmDescBridge::objectTypeName(const VNPrmDesc*, const VNSVKRObjectBase* object) const
{
    return object == nullptr ? u"object" : get_vn_object_type_string(object->getObjectType());
}

void* PrmDescBridge::unnamed11(const VNPrmDesc*) const
{
    return nullptr;
}

bool PrmDescBridge::isAttrib10Clear(const VNPrmDesc* desc) const
{
    return desc != nullptr && !desc->isAttribSet(0x10);
}

void PrmDescBridge::attachPrmDesc(VNPrmDesc*) {}

void* PrmDescBridge::unnamed14(const VNPrmDesc*) const
{
    return nullptr;
}

bool PrmDescBridge::boolGetDefault(const VNPrmDesc*, VNSVKRObjectBase*, bool&) const
{
    return false;
}

bool PrmDescBridge::intGetDefault(const VNPrmDesc*, VNSVKRObjectBase*, int&) const
{
    return false;
}

bool PrmDescBridge::canGetValue(const VNPrmDesc*) const
{
    return true;
}

bool PrmDescBridge::canSetValue(const VNPrmDesc*) const
{
    return true;
}
