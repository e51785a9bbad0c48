#pragma once
// Building blocks of the dialog widgets that descriptors describe as structure array values: a
// 1-by-1 structure of named fields, a 1-by-N cell row, and the method-call fields every widget
// shares ("MethodArgs": "%value", the descriptor's ID, "%dialog"; "ArgDataTypes": "dxArray",
// "int32", "handle"). When any part cannot be made (out of memory) the whole answer is null and
// the parts made are released.

#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace prmdesc::widget {

struct Field {
    const char* name;
    dxArray_tag* value; // taken over
};

inline dxArray_tag* makeStruct(std::initializer_list<Field> fields)
{
    std::vector<const char*> names;
    bool complete = true;
    for (const Field& f : fields) {
        names.push_back(f.name);
        complete = complete && f.value != nullptr;
    }
    dxArray_tag* s = complete ? dxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data()) : nullptr;
    int k = 0;
    for (const Field& f : fields) {
        if (s == nullptr || !dxSetFieldByNumber(s, 0, k++, f.value)) {
            dxDestroyArray(f.value);
        }
    }
    return s;
}

// A 1-by-N cell of the elements (taken over); a null element stays an empty cell slot only when
// allowNull is set, otherwise it makes the answer null.
inline dxArray_tag* makeCellRow(const std::vector<dxArray_tag*>& elements, bool allowNull = false)
{
    bool complete = true;
    for (dxArray_tag* e : elements) {
        complete = complete && (allowNull || e != nullptr);
    }
    dxArray_tag* cell = complete ? dxCreateCellMatrix(1, elements.size()) : nullptr;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (cell == nullptr || (elements[i] != nullptr && !dxSetCell(cell, i, elements[i]))) {
            dxDestroyArray(elements[i]);
        }
    }
    return cell;
}

inline dxArray_tag* methodArgs(int descriptorId)
{
    return makeCellRow({dxCreateString("%value"), dxCreateDoubleScalar(descriptorId), dxCreateString("%dialog")});
}

inline dxArray_tag* argDataTypes()
{
    return makeCellRow({dxCreateString("dxArray"), dxCreateString("int32"), dxCreateString("handle")});
}

} // namespace prmdesc::widget
