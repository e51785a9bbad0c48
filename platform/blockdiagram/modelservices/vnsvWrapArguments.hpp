#pragma once
// Typed arguments of an interpreter call made by name (vnsvFEVAL and its no-throw form).
//
// One form takes the input values and makes an array of each (booleans become logical scalars,
// integers and floating-point values of every width double scalars, byte and UTF-16 strings
// character arrays, arrays copies); the other takes the places of the results by reference, and
// the call writes its results into them (an output array place takes the array over):
//
//   bool found = false;
//   vnsv::WrapArguments out(vnsv::outputs, found);
//   vnsvFEVAL(out, vnsv::WrapArguments(name, 2.0), "some.function");
//
// A result the function leaves unset leaves its place unchanged.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class vnsvDiagnosticImpl;

namespace vnsv {

// Marks the output form of WrapArguments.
struct OutputPlaces {};
inline constexpr OutputPlaces outputs{};

class VN_EXPORT WrapArguments {
public:
    // No arguments.
    WrapArguments();
    // The input form.
    template <class... T>
        requires(sizeof...(T) > 0 && (!std::is_same_v<std::remove_cvref_t<T>, WrapArguments> && ...) &&
                 (!std::is_same_v<std::remove_cvref_t<T>, OutputPlaces> && ...))
    explicit WrapArguments(const T&... values)
    {
        (addInput(makeArray(values)), ...);
    }
    // The output form.
    template <class... T>
    explicit WrapArguments(OutputPlaces, T&... places)
    {
        (addOutput(makeWriter(places)), ...);
    }
    ~WrapArguments();
    WrapArguments(WrapArguments&&) noexcept;
    WrapArguments& operator=(WrapArguments&&) noexcept;
    WrapArguments(const WrapArguments&) = delete;
    WrapArguments& operator=(const WrapArguments&) = delete;

    // The input form's arrays (owned here), in order.
    int getNumInputs() const noexcept { return static_cast<int>(mInputs.size()); }
    const dxArray* const* getInputs() const noexcept { return mInputs.data(); }
    // The output form's number of places.
    int getNumOutputs() const noexcept { return static_cast<int>(mWriters.size()); }
    // Writes the results (one array slot per place, null: unset) into the places and destroys the
    // arrays that no place took over.
    void storeOutputs(dxArray** results) const;

private:
    // Writes one result into its place; a place that keeps the array sets the slot to null.
    using Writer = std::function<void(dxArray*& result)>;

    void addInput(dxArray* array);
    void addOutput(Writer writer);

    static dxArray* makeArray(bool value) { return dxCreateLogicalScalar(value); }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    static dxArray* makeArray(T value)
    {
        return dxCreateDoubleScalar(static_cast<double>(value));
    }
    static dxArray* makeArray(const char* value) { return dxCreateString(value == nullptr ? "" : value); }
    static dxArray* makeArray(const std::string& value) { return dxCreateString(value.c_str()); }
    static dxArray* makeArray(std::string_view value) { return dxCreateString(std::string(value).c_str()); }
    static dxArray* makeArray(const char16_t* value) { return dxCreateString_UTF16(value == nullptr ? u"" : value); }
    static dxArray* makeArray(const std::u16string& value) { return dxCreateString_UTF16(std::u16string_view(value)); }
    static dxArray* makeArray(std::u16string_view value) { return dxCreateString_UTF16(value); }
    static dxArray* makeArray(const dxArray* value) { return dxDuplicateArray(value); }
    static dxArray* makeArray(dxArray* value) { return dxDuplicateArray(value); }

    static Writer makeWriter(bool& place);
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    static Writer makeWriter(T& place)
    {
        return [&place](dxArray*& result) { place = static_cast<T>(dxGetScalar(result)); };
    }
    static Writer makeWriter(std::string& place);
    static Writer makeWriter(std::u16string& place);
    // The caller owns the array it gets.
    static Writer makeWriter(dxArray*& place);

    std::vector<dxArray*> mInputs;
    std::vector<Writer> mWriters;
};

} // namespace vnsv

// The calls of vnsvFEVAL.hpp with wrapped arguments. The outputs' places are written only after a
// call that succeeded; after a failure they keep what they held.
VN_EXPORT void vnsvFEVAL(const vnsv::WrapArguments& outputs, const vnsv::WrapArguments& inputs, const char* name);
VN_EXPORT vnsvDiagnosticImpl* vnsvFEVAL_NoThrow(const vnsv::WrapArguments& outputs, const vnsv::WrapArguments& inputs,
                                                const char* name);
