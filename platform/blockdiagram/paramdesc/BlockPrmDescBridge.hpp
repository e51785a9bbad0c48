#pragma once
// The shared block bridge: keeps a parameter's value in the block's own parameter store
// (VNRootBlock, by the parameter's index): on/off and enumeration values as the stored integer, text
// as the stored value text. A descriptor bound to it does not own it; it lives as long as the process.
// Defaults come from the descriptor's default value text ("on"/"off", or a choice's text).
//
// The static functions have the shape of a descriptor's own callables (prmdesc::MSetter, MGetter),
// for descriptors that take the stored value for one direction and a callable of their own for the
// other.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/paramdesc/PrmDescBridge.hpp"

class VNBlock;

class VN_EXPORT BlockPrmDescBridge final : public PrmDescBridge {
public:
    bool boolGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* boolSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                     bool value) const override;
    std::u16string ustringGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* ustringSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                        const std::u16string& value) const override;
    int intGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const override;
    vnsvDiagnosticImpl* intSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                    int value) const override;
    bool boolGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase* object, bool& out) const override;
    bool intGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase* object, int& out) const override;

    static bool defaultBoolGetValue(VNBlock* block, int index);
    static vnsvDiagnosticImpl* defaultBoolSetValue(VNBlock* block, bool value, int index);
    static int defaultIntGetValue(VNBlock* block, int index);
    static vnsvDiagnosticImpl* defaultIntSetValue(VNBlock* block, int value, int index);
    static std::u16string defaultUStringGetValue(VNBlock* block, int index);
    static vnsvDiagnosticImpl* defaultUStringSetValue(VNBlock* block, const std::u16string& value, int index);
};

// The process-wide block bridge.
VN_EXPORT BlockPrmDescBridge* getBlockPrmDescBridge();
