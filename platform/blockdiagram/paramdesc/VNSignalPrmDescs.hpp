#pragma once
// The descriptor families of a block's signal (or state) attributes: the signal name, the flag that
// the name must resolve to a signal object, the code-generation storage class with its proxy and
// type qualifier, the package and class name of an embedded signal object, and the switch that
// makes the object embedded. Each keeps its value as text in the block's parameter store, except
// the must-resolve flag, an on/off value. Made by a block kind's list with the common arguments and
// the library's flag word (0 here); the value rules of each family are the library's, none of which
// a block kind in this system relies on beyond storing and reading the text.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"

#include <cstdint>

namespace vnpd_signal {
// Attributes every family adds: evaluated, tunable, shown, saved and compared.
inline constexpr std::uint64_t kAttribs = 0x1 | 0x4 | 0x10 | 0x100000000 | 0x200000000;
} // namespace vnpd_signal

// One text family; Tag tells the families apart.
template <class TBlock, int Tag>
class VNSignalTextPrmDesc : public VNStringPrmDesc {
public:
    VNSignalTextPrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                        const vnsvStringOrID& prompt, VnFeature* feature, ParamCategory category,
                        std::uint32_t flags = 0)
        : VNStringPrmDesc(name, alias, groupId, groupStr, prompt, VNPrmAttribs(vnpd_signal::kAttribs), nullptr,
                          feature, category),
          mFlags(flags)
    {
    }
    VNPrmDesc* clone() const override { return new VNSignalTextPrmDesc(*this); }
    std::uint32_t getFlags() const noexcept { return mFlags; }

protected:
    VNSignalTextPrmDesc(const VNSignalTextPrmDesc& other) = default;

private:
    std::uint32_t mFlags;
};

template <class TBlock>
using VNSignalNamePrmDesc = VNSignalTextPrmDesc<TBlock, 0>;
template <class TBlock>
using VNStorageClassPrmDesc = VNSignalTextPrmDesc<TBlock, 1>;
template <class TBlock>
using VNStorageClassProxyPrmDesc = VNSignalTextPrmDesc<TBlock, 2>;
template <class TBlock>
using VNTypeQualifierPrmDesc = VNSignalTextPrmDesc<TBlock, 3>;
template <class TBlock>
using VNSignalObjectPackagePrmDesc = VNSignalTextPrmDesc<TBlock, 4>;
template <class TBlock>
using VNSignalObjectFullClassnamePrmDesc = VNSignalTextPrmDesc<TBlock, 5>;
template <class TBlock>
using VNCreateEmbeddedSignalPrmDesc = VNSignalTextPrmDesc<TBlock, 6>;

// The must-resolve flag: an on/off value (type code 1) in the block's parameter store.
template <class TBlock>
class VNMustResolvePrmDesc : public VNPrmDesc {
public:
    VNMustResolvePrmDesc(const char* name, const char* alias, int groupId, const char* groupStr,
                         const vnsvStringOrID& prompt, VnFeature* feature, ParamCategory category)
        : VNPrmDesc(name, alias, groupId, groupStr, prompt, VNPrmAttribs(vnpd_signal::kAttribs), "off", feature,
                    category)
    {
        setPrmType(VN_PRM_BOOLEAN);
    }
    VNPrmDesc* clone() const override { return new VNMustResolvePrmDesc(*this); }
    std::u16string getValueInStr(VNSVKRObjectBase* object, int index) const override
    {
        return convertBooleanToUString(effectiveBridge()->boolGetValue(this, object, index), false);
    }

protected:
    VNMustResolvePrmDesc(const VNMustResolvePrmDesc& other) = default;
};
