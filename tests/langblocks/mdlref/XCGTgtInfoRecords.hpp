/*
 * Builds the nested arrays of a referenced model's record by hand, so that a test can start from a
 * complete record and change single fields. Small helpers wrap C++ lists as row vectors, logical
 * arrays and cells, and set() hangs these into one-element structs. model() puts them together
 * into a struct with all required fields. What the helpers return is a bare pointer, meant to be
 * handed on to the next enclosing array or to the code under test.
 */
#pragma once
// Builders of the code generator's record of referenced models (the structs the code-target
// information imports), for the tests of the import and of what the compile target registers
// from it.

#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <cstddef>
#include <initializer_list>

namespace mrtest::xcg {

// Adds the field if the struct lacks it, shown by a negative field number, and then writes to
// element 0. The same call thus serves to build a struct and to replace a field that model() has
// already filled.
inline void set(dxArray* s, const char* field, dxArray* value)
{
    if (dxGetFieldNumber(s, field) < 0) {
        dxAddField(s, field);
    }
    dxSetField(s, 0, field, value);
}

// One element without fields: set() needs element 0 to exist but adds the fields itself.
inline dxArray* newStruct() { return dxCreateStructMatrix(1, 1, 0, nullptr); }

// Gives a 1-by-n array, n being the length of the list, so an empty list gives 1 by 0.
inline dxArray* row(std::initializer_list<double> values)
{
    dxArray* a = dxCreateDoubleMatrix(1, values.size());
    double* p = dxGetPr(a);
    for (double v : values) {
        *p++ = v;
    }
    return a;
}

inline dxArray* logicals(std::initializer_list<bool> values)
{
    dxArray* a = dxCreateLogicalMatrix(1, values.size());
    bool* p = dxGetLogicals(a);
    for (bool v : values) {
        *p++ = v;
    }
    return a;
}

// Puts in the pointers it is given without copying them here, so build a fresh array for each
// place.
inline dxArray* cell(std::initializer_list<dxArray*> items)
{
    dxArray* c = dxCreateCellMatrix(1, items.size());
    std::size_t i = 0;
    for (dxArray* item : items) {
        dxSetCell(c, i++, item);
    }
    return c;
}

// Makes a character array from each text, including an empty one, so the cell has no unset
// entries.
inline dxArray* strings(std::initializer_list<const char*> items)
{
    dxArray* c = dxCreateCellMatrix(1, items.size());
    std::size_t i = 0;
    for (const char* item : items) {
        dxSetCell(c, i++, dxCreateString(item));
    }
    return c;
}

// The smallest struct that carries an identifier; further fields can be added with set().
inline dxArray* withIdentifier(const char* id)
{
    dxArray* s = newStruct();
    set(s, "Identifier", dxCreateString(id));
    return s;
}

// The numbers are all stored as double scalars, the task and the rate grouping included. model()
// contains none of these structs and gives their number as 0.
inline dxArray* blockFcn(const char* type, double task, double stack, double rateGrouping)
{
    dxArray* s = newStruct();
    set(s, "BlockFcnType", dxCreateString(type));
    set(s, "TaskID", dxCreateDoubleScalar(task));
    set(s, "StackSize", dxCreateDoubleScalar(stack));
    set(s, "RateGrouping", dxCreateDoubleScalar(rateGrouping));
    return s;
}

// A model's struct with every required field: two inputs, one output, no block functions.
inline dxArray* model(const char* name, double targetLang = 0.0)
{
    dxArray* s = newStruct();
    set(s, "mdlName", dxCreateString(name));
    // The first entry has every text filled in. The second, noPath, has empty ones but keeps a
    // port of its own, 9 against 3, so a test can tell which of the two was imported.
    dxArray* info = newStruct();
    set(info, "Id", dxCreateString("rtDW_t"));
    set(info, "Class", dxCreateString("DWorkType"));
    set(info, "Path", dxCreateString("top/blk"));
    set(info, "Port", dxCreateDoubleScalar(3.0));
    set(info, "Alias", dxCreateDoubleScalar(1.0));
    dxArray* noPath = newStruct();
    set(noPath, "Id", dxCreateString(""));
    set(noPath, "Class", dxCreateString(""));
    set(noPath, "Path", dxCreateString(""));
    set(noPath, "Port", dxCreateDoubleScalar(9.0));
    set(noPath, "Alias", dxCreateDoubleScalar(1.0));
    set(s, "mdlInfos", cell({info, noPath}));
    set(s, "mdlRefsAll", strings({"sub1", "sub2"}));

    // Every array here has two elements, one for each input, and must keep that length if an input
    // is added. The values differ between the inputs, such as alignment 16 and -1, so a mix-up of
    // positions shows.
    dxArray* in = newStruct();
    set(in, "InputGlobal", row({1.0, 0.0}));
    set(in, "InputNotReusable", row({0.0, 1.0}));
    set(in, "InputOverWritable", row({1.0, 0.0}));
    set(in, "InputAlignment", row({16.0, -1.0}));
    set(in, "DirectFeedThrough", logicals({false, true}));
    set(in, "TypeQualifier", strings({"const", ""}));
    set(in, "StorageClass", strings({"Auto", "ExportedGlobal"}));
    set(s, "inputInfo", in);

    // One output, so the arrays have one element, except OutputSampleTimes, which holds two
    // numbers for it.
    dxArray* out = newStruct();
    set(out, "OutputGlobal", row({1.0}));
    set(out, "OutputNotReusable", row({1.0}));
    set(out, "OutputAlignment", row({-2.0}));
    set(out, "OutputSampleTimes", row({0.5, 0.1}));
    set(out, "TypeQualifier", strings({"volatile"}));
    set(out, "StorageClass", strings({"ImportedExtern"}));
    set(s, "outputInfo", out);

    set(s, "updateFcnExists", dxCreateLogicalScalar(true));
    set(s, "initializeFcnExists", dxCreateLogicalScalar(false));
    set(s, "systemInitializeFcnExists", dxCreateLogicalScalar(true));
    set(s, "systemResetFcnExists", dxCreateLogicalScalar(false));
    set(s, "enableFcnExists", dxCreateLogicalScalar(true));
    set(s, "disableFcnExists", dxCreateLogicalScalar(false));
    set(s, "targetLang", dxCreateDoubleScalar(targetLang));
    set(s, "inheritedFcnCallSys", cell({}));
    set(s, "ConstantValueOutputChecksum", cell({}));
    set(s, "needAbsoluteTime", dxCreateLogicalScalar(false));
    set(s, "numBlockFcns", dxCreateDoubleScalar(0.0));
    // The six function flags set above alternate between true and false, so an import that swapped
    // two neighbours would be noticed.
    return s;
}

} // namespace mrtest::xcg
