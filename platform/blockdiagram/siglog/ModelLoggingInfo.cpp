/*
 * Keeps one model's logging settings in a map from block path to settings and converts them to and
 * from the struct array form. The array constructor refuses malformed input by throwing, and
 * getDxArray writes the same fields back, so the two must change together. Operations on a block
 * and those below it share isAtOrBelow, while the single-block getter and setters use the exact
 * path. Apart from this, available-signal lists are copied here, with a process-wide counter that
 * can make copies fail.
 */
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"

#include "messages/Vantric/Logging.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <iterator>
#include <memory>
#include <new>

namespace {
int gFailCopies = 0;
}

vng::ModelLoggingInfo::~ModelLoggingInfo() = default;

// The failure counter is checked before the list, so a forced failure also applies to a null list
// and uses up one count.
AvailSigsVector* CopyQBIVector(const AvailSigsVector* list, bool)
{
    if (gFailCopies > 0) {
        --gFailCopies;
        return nullptr;
    }
    return list == nullptr ? new (std::nothrow) AvailSigsVector() : new (std::nothrow) AvailSigsVector(*list);
}

void failQBIVectorCopies(int count) noexcept
{
    // Sets the count rather than adding to it, and a negative count becomes 0. After a call with
    // 2, the next two copies answer null and the third is attempted.
    gFailCopies = count < 0 ? 0 : count;
}

// --- graphical interface and logging

namespace {

// The character after the prefix must be a slash, so that "M/Sub1" covers "M/Sub1/Gain" but not
// "M/Sub10". The size test comes first and keeps path[block.size()] within the text.
bool isAtOrBelow(const std::u16string& path, const std::u16string& block)
{
    return path == block || (path.size() > block.size() && path.compare(0, block.size(), block) == 0 &&
                             path[block.size()] == u'/');
}

// Being noreturn, it lets callers use a pointer right after the check that refuses null.
[[noreturn]] void refuse(const std::string& why)
{
    throw fl::except::Exception<Vantric::Logging::InvalidLoggingOverride>(why);
}

std::u16string textField(const dxArray_tag* s, std::size_t i, const char* name)
{
    const dxArray_tag* value = dxGetField(s, i, name);
    if (value == nullptr || !dxIsChar(value)) {
        refuse(std::string("the field '") + name + "' is no text");
    }
    return dxArrayToUString(value);
}

} // namespace

// An exception leaves no half-read object behind. loggedSignals and the public
// logAsSpecifiedInModel are not read from the array and keep their defaults.
vng::ModelLoggingInfo::ModelLoggingInfo(const dxArray_tag* array)
{
    if (array == nullptr) {
        return;
    }
    if (!dxIsStruct(array) || dxGetNumberOfElements(array) != 1) {
        refuse("it is no 1x1 structure");
    }
    modelName = fl::i18n::to_string(textField(array, 0, "Model"));
    const dxArray_tag* list = dxGetField(array, 0, "Blocks");
    if (list == nullptr || !dxIsStruct(list)) {
        refuse("the field 'Blocks' is no structure");
    }
    for (std::size_t i = 0; i < dxGetNumberOfElements(list); ++i) {
        BlockSettings settings;
        const std::u16string path = textField(list, i, "BlockPath");
        const dxArray_tag* flag = dxGetField(list, i, "LogAsSpecifiedInModel");
        // Exactly one element is required because element 0 is read below; an empty logical array
        // would have none.
        if (flag == nullptr || !dxIsLogical(flag) || dxGetNumberOfElements(flag) != 1) {
            refuse("the field 'LogAsSpecifiedInModel' is no truth value");
        }
        settings.logAsSpecifiedInModel = dxGetLogicals(flag)[0];
        const dxArray_tag* signals = dxGetField(list, i, "Signals");
        if (signals == nullptr || !dxIsCell(signals)) {
            refuse("the field 'Signals' is no cell");
        }
        for (std::size_t k = 0; k < dxGetNumberOfElements(signals); ++k) {
            const dxArray_tag* signal = dxGetCell(signals, k);
            if (signal == nullptr || !dxIsChar(signal)) {
                refuse("a signal is no text");
            }
            settings.signals.push_back(dxArrayToUString(signal));
        }
        // When two entries have the same BlockPath, the later one replaces the earlier one whole;
        // their signals are not merged.
        blocks[path] = std::move(settings);
    }
}

