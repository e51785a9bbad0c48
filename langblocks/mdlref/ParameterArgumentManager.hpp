#pragma once
// Which parameter arguments a model block's referenced model has: only the model's own (one-level
// manager), or also the promoted arguments of the models below it, each named by its SID path (deep
// manager, with GraphicalInterfaceExternalFileReferences at 2 or more). And the merge of what a
// block stores with the arguments a manager declares now.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class VNBlock;

namespace mdlref {

class ModelGraphicalInterface;
class ParameterArgumentCollector;

// The three comma-separated texts of a block's arguments (names, values, using-default flags) and
// its map.
struct VN_EXPORT ModelRefArgInfo {
    std::u16string names;
    std::u16string values;
    std::u16string usingDefault;
    std::unique_ptr<ParamArgMap> map;
};

class VN_EXPORT ParameterArgumentManager {
public:
    // A new manager for the interface (shared with the caller): deep when the switch
    // GraphicalInterfaceExternalFileReferences is 2 or more, else one-level.
    static std::unique_ptr<ParameterArgumentManager>
    getParameterArgumentManager(const std::shared_ptr<const ModelGraphicalInterface>& intrf, const VNBlock* block);

    explicit ParameterArgumentManager(std::shared_ptr<const ModelGraphicalInterface> intrf) noexcept
        : mInterface(std::move(intrf))
    {
    }
    virtual ~ParameterArgumentManager();
    ParameterArgumentManager(const ParameterArgumentManager&) = delete;
    ParameterArgumentManager& operator=(const ParameterArgumentManager&) = delete;

    // All argument names, separated by commas.
    virtual std::u16string getParamArgNames() = 0;
    virtual std::size_t getNumParameterArguments() = 0;
    // The default value of argument `index` of getParamArgNames (empty pieces not counted).
    virtual std::u16string getDefaultValue(std::size_t index) = 0;
    // The paths of the grouped arguments.
    virtual std::vector<std::string> getGroupedArgumentPaths() = 0;

    const std::shared_ptr<const ModelGraphicalInterface>& getInterface() const noexcept { return mInterface; }

private:
    std::shared_ptr<const ModelGraphicalInterface> mInterface;
};

// Answers from the interface alone, its names in their plain form.
class VN_EXPORT OneLevelParameterArgumentManager final : public ParameterArgumentManager {
public:
    using ParameterArgumentManager::ParameterArgumentManager;
    ~OneLevelParameterArgumentManager() override;

    std::u16string getParamArgNames() override;
    std::size_t getNumParameterArguments() override;
    // The default of the interface's argument element whose argument name is name `index` of
    // getParamArgNames; empty when no element has that name (the elements need not follow the
    // names text, whose empty pieces are skipped).
    std::u16string getDefaultValue(std::size_t index) override;
    std::vector<std::string> getGroupedArgumentPaths() override { return {}; }
};

// Answers from the arguments its collector gathers once: the referenced model's and the promoted
// ones of the models below, sorted by their name-and-SID paths.
class VN_EXPORT DeepParameterArgumentManager final : public ParameterArgumentManager {
public:
    DeepParameterArgumentManager(const VNBlock* block, std::shared_ptr<const ModelGraphicalInterface> intrf);
    ~DeepParameterArgumentManager() override;

    // The name-and-SID paths joined with ",".
    std::u16string getParamArgNames() override;
    std::size_t getNumParameterArguments() override;
    // An index at or past the count throws std::out_of_range.
    std::u16string getDefaultValue(std::size_t index) override;
    // The name-and-SID paths of the grouped arguments reached through a model block.
    std::vector<std::string> getGroupedArgumentPaths() override;

    ParameterArgumentCollector& getCollector() noexcept { return *mCollector; }

private:
    std::unique_ptr<ParameterArgumentCollector> mCollector;
    // The joined names, made once from the collected list (which never changes once collected).
    std::u16string mNames;
    bool mNamesMade = false;
};

// The block's stored texts and map (stored.map must be present) merged with the arguments the
// manager declares now: kept values for names the block knows, defaults (flag "1") for new ones,
// "[]" (flag "0") where there is no value; names the model dropped vanish.
VN_EXPORT std::unique_ptr<ModelRefArgInfo> getParamArgNamesAndValues(const ModelRefArgInfo& stored,
                                                                     ParameterArgumentManager& manager);

} // namespace mdlref
