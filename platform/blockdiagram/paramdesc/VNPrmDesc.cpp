#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"

VNPrmDesc::VNPrmDesc(std::string name, int prmType) : mName(std::move(name)), mPrmType(prmType) {}

VNPrmDesc::~VNPrmDesc() = default;

int VNPrmDesc::getPrmType() const
{
    return mPrmType;
}

const EnumStrs* VNPrmDesc::getEnumStrValues(const void*) const
{
    return nullptr;
}

const EnumMsgIds* VNPrmDesc::getEnumMsgIdValues() const
{
    return nullptr;
}

const char* VNPrmDesc::convertBooleanToString(bool value) noexcept
{
    return value ? "on" : "off";
}
