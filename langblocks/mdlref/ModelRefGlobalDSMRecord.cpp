/*
 * Parses the exported records of global data stores and tracks the rates at which model blocks
 * access those stores. One part splits a record's path into its text fields and a rate. The other
 * gathers a block's access rates, from its compile target and from its port groups, and compares
 * them with the table kept in the parent diagram's function-call information. Rates that differ
 * for one store are ignored, warned about or thrown, as the parent's setting says. The same
 * sources also supply the sample times that a block adds to an engine table.
 */
#include "langblocks/mdlref/ModelRefGlobalDSMRecord.hpp"

#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBDAPI.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateUtil.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTimeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mdlref::details {

namespace {

// Declared noreturn, so the parser can go on after a check without a return value of its own. The
// path and identifier are quoted in the message to locate the bad record.
[[noreturn]] void fail(std::string_view path, std::string_view identifier, std::string_view problem)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
        "global data-store record '" + std::string(identifier) + "' with path \"" + std::string(path) +
        "\": " + std::string(problem))));
}

double readNumber(std::string_view field, std::string_view path, std::string_view identifier)
{
    // Compared before the numeric parse, which does not know this spelling.
    if (field == "rtInf") {
        return std::numeric_limits<double>::infinity();
    }
    double value = 0.0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be consumed. For "0.1s" the parse succeeds with 0.1 but stops at the
    // "s", so ptr differs from end and the field is rejected; "1e-3" is consumed fully and gives
    // 0.001.
    if (field.empty() || ec != std::errc() || ptr != end) {
        fail(path, identifier, "the rate field \"" + std::string(field) + "\" is not a number");
    }
    return value;
}

} // namespace

GlobalDSMRecord parseGlobalDSMPath(std::string_view path, std::string_view identifier)
{
    // The pieces are views into the path, and are copied only when they are stored in the record.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = path.find('|', start);
        // With "a||0.1|0|c" the pieces are "a", "", "0.1", "0" and "c". The last piece has no bar
        // after it, so it is pushed before the loop ends; an empty path therefore still gives one
        // empty field.
        fields.push_back(path.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    // Guards the indexing up to fields[4] below. Further fields are accepted and not read.
    if (fields.size() < 5) {
        fail(path, identifier, "it has fewer than five fields");
    }
    GlobalDSMRecord record;
    record.f1 = fields[0];
    record.f2 = fields[1];
    record.f5 = fields[4];
    const double period = readNumber(fields[2], path, identifier);
    const double offset = readNumber(fields[3], path, identifier);
    record.rate = vnexec::execspec::rate::RateSpec(period, offset);
    return record;
}

} // namespace mdlref::details

// ---- the model block's global data-store rates ---------------------------------------------------

