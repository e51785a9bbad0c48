// The model block's parameter arguments: taking new names and values, bringing them into line with
// the referenced model's interface, the indirect test points, and the control-port and version
// settings the interface refresh copies in.

#include "langblocks/ctrlport/ControlPortCounts.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ParamArgText.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/ParameterArgumentManager.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/links/UISEventDispatcher.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/VantricVersion.hpp"
#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

#include <algorithm>

namespace prm = mdlref::prm;
using mdlref::cutAtCommas;

namespace {

// The engine state in which the diagram compiles its model blocks' arguments.
constexpr int kEngineStateCompiling = 3;

} // namespace

// Stores new argument text by one of three routes. Without names, or with the feature value at 0,
// only the values change. While the diagram compiles, the values are merged into the argument map
// and the stored names stay as they are. In other cases both texts are stored as given.
void ModelRefBlock::updateParamArguments(const std::u16string& names, const std::u16string& values)
{
    if (names.empty() || VNFEAT_ParameterTestPoint->value() == 0) {
        setGrParamValue(prm::ParameterArgumentValues, values);
        return;
    }
    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    if (diagram != nullptr && diagram->getSimulationStatus() == kEngineStateCompiling) {
        std::vector<std::u16string> expressions;
        // Empty text is not parsed: expressions stays empty and each given name then receives an
        // empty value.
        if (!values.empty()) {
            std::vector<std::u16string> comments;
            vnsvDiagnosticImpl* failed = vnuParseTopLevelExpressions(values, expressions, comments);
            // Text that cannot be split into expressions is stored unchanged. The parse error is
            // dropped here, and the names and the map keep their contents.
            if (failed != nullptr) {
                vnsvDiscardDiagnostic(failed);
                setGrParamValue(prm::ParameterArgumentValues, values);
                return;
            }
        }
        mdlref::ParamArgMap& map = getParamArgValueInfo();
        const std::vector<std::u16string> given = cutAtCommas(names);
        for (std::size_t k = 0; k < given.size(); ++k) {
            // A name that the map already knows keeps its using-default flag; a new one starts
            // with "0".
            const std::u16string flag = map.hasValue(given[k]) ? map.getValue(given[k]).getUsingDefault() : u"0";
            // Names and expressions are paired by position. For the names a, b, c and two
            // expressions, c gets an empty value; surplus expressions are ignored.
            map.updateValue(given[k], k < expressions.size() ? expressions[k] : std::u16string(), flag);
        }
        std::u16string rebuilt;
        // The text is rebuilt in the order of the stored names, not of the names passed in, which
        // may be fewer or differently ordered.
        for (const std::u16string& name : cutAtCommas(getGrParamUValue(prm::ParameterArgumentNames, false))) {
            // A stored name without a map entry contributes an empty matrix: for the stored names
            // a,b with only a known, as 1, the result is 1,[].
            const std::u16string value = map.hasValue(name) ? map.getValue(name).getValue() : u"[]";
            if (!rebuilt.empty()) {
                rebuilt += u',';
            }
            rebuilt += value;
        }
        setGrParamValue(prm::ParameterArgumentValues, rebuilt);
        return;
    }
    setGrParamValue(prm::ParameterArgumentNames, names);
    setGrParamValue(prm::ParameterArgumentValues, values);
}

// Needs the cached interface from an earlier refresh. Calling it without one is treated as an
// internal error and throws, since there is no sensible default answer.
bool ModelRefBlock::hasOrderedModelArguments() const
{
    const mdlref::ModelBlockGraphicalIntrfInfo* info = getGraphicalIntrfInfo();
    if (info == nullptr) {
        CreateDiagnosticAndThrow(
            Vantric::General::InternalError("ModelRefBlock::hasOrderedModelArguments without a cached interface"), "");
    }
    return info->hasOrderedModelArguments();
}

