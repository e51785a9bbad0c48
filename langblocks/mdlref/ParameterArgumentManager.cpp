/*
 * Answers which arguments a referenced model declares and what their defaults are, and merges that
 * with the values a block has stored. A feature setting picks the manager: one reads only the
 * model's own interface, the other asks a collector that also covers the models below. In both, an
 * index means a position in the comma-separated names text, and the merge at the end relies on
 * that to pair names with defaults.
 */
#include "langblocks/mdlref/ParameterArgumentManager.hpp"
#include "langblocks/mdlref/ParamArgText.hpp"

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <stdexcept>

namespace mdlref {

std::unique_ptr<ParameterArgumentManager>
ParameterArgumentManager::getParameterArgumentManager(const std::shared_ptr<const ModelGraphicalInterface>& intrf,
                                                      const VNBlock* block)
{
    // A value of 2 or more selects the deep manager; anything lower stays with the interface alone
    // and does not need the block.
    if (VNFEAT_GraphicalInterfaceExternalFileReferences->value() >= 2) {
        return std::make_unique<DeepParameterArgumentManager>(block, intrf);
    }
    return std::make_unique<OneLevelParameterArgumentManager>(intrf);
}

ParameterArgumentManager::~ParameterArgumentManager() = default;

OneLevelParameterArgumentManager::~OneLevelParameterArgumentManager() = default;

std::u16string OneLevelParameterArgumentManager::getParamArgNames()
{
    return getInterface()->getParamArgNames(false);
}

std::size_t OneLevelParameterArgumentManager::getNumParameterArguments()
{
    return getInterface()->getNumParameterArguments();
}

std::u16string OneLevelParameterArgumentManager::getDefaultValue(std::size_t index)
{
    // The index counts positions in the names text, so the name is found first and the interface's
    // elements are then searched for it, without assuming both use the same order. An index past
    // the end or a name without an element gives empty text.
    const std::vector<std::u16string> names = cutAtCommas(getParamArgNames());
    if (index >= names.size()) {
        return {};
    }
    const ModelGraphicalInterface& intrf = *getInterface();
    for (std::size_t i = 0; i < intrf.getNumParameterArguments(); ++i) {
        if (intrf.getParameterArgument(i).argName.ustring() == names[index]) {
            return intrf.getParameterArgument(i).defaultValue.ustring();
        }
    }
    return {};
}

DeepParameterArgumentManager::DeepParameterArgumentManager(const VNBlock* block,
                                                           std::shared_ptr<const ModelGraphicalInterface> intrf)
    : ParameterArgumentManager(intrf), mCollector(std::make_unique<ParameterArgumentCollector>(block, intrf))
{
}

DeepParameterArgumentManager::~DeepParameterArgumentManager() = default;

std::u16string DeepParameterArgumentManager::getParamArgNames()
{
    // A flag rather than empty text marks the names as made, since a model without arguments has
    // an empty names text. It is set last, so if collecting throws, the next call tries again.
    if (!mNamesMade) {
        std::u16string names;
        // Joined in the collector's sorted order, which makes position k here the same argument as
        // index k in getDefaultValue.
        for (const ParameterArgument& argument : mCollector->getParameterArguments()) {
            if (!names.empty()) {
                names += u',';
            }
            names += argument.getNameAndSIDPath();
        }
        mNames = std::move(names);
        mNamesMade = true;
    }
    return mNames;
}

std::size_t DeepParameterArgumentManager::getNumParameterArguments()
{
    return mCollector->getParameterArguments().size();
}

std::u16string DeepParameterArgumentManager::getDefaultValue(std::size_t index)
{
    const std::vector<ParameterArgument>& arguments = mCollector->getParameterArguments();
    // Unlike the one-level manager, which answers empty text, this one throws for an index past
    // the end.
    if (index >= arguments.size()) {
        throw std::out_of_range("parameter argument index out of range");
    }
    return arguments[index].getDefaultValue().ustring();
}

std::vector<std::string> DeepParameterArgumentManager::getGroupedArgumentPaths()
{
    std::vector<std::string> paths;
    for (const ParameterArgument& argument : mCollector->getParameterArguments()) {
        // The top model's own arguments can carry the grouped flag too, but their SID path is
        // empty, so they are left out.
        if (argument.getIsGrouped() && !argument.getSIDPath().empty()) {
            paths.push_back(fl::i18n::to_string(argument.getNameAndSIDPath()));
        }
    }
    return paths;
}

// The result holds exactly the arguments the manager declares, in its order; a stored value for
// any other name is dropped. The stored information is not modified, as the merge works on a copy
// of its map.
std::unique_ptr<ModelRefArgInfo> getParamArgNamesAndValues(const ModelRefArgInfo& stored, ParameterArgumentManager& manager)
{
    // What the block already knows: its map, overridden by its three texts.
    ParamArgMap known = stored.map != nullptr ? *stored.map : ParamArgMap();
    const std::vector<std::u16string> names = cutAtCommas(stored.names);
    std::vector<std::u16string> values;
    if (!stored.values.empty()) {
        std::vector<std::u16string> comments;
        // Values are split by an expression parser because one value can itself contain commas. A
        // parse diagnostic is discarded, and names left without a value get empty text below.
        vnsvDiscardDiagnostic(vnuParseTopLevelExpressions(stored.values, values, comments));
    }
    const std::vector<std::u16string> flags = cutAtCommas(stored.usingDefault);
    // Names, values and flags are paired by position. With names a,b and the single value 5, b
    // gets empty text and, if no flag is given either, 0. This replaces an entry for b from the
    // map.
    for (std::size_t j = 0; j < names.size(); ++j) {
        known.updateValue(names[j], j < values.size() ? values[j] : std::u16string(),
                          j < flags.size() ? flags[j] : std::u16string(u"0"));
    }

    auto result = std::make_unique<ModelRefArgInfo>();
    result->names = manager.getParamArgNames();
    result->map = std::make_unique<ParamArgMap>();
    // Names can be declared although the count is 0, when the interface has a names text but no
    // argument details; no default is requested then.
    const std::size_t count = manager.getNumParameterArguments();
    const std::vector<std::u16string> declared = cutAtCommas(manager.getParamArgNames());
    for (std::size_t k = 0; k < declared.size(); ++k) {
        std::u16string value;
        std::u16string flag;
        if (known.hasValue(declared[k])) {
            const ParamArgData entry = known.getValue(declared[k]);
            // Empty text is written as [] so that the joined values keep one expression for each
            // name.
            value = entry.getValue().empty() ? std::u16string(u"[]") : entry.getValue();
            flag = entry.getUsingDefault();
        } else {
            std::u16string d = count != 0 ? manager.getDefaultValue(k) : std::u16string();
            // Has to be worked out before d is moved from on the next statement.
            const bool fromDefault = !d.empty();
            value = fromDefault ? std::move(d) : std::u16string(u"[]");
            flag = std::u16string(fromDefault ? u"1" : u"0");
        }
        result->map->updateValue(declared[k], value, flag);
        // Separators follow the position, not whether the text is still empty, so values and flags
        // stay aligned with the names. For a stored as 5 by the user, b with default 2 and c with
        // neither, the texts become 5,2,[] and 0,1,0.
        if (k > 0) {
            result->values += u',';
            result->usingDefault += u',';
        }
        result->values += value;
        result->usingDefault += flag;
    }
    return result;
}

} // namespace mdlref

VN_FILE_STATICS();
