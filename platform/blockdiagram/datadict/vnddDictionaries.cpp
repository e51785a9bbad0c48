#include "platform/blockdiagram/datadict/vnddDictionaries.hpp"

#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticCollection.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace vndd {

namespace {

struct Table {
    std::mutex mutex;
    int checkLevel = 0;
    std::map<std::string, std::vector<std::string>> references;
    std::set<std::string> unreadable;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

int getMdlDictCheckLevel()
{
    std::lock_guard<std::mutex> lock(table().mutex);
    return table().checkLevel;
}

void setMdlDictCheckLevel(int level)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    table().checkLevel = level;
}

bool dictionaryReferencesDictionary(const std::string& parent, const std::string& child,
                                    vnsv::except::DiagnosticCollection& diagnostics)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    Table& t = table();
    std::set<std::string> seen{parent};
    std::vector<std::string> pending{parent};
    bool found = false;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (t.unreadable.count(name) != 0) {
            diagnostics.add(vnsvCreateDiagnosticFromMessageID(
                Vantric::General::InternalError("the data dictionary '" + name + "' cannot be read")));
            continue;
        }
        const auto it = t.references.find(name);
        if (it == t.references.end()) {
            continue;
        }
        for (const std::string& referenced : it->second) {
            if (referenced == child) {
                found = true;
            }
            if (seen.insert(referenced).second) {
                pending.push_back(referenced);
            }
        }
    }
    return found;
}

void setDictionaryReferences(const std::string& dictionary, std::vector<std::string> references)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    table().references[dictionary] = std::move(references);
}

void setDictionaryUnreadable(const std::string& dictionary)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    table().unreadable.insert(dictionary);
}

void clearDictionaries()
{
    std::lock_guard<std::mutex> lock(table().mutex);
    table().checkLevel = 0;
    table().references.clear();
    table().unreadable.clear();
}

// --- simulation-target consistency

namespace {

std::atomic<int> gOpenIntervals{0};
std::atomic<long> gIntervalsBegun{0};

} // namespace

void notifyAccessIntervalBegin()
{
    ++gOpenIntervals;
    ++gIntervalsBegun;
}

void notifyAccessIntervalEnd()
{
    --gOpenIntervals;
}

int openAccessIntervals()
{
    return gOpenIntervals.load();
}

long accessIntervalsBegun()
{
    return gIntervalsBegun.load();
}

} // namespace vndd