vng::ModelLoggingInfo::ModelLoggingInfo(const std::string& model, bool) : modelName(model) {}

void vng::ModelLoggingInfo::copySettingsFrom(const ModelLoggingInfo& source, const std::u16string& sourcePath,
                                             const std::u16string& targetPath)
{
    // The target's subtree is cleared first, so settings without a counterpart in the source do
    // not survive. If the source has nothing at sourcePath, the target ends up without settings.
    for (auto it = blocks.begin(); it != blocks.end();) {
        it = isAtOrBelow(it->first, targetPath) ? blocks.erase(it) : std::next(it);
    }
    for (const auto& [path, settings] : source.blocks) {
        if (isAtOrBelow(path, sourcePath)) {
            // The rest of the path keeps its leading slash: with source "A/X" and target "B/Y",
            // "A/X/Z" gives the rest "/Z" and lands at "B/Y/Z".
            blocks[targetPath + path.substr(sourcePath.size())] = settings;
        }
    }
}

bool vng::ModelLoggingInfo::getLogAsSpecifiedInModel(const std::u16string& blockPath) const
{
    // Looks up the exact path; the settings of a block above are not inherited.
    const auto it = blocks.find(blockPath);
    return it == blocks.end() || it->second.logAsSpecifiedInModel;
}

void vng::ModelLoggingInfo::setLogAsSpecifiedInModel(const std::u16string& blockPath, bool value)
{
    // Creates the entry when there is none. Setting true on a new path changes no answer of the
    // getter, but the entry then appears in getDxArray.
    blocks[blockPath].logAsSpecifiedInModel = value;
}

bool vng::ModelLoggingInfo::modelHasOverrideSignals(const std::u16string& blockPath) const
{
    // Scans the whole map because a subtree need not be contiguous in it: "A/X-1" sorts between
    // "A/X" and "A/X/Z". The logAsSpecifiedInModel flag plays no part in the answer.
    for (const auto& [path, settings] : blocks) {
        if (isAtOrBelow(path, blockPath) && !settings.signals.empty()) {
            return true;
        }
    }
    return false;
}

void vng::ModelLoggingInfo::removeSignalsForMdlBlock(const std::u16string& blockPath, bool allSettings)
{
    for (auto it = blocks.begin(); it != blocks.end();) {
        if (!isAtOrBelow(it->first, blockPath)) {
            ++it;
        } else if (allSettings) {
            it = blocks.erase(it);
        } else {
            // The entry stays, so a block whose flag was false still answers false, now with no
            // signals.
            it->second.signals.clear();
            ++it;
        }
    }
}

void vng::ModelLoggingInfo::addSignal(const std::u16string& blockPath, std::u16string signal)
{
    // A new entry starts with logAsSpecifiedInModel true, and adding a signal does not change the
    // flag. A signal added twice is listed twice.
    blocks[blockPath].signals.push_back(std::move(signal));
}

dxArray_tag* vng::ModelLoggingInfo::getDxArray(bool) const
{
    const char* top[] = {"Model", "Blocks"};
    const char* fields[] = {"BlockPath", "LogAsSpecifiedInModel", "Signals"};
    std::unique_ptr<dxArray_tag, TDxArrayDeleter> result(dxCreateStructMatrix(1, 1, 2, top));
    dxArray_tag* list = dxCreateStructMatrix(1, blocks.size(), 3, fields);
    dxSetField(result.get(), 0, "Model", dxCreateString(modelName.c_str()));
    dxSetField(result.get(), 0, "Blocks", list);
    std::size_t i = 0;
    // Blocks are written in the map's path order, not in the order they were added.
    for (const auto& [path, settings] : blocks) {
        dxSetField(list, i, "BlockPath", dxCreateString_UTF16(std::u16string_view(path)));
        dxSetField(list, i, "LogAsSpecifiedInModel", dxCreateLogicalScalar(settings.logAsSpecifiedInModel));
        dxArray_tag* signals = dxCreateCellMatrix(1, settings.signals.size());
        for (std::size_t k = 0; k < settings.signals.size(); ++k) {
            dxSetCell(signals, k, dxCreateString_UTF16(std::u16string_view(settings.signals[k])));
        }
        dxSetField(list, i, "Signals", signals);
        ++i;
    }
    return result.release();
}
