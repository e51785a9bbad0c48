#include "langblocks/mdlref_protected/ProtectedModelOPCHelper.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"

#include <vector>

namespace mdlref {

namespace {

// Input arrays of one call, destroyed (secrets wiped first) when the call is over.
class CallInputs {
public:
    CallInputs() = default;
    CallInputs(const CallInputs&) = delete;
    CallInputs& operator=(const CallInputs&) = delete;
    ~CallInputs()
    {
        for (dxArray* a : mArrays) {
            destroyWipedArray(a);
        }
    }
    CallInputs& text(const vnsvString& value)
    {
        mArrays.push_back(vnsvCreateDxArrayFromChars(value.ustring()));
        return *this;
    }
    CallInputs& secret(const SecretText& value)
    {
        mArrays.push_back(value.toCharArray());
        return *this;
    }
    int count() const { return static_cast<int>(mArrays.size()); }
    const dxArray* const* data() const { return mArrays.data(); }

private:
    std::vector<dxArray*> mArrays;
};

vnsvString callForText(const CallInputs& inputs, const char* name)
{
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, inputs.count(), inputs.data(), name);
    const matrix::unique_dxarray_ptr result(output);
    return vnsvString(matrix::get_ustring(result.get()));
}

// A password from the manager: an error of the call gives none.
SecretText askPasswordManager(const CallInputs& inputs, const char* name)
{
    dxArray* output = nullptr;
    vnsvDiagnosticImpl* failure = vnsvFEVAL_NoThrow(1, &output, inputs.count(), inputs.data(), name);
    if (failure != nullptr) {
        vnsvDiscardDiagnostic(failure);
        destroyWipedArray(output);
        return {};
    }
    SecretText password = SecretText::fromCharArray(output);
    destroyWipedArray(output);
    return password;
}

} // namespace

ProtectedModelOPCHelper::~ProtectedModelOPCHelper() = default;

vnsvString ProtectedModelOPCHelper::getSupportedTargets(const matrix::unique_dxarray_ptr& creator) const
{
    const dxArray* inputs[] = {creator.get()};
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, 1, inputs, "getSupportedTargetsStr");
    const matrix::unique_dxarray_ptr result(output);
    return vnsvString(matrix::get_ustring(result.get()));
}

matrix::unique_dxarray_ptr ProtectedModelOPCHelper::getXCGInterfaceChecksum(
    const matrix::unique_dxarray_ptr& information) const
{
    const dxArray* inputs[] = {information.get()};
    dxArray* output = nullptr;
    vnsvFEVAL(1, &output, 1, inputs, "getXCGInterfaceChecksum");
    return matrix::unique_dxarray_ptr(output);
}

SecretText ProtectedModelOPCHelper::getPasswordForModify(const vnsvString& modelName) const
{
    CallInputs inputs;
    inputs.text(modelName);
    return askPasswordManager(inputs, "Vantric.ModelReference.ProtectedModel.PasswordManager.getPasswordForModify");
}

vnsvString ProtectedModelOPCHelper::getCurrentTarget(const vnsvString& modelName) const
{
    CallInputs inputs;
    inputs.text(modelName);
    return callForText(inputs, "Vantric.ModelReference.ProtectedModel.getCurrentTarget");
}

vnsvString ProtectedModelOPCHelper::getSHA256Hash(const SecretText& text) const
{
    CallInputs inputs;
    inputs.secret(text);
    return callForText(inputs, "Vantric.ModelReference.ProtectedModel.hashUsingSHA2");
}

void ProtectedModelOPCHelper::decrypt(const vnsvString& fileName, const SecretText& password,
                                      const vnsvString& iv) const
{
    CallInputs inputs;
    inputs.text(fileName).secret(password).text(iv);
    vnsvFEVAL(0, nullptr, inputs.count(), inputs.data(), "Vantric.ModelReference.ProtectedModel.decryptUsingAES");
}

SecretText ProtectedModelOPCHelper::getPasswordForRelationship(const vnsvString& modelName,
                                                               const vnsvString& relationship) const
{
    CallInputs inputs;
    inputs.text(modelName).text(relationship);
    return askPasswordManager(inputs,
                              "Vantric.ModelReference.ProtectedModel.PasswordManager.getPasswordForRelationship");
}

} // namespace mdlref

VN_FILE_STATICS();