// Reconciles the block's stored arguments with the interface. With the feature on, values,
// using-default flags and the map are merged through the manager first; the names are then taken
// from the manager with the feature on or off. intrf must not be null for the copy case below,
// which calls it directly.
void ModelRefBlock::syncParamArguments(const std::shared_ptr<const mdlref::ModelGraphicalInterface>& intrf,
                                       mdlref::ModelRefEvalType type)
{
    const std::unique_ptr<mdlref::ParameterArgumentManager> manager =
        mdlref::ParameterArgumentManager::getParameterArgumentManager(intrf, this);
    bool valuesChanged = false;
    const int testPoint = VNFEAT_ParameterTestPoint->value();
    if (testPoint > 0) {
        const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
        mdlref::ModelRefArgInfo stored;
        const std::pair<int, int> fileVersion = diagram == nullptr ? std::pair<int, int>(-1, 0) : diagram->getFileVersion();
        // When a block is copied in a diagram from a file version before 8.9 and the model has
        // ordered arguments, the interface's names replace the stored ones: version 8.8 qualifies,
        // 8.9 does not. A missing diagram yields a major version of -1 and is excluded. The
        // feature value must be exactly 1 here, although the surrounding branch accepts higher
        // ones.
        if (type == mdlref::EvalForCopy && testPoint == 1 && diagram != nullptr && fileVersion.first >= 0 &&
            vnu::VantricVersion{fileVersion.first, fileVersion.second} < vnu::VantricVersion{8, 9} &&
            intrf->hasOrderedModelArguments()) {
            stored.names = intrf->getParamArgNames(true);
        } else if (!mPendingParamArgNames.empty()) {
            // Pending names take precedence over the stored parameter and are used once. The
            // explicit clear is needed because a moved-from string has an unspecified value, and a
            // leftover would be picked up by the next sync.
            stored.names = std::move(mPendingParamArgNames);
            mPendingParamArgNames.clear();
        } else {
            stored.names = getGrParamUValue(prm::ParameterArgumentNames, false);
        }
        stored.values = getGrParamUValue(prm::ParameterArgumentValues, false);
        stored.usingDefault = getGrParamUValue(prm::UsingDefaultArgumentValue, false);
        // The merge gets its own copy of the map, so the block's map is untouched if the merge
        // throws. mParamArgMap must exist by this point, as it is dereferenced without a test.
        stored.map = std::make_unique<mdlref::ParamArgMap>(*mParamArgMap);
        std::unique_ptr<mdlref::ModelRefArgInfo> merged;
        try {
            merged = mdlref::getParamArgNamesAndValues(stored, *manager);
        } catch (const fl::except::IException&) {
            // Nothing changes; open dialogs show the block again.
            UISEventDispatcher::broadcastEvent("PropertyChangedEvent");
            return;
        }
        mParamArgMap = std::move(merged->map);
        vnBlockDiagramEditParams* edit = vnBlockDiagramEditParams::get(diagram);
        // Read before the merged values are written, so that the clean state can be put back after
        // that write. A package that was already dirty stays dirty.
        const bool packageWasClean = edit != nullptr && !edit->isPackageDirty();
        valuesChanged = merged->values != stored.values;
        setGrParamValue(prm::ParameterArgumentValues, merged->values);
        if (packageWasClean) {
            edit->setPackageClean();
        }
        setGrParamValue(prm::UsingDefaultArgumentValue, merged->usingDefault);
    }
    const std::u16string oldNames = getGrParamUValue(prm::ParameterArgumentNames, true);
    std::u16string newNames = manager->getParamArgNames();
    // Cuts the names at the first null character: the six characters a , b \0 x x become "a,b". If
    // there is none, find returns npos, the largest size, and min keeps the full length.
    newNames.resize(std::min(newNames.size(), newNames.find(u'\0')));
    setGrParamValue(prm::ParameterArgumentNames, newNames);
    // Dialogs are told only about a real difference in names or values, so a sync that changes
    // neither sends no event from here.
    if (newNames != oldNames || valuesChanged) {
        UISEventDispatcher::broadcastEvent("PropertyChangedEvent");
    }
}

// Keeps the target's test-point names that begin with an ASCII digit: "2abc" is returned, "abc2"
// is not. The result is empty when the feature value is 0 or no compile target exists yet.
std::vector<std::string> ModelRefBlock::getIndirectTestPoints() const
{
    std::vector<std::string> names;
    if (VNFEAT_ParameterTestPoint->value() == 0 || getCompTgt() == nullptr) {
        return names;
    }
    for (const std::string& name : getCompTgt()->getParamTestPoints().testPointNames) {
        if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
            names.push_back(name);
        }
    }
    return names;
}

// An empty name stands for no trigger port, because createControlPortCounts counts the port by its
// name alone. Clear the name when the referenced model loses its trigger port.
void ModelRefBlock::setTriggerPortName(const std::u16string& name)
{
    setGrParamValue(prm::TriggerPortName, name);
}

std::u16string ModelRefBlock::getTriggerPortName() const
{
    return getGrParamUValue(prm::TriggerPortName, false);
}

void ModelRefBlock::setTriggerPortType(const std::u16string& type)
{
    setGrParamValue(prm::TriggerPortTriggerType, type);
}

std::u16string ModelRefBlock::getTriggerPortType() const
{
    return getGrParamUValue(prm::TriggerPortTriggerType, false);
}

void ModelRefBlock::setTriggerPortEnableStates(const std::u16string& states)
{
    setGrParamValue(prm::TriggerPortStatesWhenEnabling, states);
}

std::u16string ModelRefBlock::getTriggerPortEnableStates() const
{
    return getGrParamUValue(prm::TriggerPortStatesWhenEnabling, false);
}

void ModelRefBlock::setModelVersion(const std::u16string& version)
{
    setGrParamValue(prm::ModelReferenceVersion, version);
}

std::u16string ModelRefBlock::getModelVersion() const
{
    return getGrParamUValue(prm::ModelReferenceVersion, false);
}

// As with the trigger port, an empty name means that the block has no enable port.
void ModelRefBlock::setEnablePortName(const std::string& name)
{
    setGrParamValue(prm::EnablePortName, name.c_str());
}

std::string ModelRefBlock::getEnablePortName() const
{
    const char* text = getGrParamValue(prm::EnablePortName, false);
    // A null parameter text becomes an empty string, since constructing a std::string from a null
    // pointer is undefined. createControlPortCounts relies on that to see no port.
    return text == nullptr ? std::string() : std::string(text);
}

void ModelRefBlock::setEnablePortResetStates(const std::string& states)
{
    setGrParamValue(prm::EnablePortStatesWhenEnabling, states.c_str());
}

std::string ModelRefBlock::getEnablePortResetStates() const
{
    const char* text = getGrParamValue(prm::EnablePortStatesWhenEnabling, false);
    // Null is mapped to empty here for the same reason as in getEnablePortName.
    return text == nullptr ? std::string() : std::string(text);
}

// Slot 0 counts the enable port and slot 1 the trigger port, each 0 or 1. The array is zeroed
// first, so values the caller left in it, including those in the remaining slots, do not survive.
void ModelRefBlock::createControlPortCounts(ControlPortCounts& counts) const
{
    for (std::int32_t& count : counts.counts) {
        count = 0;
    }
    if (!getEnablePortName().empty()) {
        counts.counts[0] = 1;
    }
    if (!getTriggerPortName().empty()) {
        counts.counts[1] = 1;
    }
}

VN_FILE_STATICS();
