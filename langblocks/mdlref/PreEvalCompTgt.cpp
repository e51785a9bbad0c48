/*
 * Holds the model reference information of a block's referenced model, taken either as a ready
 * root element or as XML text that is parsed under a compile statistic. Both ways end in
 * setModelRefInfo, which alone replaces the held reference. The concrete object comes from the
 * engine context's factory.
 */
#include "langblocks/mdlref/PreEvalCompTgt.hpp"

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "platform/blockdiagram/compileengine/CollectCompileStats.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/io/XmlParser.hpp"

namespace {

const char* const STAT_CATEGORY = "Vantric Compile";
const char* const STAT_PARSE = "Parse XML model reference info MDF repository";

// Stops the statistic on every way out of the parse.
class StatScope {
public:
    explicit StatScope(const VNRootBD* root) : mRoot(root)
    {
        CollectCompileStats(STAT_CATEGORY, mRoot, STAT_PARSE, 1, nullptr);
    }
    ~StatScope() { CollectCompileStats(STAT_CATEGORY, mRoot, STAT_PARSE, 0, nullptr); }
    StatScope(const StatScope&) = delete;
    StatScope& operator=(const StatScope&) = delete;

private:
    const VNRootBD* mRoot;
};

} // namespace

PreEvalCompTgt::~PreEvalCompTgt() = default;

void PreEvalCompTgt::setModelRefInfo(ModelRefInfoRepo::ModelRefInfoRoot* root) noexcept
{
    if (root == nullptr) {
        // Null clears: the assignment drops the root and the model held until now.
        mInfo = ModelRefInfoRepo::ModelRefInfoRootRef();
        return;
    }
    // Counted before the assignment drops the old reference, so that passing the root already held
    // does not release it in between.
    root->addRef();
    mInfo = ModelRefInfoRepo::ModelRefInfoRootRef(root->getModel(), root);
}

void PreEvalCompTgt::setModelRefInfoFromXML(std::u16string_view text)
{
    const vnGraph* graph = mBlock == nullptr ? nullptr : mBlock->getGraph();
    const StatScope statistic(graph == nullptr ? nullptr : graph->getBlockDiagram());
    (void)ModelRefInfoRepo::ModelRefInfoRoot::metaClass();
    const mdf::core::io::XmlParser parser;
    const mdf::core::Model model = parser.parseString(text);
    ModelRefInfoRepo::ModelRefInfoRoot* root = nullptr;
    // The first root element wins. A document without one leaves root null, and the call below
    // then clears the held information, whereas a parse error throws before reaching it.
    for (mdf::core::ElementImpl* element : model->getElements()) {
        if (element->isA(ModelRefInfoRepo::ModelRefInfoRoot::metaClass())) {
            root = static_cast<ModelRefInfoRepo::ModelRefInfoRoot*>(element);
            break;
        }
    }
    // Must run while the local model is alive, since the elements go with it.
    setModelRefInfo(root);
}

std::string PreEvalCompTgt::getDataDictionary() const
{
    return fl::i18n::to_string(mInfo->getDataDictionary());
}

PreEvalCompTgt* PreEvalCompTgt::createPreEvalCompTgt(ModelRefBlock* block, VNCompBD* compiled)
{
    return VnGrClasses::GetVNContext().createModelRefPreEvalCompTgt(block, compiled);
}
