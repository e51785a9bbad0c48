#pragma once
// The descriptor library's functions that descriptor kinds call: readability, parsing an array
// value as an on/off or enumeration value, scalar array values, the values a dialog shows, the
// process-wide default-value callback, object type names and the diagram's changed mark.

#include "buildinfo/vn_export.hpp"

#include <boost/function.hpp>

#include <string>

class EnumMsgIds;
class VNPrmDesc;
class VNSVKRObjectBase;
class vnsvDiagnosticImpl;
struct EnumStrs;
struct dxArray_tag;

// The name of an object kind (VnObjectKind): "block diagram", "graph", "block", "port", else "object".
VN_EXPORT std::u16string get_vn_object_type_string(int objectType);

// A diagnostic (VantricBlock:Foundation:PrmNotReadable) when the parameter's value cannot be read for
// the object: there is no object, or the descriptor cannot read. Null otherwise.
VN_EXPORT vnsvDiagnosticImpl* PrmCheckReadable(const VNPrmDesc* desc, const VNSVKRObjectBase* object);

// Parses an array value as an on/off value into out (1 on, 0 off): the texts "on" and "off", a
// logical scalar, or a real double scalar 0 or 1. Anything else gives
// VantricBlock:Foundation:BadSetParamValue (name, the object's type, the value as text) and leaves
// out unchanged.
VN_EXPORT vnsvDiagnosticImpl* BooleanSetCheckFcn(VNSVKRObjectBase* object, const char* name, const dxArray_tag* value,
                                                 int& out, const VNPrmDesc* desc);

// Parses an array value as a choice of the table into out: a character array whose text is a
// choice's value text (or, failing that, its display text). Hidden choices are accepted. Anything
// else gives VantricBlock:Foundation:BadSetParamValue (name, objectTypeName, the value as text) and
// leaves out unchanged.
VN_EXPORT vnsvDiagnosticImpl* EnumStringSetCheckFcn(VNSVKRObjectBase* object, const char* name,
                                                    const dxArray_tag* value, int& out, const EnumMsgIds* table,
                                                    const std::u16string& objectTypeName);
VN_EXPORT vnsvDiagnosticImpl* EnumStringSetCheckFcn(VNSVKRObjectBase* object, const char* name,
                                                    const dxArray_tag* value, int& out, const EnumStrs* table,
                                                    const std::u16string& objectTypeName);

// A new 1-by-1 double array holding the value.
VN_EXPORT dxArray_tag* convertEnumsToMatrix(int value);

// The value a dialog shows and sets for the parameter: the descriptor's value through its bridge.
VN_EXPORT bool PrmDescDialogGetBooleanHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index);
VN_EXPORT vnsvDiagnosticImpl* PrmDescDialogSetBooleanHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                            bool value);
VN_EXPORT int PrmDescDialogGetEnumHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index);
VN_EXPORT vnsvDiagnosticImpl* PrmDescDialogSetEnumHelper(const VNPrmDesc* desc, VNSVKRObjectBase* object, int index,
                                                         int value);

// The process-wide default-value callback: (object, parameter name, out array value) -> whether a
// default was found; the array it produces is the caller's. Null when none is installed; installing
// one (not owned; null uninstalls) is the engine's (and the tests').
using VNDefaultPrmDescValueCallback = boost::function<bool(VNSVKRObjectBase*, const char*, dxArray_tag**)>;
VN_EXPORT VNDefaultPrmDescValueCallback* vnGetDefaultPrmDescValueCallback();
VN_EXPORT void vnSetDefaultPrmDescValueCallback(VNDefaultPrmDescValueCallback* callback);

// Marks the diagram of the object (a block, port, graph or the diagram itself) as changed.
VN_EXPORT void setBlockDiagramAsDirty(VNSVKRObjectBase* object);
