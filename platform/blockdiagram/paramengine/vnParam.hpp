#pragma once
// The parameter engine as blocks see it: a workspace parameter (the variable a block parameter's
// expression names), the evaluated form of a dialog parameter, and the object through which an
// execution block reads or writes a parameter while the model runs.
//
// The engine evaluates dialog parameters and attaches the run-time access objects; here they are
// records that the engine (or a test) fills in.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>
#include <vector>

namespace CG {
class Var;
}
class VNExecBlock;
struct dxArray_tag;

// The engine's value object of a workspace parameter: hands out its current value.
class VN_EXPORT vnParamValueObject {
public:
    virtual ~vnParamValueObject();
    // The current value as a new numeric array that the caller owns; the engine may throw.
    virtual dxArray_tag* getDxArray() const = 0;
};

// A workspace parameter and its variables in generated code: the data-connector variable when the
// parameter is connected to a data connector (null: none) and its code-generation variable. The
// variables are not owned: they live as long as the code being generated.
struct VN_EXPORT vnParam_tag {
    std::u16string name;
    CG::Var* dataConnectorVar = nullptr;
    CG::Var* cgVar = nullptr;
    // The dimensions and complexity of the parameter's value.
    std::vector<int> valueDims;
    bool valueComplex = false;
};

// The engine's value object of a parameter record (null: the engine gave it none). The stand-in
// keeps them by record: whoever gives a record one takes it away (null) before the record goes.
VN_EXPORT std::shared_ptr<vnParamValueObject> vnParamGetValueObject(const vnParam_tag* param);
VN_EXPORT void vnParamSetValueObject(const vnParam_tag* param, std::shared_ptr<vnParamValueObject> object);

// The evaluated form of a dialog parameter: the expression's terminal workspace parameter (null
// when the expression does not end in one). The parameter is not owned.
struct VN_EXPORT vnEvaledDlgPrm {
    std::u16string expression;
    vnParam_tag* terminalWSParam = nullptr;
};

// Reads or writes one parameter for an execution block during simulation.
class VN_EXPORT vnRunTimeParamAccess {
public:
    virtual ~vnRunTimeParamAccess();
    // Moves the parameter's value to the execution block's output.
    virtual void read(VNExecBlock* exec) = 0;
    // Moves the execution block's input to the parameter.
    virtual void write(VNExecBlock* exec) = 0;
};
