#pragma once
// The parameter arguments a model block can set: the referenced model's own arguments and the
// promoted arguments of the models below it, each with the path of model blocks through which it
// is reached.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace mdlref {

class ModelGraphicalInterface;

class VN_EXPORT ParameterArgument {
public:
    ParameterArgument(vnsvString displayName, vnsvString argName, vnsvString modelName,
                      std::vector<std::u16string> fullPath, std::vector<std::u16string> sidPath, vnsvString defaultValue,
                      bool grouped);
    // A copy computes its name-and-SID path afresh; assignment copies it.
    ParameterArgument(const ParameterArgument& other);
    ParameterArgument& operator=(const ParameterArgument& other) = default;

    vnsvString getDisplayName() const { return mDisplayName; }
    vnsvString getArgName() const { return mArgName; }
    vnsvString getModelName() const { return mModelName; }
    vnsvString getDefaultValue() const { return mDefaultValue; }
    const std::vector<std::u16string>& getFullPath() const noexcept { return mFullPath; }
    const std::vector<std::u16string>& getSIDPath() const noexcept { return mSIDPath; }
    bool getIsGrouped() const noexcept { return mGrouped; }
    // The SIDs of the path and the argument name joined with "." (the name alone for an empty
    // path); made on first request and kept.
    const std::u16string& getNameAndSIDPath() const;

    // Orders by name-and-SID path, code unit by code unit (a proper prefix first).
    bool operator<(const ParameterArgument& other) const { return getNameAndSIDPath() < other.getNameAndSIDPath(); }

private:
    vnsvString mDisplayName;
    vnsvString mArgName;
    vnsvString mModelName;
    std::vector<std::u16string> mFullPath;
    std::vector<std::u16string> mSIDPath;
    vnsvString mDefaultValue;
    bool mGrouped = false;
    mutable std::u16string mNameAndSIDPath;
};

class VN_EXPORT ParameterArgumentCollector {
public:
    ParameterArgumentCollector(const VNBlock* block, std::shared_ptr<const ModelGraphicalInterface> intrf);
    ~ParameterArgumentCollector();
    ParameterArgumentCollector(const ParameterArgumentCollector&) = delete;
    ParameterArgumentCollector& operator=(const ParameterArgumentCollector&) = delete;

    // The first call collects and sorts (an unstable sort); later calls answer the same list. The
    // models below are opened through the interface factory, each at most once per collection.
    // When collecting throws (a model that cannot be opened, a model reached again below itself:
    // Vantric:modelReference:CycleNotAllowed), nothing stays collected or cached and the next call
    // starts afresh.
    const std::vector<ParameterArgument>& getParameterArguments();

    // How many interfaces were opened (each model at most once per collector).
    std::size_t getNumOpenedInterfaces() const noexcept { return mInterfaceCache.size(); }

private:
    void collectParameterArguments(const std::shared_ptr<const ModelGraphicalInterface>& intrf);
    void recordOneModelParameterArguments(const std::shared_ptr<const ModelGraphicalInterface>& intrf);
    std::shared_ptr<const ModelGraphicalInterface> getGraphicalInterface(const vnsvString& modelName);

    bool mCollected = false;
    const VNBlock* mBlock;
    std::shared_ptr<const ModelGraphicalInterface> mInterface;
    std::map<std::u16string, std::shared_ptr<const ModelGraphicalInterface>> mInterfaceCache;
    std::vector<ParameterArgument> mArguments;
    std::vector<std::u16string> mFullPathStack;
    std::vector<std::u16string> mSIDPathStack;
    std::vector<std::u16string> mModelNameStack;
};

} // namespace mdlref