namespace {

using vnexec::execspec::sampletime::SampleTime;
using SampleTimeHandle = VNBlock::SampleTimeHandle;
using vnexec::execspec::rate::RateSpec;

// Names of an unordered map in ascending order, so that messages come out the same way every run.
template <class Map>
std::vector<std::string> sortedNames(const Map& map)
{
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& entry : map) {
        names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::u16string rateText(const RateSpec& rate)
{
    return fl::i18n::to_ustring(
        vnexec::execspec::rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(rate.period, rate.offset));
}

// A rate that an engine sample-time table takes: neither constant nor a model-wide event.
bool addableToTable(const SampleTimeHandle& rate)
{
    // The null test comes first because the other two dereference the handle. Port groups may have
    // no rate, so null does reach this point.
    return rate != nullptr && rate->getKind() != SampleTime::CONSTANT && rate->getKind() != SampleTime::MODEL_WIDE_EVENT;
}

} // namespace

void ModelRefBlock::buildRateSpecOfGlobalDSMAccessedByDescExpFcnMdlHash()
{
    VNRootBD* parent = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    // Without a parent there is no table to fill, and without a compile target there are no rates
    // to put in it.
    if (parent == nullptr || mCompTgt == nullptr) {
        return;
    }
    GlobalDSMRateHash& table = GetRootIOFcnCallInfo(parent).mGlobalDSMRates;
    const std::u16string path = getFullPath();

    // First source: the rates that the compile target holds for descendants. They are entered
    // before the port groups' rates, so a disagreement between the two surfaces while the port
    // groups are handled.
    if (!mCompTgt->getGlobalDSMRateSpecList().empty()) {
        const vnMdlRefCompTgt::GlobalDSMRateMap& accessed = mCompTgt->getGlobalDSMRateSpecMap();
        for (const std::string& name : sortedNames(accessed)) {
            for (const RateSpec& rate : accessed.at(name)) {
                validateAndCacheDescExpFcnMdlGlobalDSMRateSpec(table, name, rate, path);
            }
        }
    }

    const SameRateHash& groupsByStore = mPortGroupsRequireSameRate.mPortGroupsAccessingGlobalDSM;
    // Second source, used only for an export-function model: the rates compiled for the port
    // groups of this block that access a store.
    if (!compTgtGetIsExportFcnDiagram() || groupsByStore.empty()) {
        return;
    }
    for (const std::string& name : sortedNames(groupsByStore)) {
        for (const int group : groupsByStore.at(name)) {
            const SampleTimeHandle rate = getMdlBlkPortGroupCompTs(group);
            if (rate == nullptr) {
                continue;
            }
            const int kind = rate->getKind();
            // Groups of these kinds take no part in the comparison and leave no entry in the
            // table.
            if (kind == SampleTime::CONSTANT || kind == SampleTime::GENERIC_ASYNC || kind == SampleTime::INHERITED ||
                vnRateUtil::isInitResetTermEvent(rate)) {
                continue;
            }
            validateAndCacheDescExpFcnMdlGlobalDSMRateSpec(
                table, name, RateSpec(rate->getPeriod(), rate->getOffset(), static_cast<std::uint8_t>(kind)), path);
        }
    }
}

void ModelRefBlock::validateAndCacheDescExpFcnMdlGlobalDSMRateSpec(GlobalDSMRateHash& table, const std::string& name,
                                                                   const RateSpec& rate, const std::u16string& path)
{
    const auto found = table.find(name);
    // The first rate seen for a store has nothing to be compared with and is simply recorded.
    if (found == table.end()) {
        AddRateSpecOfGlobalDSMToHash(table, name, rate, path);
        return;
    }
    const VNRootBD* parent = VNRootBlockPlatformInfo::getGrBlockDiagram(this);
    const std::u16string blockPath = getFullPath();
    // Entries are read by index: recording a rate appends to the list being walked, and an entry
    // added here is not compared again.
    const std::size_t present = found->second.size();
    for (std::size_t i = 0; i < present; ++i) {
        auto& entry = found->second[i];
        if (entry.first == rate) {
            // An equal rate adds no entry but moves the recorded path to this block, so a later
            // conflict message names the block that used the rate last.
            entry.second = path;
            continue;
        }
        const int setting = VNRootBDAPI::getMultiTaskDSMMsg(parent);
        // With 0 the difference passes silently, with 2 it throws, and any other value warns. If
        // M1 recorded 0.1 and M2 brings 0.2, a warning leaves both entries in the table, while the
        // throw leaves before 0.2 is recorded.
        if (setting != 0) {
            const std::u16string parentName = parent == nullptr ? std::u16string() : parent->getDisplayName();
            vnsvDiagnosticImpl* diagnostic =
                entry.second == blockPath
                    ? CreateDiagnostic(Vantric::FcnCall::MultiTsGlobalDSMAccessedByDescExpFcnMdls2(
                                           parentName, name, blockPath, rateText(rate), rateText(entry.first)),
                                       "")
                    : CreateDiagnostic(Vantric::FcnCall::MultiTsGlobalDSMAccessedByDescExpFcnMdls(
                                           parentName, name, blockPath, entry.second, rateText(rate),
                                           rateText(entry.first)),
                                       "");
            if (setting == 2) {
                ThrowException(diagnostic);
            }
            ReportWarning(diagnostic);
        }
        AddRateSpecOfGlobalDSMToHash(table, name, rate, path);
    }
}

void ModelRefBlock::addGlobalDSMSampleTimesToTable(const char* name,
                                                   vnexec::execspec::sampletime::legacy::SampleTimeTable& table) const
{
    if (name == nullptr) {
        return;
    }
    const std::string key(name);
    // One store name can have several constraint records; with none, the table stays as it is.
    const auto [first, last] = mSampleTimeConstraints.equal_range(key);
    if (first == last) {
        return;
    }
    const bool accessedByDescendants = isGlobalDSMAccessedByDescExpFcnMdl(name);
    const bool exportFcn = mCompTgt != nullptr && compTgtGetIsExportFcnDiagram();
    const SameRateHash& groupsByStore = mPortGroupsRequireSameRate.mPortGroupsAccessingGlobalDSM;
    // Every rate goes through this filter, so absent, constant and model-wide event rates never
    // reach the table.
    auto add = [&table](const SampleTimeHandle& rate) {
        if (addableToTable(rate)) {
            table.addTsToTable(rate);
        }
    };
    for (auto it = first; it != last; ++it) {
        // The sources exclude one another: port groups for an export-function model, else the
        // descendants' rates, else the constraint record. An export-function model without groups
        // for this store adds nothing and does not fall back to the others.
        if (exportFcn) {
            if (const auto groups = groupsByStore.find(key); groups != groupsByStore.end()) {
                for (const int group : groups->second) {
                    add(getMdlBlkPortGroupCompTs(group));
                }
            }
        } else if (accessedByDescendants) {
            for (const RateSpec& rate : getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(name)) {
                add(VNBlock::createRate(rate.period, rate.offset));
            }
        } else if (const MdlRefSampleTimeConstraint* record = it->second.get()) {
            // The asynchronous case uses the shared generic instance in place of the record's
            // period and offset.
            add(record->kind == SampleTime::ASYNC ? vnexec::execspec::sampletime::GenericAsyncSampleTime::getInstance()
                                                  : VNBlock::createRate(record->period, record->offset));
        }
    }
}

bool ModelRefBlock::isGlobalDSMAccessedByDescExpFcnMdl(const char* name) const
{
    if (name == nullptr || mCompTgt == nullptr) {
        return false;
    }
    const vnMdlRefCompTgt::GlobalDSMRateList& accessed = mCompTgt->getGlobalDSMRateSpecList();
    // A linear search by name; getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl is called only after
    // this has answered true.
    return std::any_of(accessed.begin(), accessed.end(), [name](const auto& entry) { return entry.first == name; });
}

const std::vector<RateSpec>& ModelRefBlock::getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(const char* name) const
{
    const std::string key = name == nullptr ? std::string() : std::string(name);
    // Throws where the query above returns false, since a reference to a list cannot be returned
    // without a target.
    if (mCompTgt == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(
            std::string("getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl: no compile target for the data store ")
                .append(key))));
    }
    return mCompTgt->getRateSpecOfGlobalDSMAccessedByDescExpFcnMdl(key);
}
