#pragma once
// The library-link operations behind the Reference block that carry values between a linked block,
// its library block and a Reference block: which parameters travel, and the copies themselves.

#include "buildinfo/vn_export.hpp"

#include <cstdint>

class VNBlock;
class VNPrmDesc;
class vnsvDiagnosticImpl;

class VN_EXPORT ReferenceBlockInternal {
public:
    // Which side's properties a copy keeps: 0 a replacement takes the properties of the block it
    // replaces, 1 an in-place link takes them from its library block. Any other value copies every
    // descriptor that passes the first part of the clone test.
    enum CloneOption : int { REPLACEMENT = 0, IN_PLACE_LINK = 1 };

    // Attribute bits of the parameter descriptors that decide what travels.
    static constexpr std::uint64_t ATTR_EVALUATE = 0x1;
    static constexpr std::uint64_t ATTR_NOT_CLONED = 0x2;
    static constexpr std::uint64_t ATTR_0x40 = 0x40;
    static constexpr std::uint64_t ATTR_0x100 = 0x100;
    static constexpr std::uint64_t ATTR_0x200 = 0x200;
    static constexpr std::uint64_t ATTR_INSTANCE_PROPERTY = 0x100000;
    static constexpr std::uint64_t ATTR_0x400000 = 0x400000;
    static constexpr std::uint64_t ATTR_0x2000000 = 0x2000000;
    static constexpr std::uint64_t ATTR_0x20000000 = 0x20000000;

    // Whether a parameter is saved in a link's instance data.
    static bool shouldSaveParam(const VNPrmDesc* desc);
    // Whether a descriptor's value is copied under the option.
    static bool IsClonable(const VNPrmDesc* desc, int option);

    static vnsvDiagnosticImpl* CloneBlockPropertiesFromLibOrRefBlock(VNBlock* target, const VNBlock* source, int option);
    static vnsvDiagnosticImpl* CloneDialogValuesFromLibBlock(VNBlock* target, VNBlock* library);
    // For an in-place link: the library block's mask values, the target's instance values on top.
    static vnsvDiagnosticImpl* CloneMaskValuesFromLibBlock(VNBlock* target, VNBlock* library);
    static vnsvDiagnosticImpl* ClonePortCallbackPropertiesFromLibBlock(VNBlock* target, VNBlock* library);
    // Stores in the Reference block's link record what it must keep of the instance; 0.
    static vnsvDiagnosticImpl* CloneDialogValuesToRefBlock(VNBlock* reference, const VNBlock* source);
    static vnsvDiagnosticImpl* CloneDialogValuesFromNonRefSrcToNonRefDst(VNBlock* target, const VNBlock* source);
    // The Reference block's instance values onto the block that replaces it; maskNeedsInit tells the
    // caller to evaluate the new block again.
    static vnsvDiagnosticImpl* CloneDialogValuesFromRefBlock(VNBlock* target, const VNBlock* reference,
                                                             bool& maskNeedsInit);
};
