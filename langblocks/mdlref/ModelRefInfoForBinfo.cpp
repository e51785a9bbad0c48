/*
 * Builds a small model-reference repository for a compiled diagram and stores it as XML in the
 * build information. The repository is created afresh on each call and receives the root's data
 * dictionary name. Serializing writes it to a UTF-16 string and passes that, with the model name
 * and target type, to an engine function. Both operations need a compiled diagram with a root, and
 * each is timed by a compile statistic.
 */
#include "langblocks/mdlref/ModelRefInfoForBinfo.hpp"

#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/compileengine/CollectCompileStats.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvFEVAL.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/io/XmlSerializer.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <array>
#include <memory>
#include <string>

namespace mdlref {

namespace {

// Starts a compile statistic and stops it on every way out.
class StatScope {
public:
    // Must be held in a named variable: a temporary would be destroyed at once and stop the
    // statistic before the work begins. Both pointers are only borrowed and must outlive the
    // scope.
    StatScope(const VNRootBD* root, const char* statistic) : mRoot(root), mStatistic(statistic)
    {
        CollectCompileStats("Vantric Compile", mRoot, mStatistic, 1, nullptr);
    }
    ~StatScope() { CollectCompileStats("Vantric Compile", mRoot, mStatistic, 0, nullptr); }
    // A copy would report the stop a second time.
    StatScope(const StatScope&) = delete;
    StatScope& operator=(const StatScope&) = delete;

private:
    const VNRootBD* mRoot;
    const char* mStatistic;
};

const VNRootBD* rootOf(const VNCompBD* compiled)
{
    // Run before the statistic starts, so this failure leaves none open.
    if (compiled == nullptr || compiled->getRootBD() == nullptr) {
        throw fl::except::Exception<Vantric::General::InternalError>("model reference information without a compiled diagram");
    }
    return compiled->getRootBD();
}

using Owned = std::unique_ptr<dxArray, TDxArrayDeleter>;

} // namespace

ModelRefInfoRepo::ModelRefInfoRootRef getModelRefInfo(const VNCompBD* compiled)
{
    const VNRootBD* root = rootOf(compiled);
    const StatScope statistic(root, "Create model reference info MDF repository");
    // The model and its root element both get the nil identifier, a fixed value, so no random
    // identifiers enter the serialized text.
    mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    ModelRefInfoRepo::ModelRefInfoRootRef result(model, ModelRefInfoRepo::ModelRefInfoRoot::create(model, boost::uuids::nil_uuid()));
    result->setDataDictionary(fl::i18n::to_ustring(root->getDataDictionary()));
    return result;
}

void serializeModelRefInfoToBinfo(const VNCompBD* compiled)
{
    const VNRootBD* root = rootOf(compiled);
    const StatScope statistic(root, "Serialize model reference info MDF repository to binfo");
    const std::u16string targetType = fl::i18n::to_ustring(VNRootBDAPI::GetMdlRefTgtTypeStr(root));
    // This call runs its own statistic, which starts and stops inside the one opened above.
    const ModelRefInfoRepo::ModelRefInfoRootRef info = getModelRefInfo(compiled);
    std::u16string xml;
    // The output writes into xml, so the string must outlive it and be filled before the argument
    // list below reads it.
    mdf::core::io::SerializationOutput output = mdf::core::io::SerializationOutput::forUTF16String(xml);
    mdf::core::io::XmlSerializer().serialize(info.getModel(), output);

    // The order is the argument order of the called function, with the command name first. These
    // owners free the arrays on return and on a throw alike.
    const std::array<Owned, 5> inputs{Owned(dxCreateString_UTF16(std::u16string_view(u"setModelRefInfo"))),
                                      Owned(dxCreateString_UTF16(std::u16string_view(u"binfo"))),
                                      Owned(dxCreateString_UTF16(std::u16string_view(root->getDisplayName()))),
                                      Owned(dxCreateString_UTF16(std::u16string_view(targetType))),
                                      Owned(dxCreateString_UTF16(std::u16string_view(xml)))};
    // The call takes plain pointers, so this array only borrows from inputs, which must stay alive
    // until the call has returned.
    std::array<const dxArray*, 5> prhs{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        prhs[i] = inputs[i].get();
    }
    vnsvDiagnosticImpl* diagnostic =
        vnsvFEVAL_NoThrow(0, nullptr, static_cast<int>(prhs.size()), prhs.data(), "coder.internal.infoDVFFileMgr");
    // The call reports failure as a returned diagnostic, which is turned into an exception here
    // because this function returns nothing.
    if (diagnostic != nullptr) {
        vnsvThrowIExceptionFromDiagnostic(diagnostic);
    }
}

} // namespace mdlref

VN_FILE_STATICS();
