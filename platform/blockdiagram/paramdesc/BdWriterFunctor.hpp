#pragma once
// What the engine hands a descriptor that writes its parameter into the model file: the functor
// writes one parameter (name and value) through the model-file writer.

#include "buildinfo/vn_export.hpp"

struct dxArray_tag;
class Vector;
class VNPrmDesc;
namespace vns::writer {
class blockDiagram;
}

class VN_EXPORT BdWriterFunctor {
public:
    virtual ~BdWriterFunctor();
    // A parameter whose value is text; the type code is the descriptor's (VnPrmType).
    virtual void writeTextValue(const VNPrmDesc* desc, vns::writer::blockDiagram* writer, const char* name,
                                const char* text, int prmType) = 0;
    // Not called by the descriptors.
    virtual void unnamed02();
    // A parameter whose value is an array.
    virtual void writeArrayValue(const VNPrmDesc* desc, vns::writer::blockDiagram* writer, const char* name,
                                 const dxArray_tag* value, int prmType) = 0;
    // A parameter whose value is a vector of object handles; here the vector's array form
    // (qbdtConvertToDravex) through writeArrayValue with the vector type code.
    virtual void writeVectorValue(const VNPrmDesc* desc, vns::writer::blockDiagram* writer, const char* name,
                                  const Vector* value);
};
