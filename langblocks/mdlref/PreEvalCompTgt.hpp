#pragma once
// What the engine knows of a model block's referenced model from its last build, before the block's
// parameters are evaluated for a compile: the model reference information, without the full compile
// target. The engine makes the concrete object and hands it to the block.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ModelRefInfoRoot.hpp"

#include <string>
#include <string_view>

class ModelRefBlock;
class VNCompBD;

class VN_EXPORT PreEvalCompTgt {
public:
    explicit PreEvalCompTgt(ModelRefBlock* block) noexcept : mBlock(block) {}
    virtual ~PreEvalCompTgt();
    PreEvalCompTgt(const PreEvalCompTgt&) = delete;
    PreEvalCompTgt& operator=(const PreEvalCompTgt&) = delete;

    // The engine's operations of the concrete target.
    virtual void preEvalOperation1() = 0;
    virtual void preEvalOperation2() = 0;
    virtual void preEvalOperation3() = 0;
    virtual void preEvalOperation4() = 0;

    // Takes a counted reference to the root and keeps its model alive with it (an element goes with
    // its model), then drops the ones held before.
    void setModelRefInfo(ModelRefInfoRepo::ModelRefInfoRoot* root) noexcept;
    // Parses the XML text into model reference information and keeps its root. A malformed
    // document, and one with a document type declaration or an entity, is the model framework's
    // exception; the held information is then unchanged.
    void setModelRefInfoFromXML(std::u16string_view text);
    // The data-dictionary name of the held information (which must exist).
    std::string getDataDictionary() const;
    ModelRefInfoRepo::ModelRefInfoRoot* getModelRefInfo() const noexcept { return mInfo.get(); }
    ModelRefBlock* getBlock() const noexcept { return mBlock; }

    // The engine's concrete target for the model block and the compiled diagram, owned by the caller.
    static PreEvalCompTgt* createPreEvalCompTgt(ModelRefBlock* block, VNCompBD* compiled);

private:
    ModelRefBlock* mBlock;
    ModelRefInfoRepo::ModelRefInfoRootRef mInfo;
};
