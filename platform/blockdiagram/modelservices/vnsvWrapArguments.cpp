#include "platform/blockdiagram/modelservices/vnsvWrapArguments.hpp"

#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"

#include <utility>

namespace vnsv {

WrapArguments::WrapArguments() = default;

WrapArguments::~WrapArguments()
{
    for (dxArray* array : mInputs) {
        dxDestroyArray(array);
    }
}

WrapArguments::WrapArguments(WrapArguments&& other) noexcept
    : mInputs(std::exchange(other.mInputs, {})), mWriters(std::exchange(other.mWriters, {}))
{
}

WrapArguments& WrapArguments::operator=(WrapArguments&& other) noexcept
{
    if (this != &other) {
        for (dxArray* array : mInputs) {
            dxDestroyArray(array);
        }
        mInputs = std::exchange(other.mInputs, {});
        mWriters = std::exchange(other.mWriters, {});
    }
    return *this;
}

void WrapArguments::addInput(dxArray* array)
{
    mInputs.push_back(array);
}

void WrapArguments::addOutput(Writer writer)
{
    mWriters.push_back(std::move(writer));
}

void WrapArguments::storeOutputs(dxArray** results) const
{
    for (std::size_t i = 0; i < mWriters.size(); ++i) {
        if (results[i] != nullptr) {
            mWriters[i](results[i]);
        }
        dxDestroyArray(results[i]);
        results[i] = nullptr;
    }
}

WrapArguments::Writer WrapArguments::makeWriter(bool& place)
{
    return [&place](dxArray*& result) { place = dxGetScalar(result) != 0.0; };
}

WrapArguments::Writer WrapArguments::makeWriter(std::string& place)
{
    return [&place](dxArray*& result) { place = dxArrayToStdString(result); };
}

WrapArguments::Writer WrapArguments::makeWriter(std::u16string& place)
{
    return [&place](dxArray*& result) { place = dxArrayToUString(result); };
}

WrapArguments::Writer WrapArguments::makeWriter(dxArray*& place)
{
    return [&place](dxArray*& result) {
        dxDestroyArray(place);
        place = std::exchange(result, nullptr);
    };
}

} // namespace vnsv

namespace {

// Destroys the arrays a failed call left in its slots.
void destroyResults(std::vector<dxArray*>& results)
{
    for (dxArray*& array : results) {
        dxDestroyArray(array);
        array = nullptr;
    }
}

} // namespace

void vnsvFEVAL(const vnsv::WrapArguments& outputs, const vnsv::WrapArguments& inputs, const char* name)
{
    std::vector<dxArray*> results(static_cast<std::size_t>(outputs.getNumOutputs()), nullptr);
    try {
        vnsvFEVAL(outputs.getNumOutputs(), results.data(), inputs.getNumInputs(), inputs.getInputs(), name);
    } catch (...) {
        destroyResults(results);
        throw;
    }
    outputs.storeOutputs(results.data());
}

vnsvDiagnosticImpl* vnsvFEVAL_NoThrow(const vnsv::WrapArguments& outputs, const vnsv::WrapArguments& inputs,
                                      const char* name)
{
    std::vector<dxArray*> results(static_cast<std::size_t>(outputs.getNumOutputs()), nullptr);
    vnsvDiagnosticImpl* diagnostic =
        vnsvFEVAL_NoThrow(outputs.getNumOutputs(), results.data(), inputs.getNumInputs(), inputs.getInputs(), name);
    if (diagnostic != nullptr) {
        destroyResults(results);
        return diagnostic;
    }
    outputs.storeOutputs(results.data());
    return nullptr;
}
