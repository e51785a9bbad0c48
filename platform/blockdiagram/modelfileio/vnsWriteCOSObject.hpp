#pragma once
// Writes an object of the numeric product's class/object system as a named parameter of a model
// file. This stand-in's form of an object is a section named after the parameter that holds the
// object's full class name:
//
//     <MaskObject>
//       <P name="ClassName" kind="string" value="Pkg.Class"/>
//     </MaskObject>

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxo/COSClass.hpp"

namespace vns::writer {
class blockDiagram;
}

// The flags and the text are the file library's (callers pass 0 and null); this form uses neither.
// A null object writes nothing.
VN_EXPORT void vnsWriteCOSObject(vns::writer::blockDiagram& writer, const char* name, const dxo::COSInterfacePtr& object,
                                 int flags, const char16_t* text);
