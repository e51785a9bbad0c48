#pragma once
// The value operations of the model block's parameters that do more than store their value: the
// model names of the variants, the argument names kept in step with the instance parameters, the
// variant override, the active variant, the text path of the argument values, and the referenced
// model's expanded bus ports and events as arrays.

#include "buildinfo/vn_export.hpp"

#include <string>

class ModelRefBlock;
class VNBlock;
class vnsvDiagnosticImpl;
struct dxArray_tag;

namespace mdlref::prmops {

// ModelNames: cell i names variant i of a block with variants (fewer cells than variants is
// refused); otherwise the first cell is the model name.
VN_EXPORT vnsvDiagnosticImpl* setModelNames(VNBlock* block, const dxArray_tag* cells, int index);
// ParameterArgumentNames: the block's instance parameters follow the names (new names created, gone
// ones removed) when the block's element tracks them; then the text is stored.
VN_EXPORT vnsvDiagnosticImpl* setParameterArgumentNames(VNBlock* block, const std::u16string& text, int index);
// OverrideUsingVariant: the trimmed text, checked, stored; naming a variant copies its model name,
// argument values and simulation mode into the block and refreshes it. A failed refresh puts the
// four values back as they were and answers the refresh's diagnostic.
VN_EXPORT vnsvDiagnosticImpl* setOverrideUsingVariant(VNBlock* block, const std::u16string& text, int index);
// ActiveVariant: the block's active variant name, derived from its variants when not known.
VN_EXPORT std::u16string getActiveVariant(VNBlock* block, int index);
// ParameterArgumentValuesAsString: the text through the array setter of ParameterArgumentValues.
VN_EXPORT vnsvDiagnosticImpl* setParameterArgumentValuesAsString(VNBlock* block, const std::u16string& text, int index);

// The text of ParameterArgumentValues: split, checked value by value and against the change
// check, stored; the map follows while the diagram compiles.
VN_EXPORT vnsvDiagnosticImpl* setParameterArgumentValuesText(ModelRefBlock* block, const std::u16string& text);
// Null when the text may replace the stored one now; the grouped-argument refusal while the
// simulation runs otherwise. The stored text itself always passes.
VN_EXPORT vnsvDiagnosticImpl* checkParameterArgumentValuesChange(ModelRefBlock* block, const std::u16string& text);

// --- interface arrays
// VirtualBusInportInformation (inputs true) and VirtualBusOutportInformation: one cell per data input
// (output) port, an empty double array for a port that is a whole root port of the referenced
// model, else a struct naming the bus, the root port (1-based), the flat element and its path.
VN_EXPORT const dxArray_tag* getVirtualBusPortInformation(VNBlock* block, bool inputs);
// ResetEventNames (EventName, IncludeImplicitInitialize) and PeriodicEventNames (Period, Offset,
// Index): one struct element per event of the block's cached interface (1-by-0 without one).
VN_EXPORT const dxArray_tag* getResetEventNames(VNBlock* block, int index);
VN_EXPORT const dxArray_tag* getPeriodicEventNames(VNBlock* block, int index);

} // namespace mdlref::prmops
