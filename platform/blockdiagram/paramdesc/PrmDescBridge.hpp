#pragma once
// The object through which a descriptor stores and reads its parameter's value. Every operation
// gets the descriptor first; get and set operations then get the object (a block, usually) and the
// parameter's index, and a set the new value; a set returns a diagnostic or null.
//
// The virtual operations are in their fixed slot order. After them come two queries of the
// descriptor library: whether the bridge can read and whether it can write the value (a bridge
// without a getter or setter cannot), which the descriptor's supportsGet and supportsSet report.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNPrmDesc;
class VNSVKRObjectBase;
class vnsvDiagnosticImpl;

class VN_EXPORT PrmDescBridge {
public:
    virtual ~PrmDescBridge();
    // false, no diagnostic, 0 unless a bridge says otherwise.
    virtual bool boolGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const;
    virtual vnsvDiagnosticImpl* boolSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                             bool value) const;
    // Empty text.
    virtual std::u16string ustringGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const;
    // No diagnostic.
    virtual vnsvDiagnosticImpl* ustringSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                const std::u16string& value) const;
    virtual int intGetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index) const;
    virtual vnsvDiagnosticImpl* intSetValue(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                            int value) const;
    virtual void* unnamed08(const VNPrmDesc* desc) const; // null
    virtual void* unnamed09(const VNPrmDesc* desc) const; // null
    // The UTF-16 name of the object's type ("block" for a block).
    virtual std::u16string objectTypeName(const VNPrmDesc* desc, const VNSVKRObjectBase* object) const;
    virtual void* unnamed11(const VNPrmDesc* desc) const; // null
    // True when the descriptor's attribute bit 0x10 is clear.
    virtual bool isAttrib10Clear(const VNPrmDesc* desc) const;
    // Tells the bridge about a descriptor bound to it; does nothing here.
    virtual void attachPrmDesc(VNPrmDesc* desc);
    virtual void* unnamed14(const VNPrmDesc* desc) const; // null
    // The default value for the object, when one is known (false otherwise; out unchanged).
    virtual bool boolGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase* object, bool& out) const;
    virtual bool intGetDefault(const VNPrmDesc* desc, VNSVKRObjectBase* object, int& out) const;

    // Descriptor-library queries: true here.
    virtual bool canGetValue(const VNPrmDesc* desc) const;
    virtual bool canSetValue(const VNPrmDesc* desc) const;
};
