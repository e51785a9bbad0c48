#pragma once
// The data-dictionary library as the model-reference checks see it: the session's check level for
// the dictionary associations of models, and whether one dictionary references another. The
// stand-in keeps a table of dictionaries (by file name) with the dictionaries each references
// directly; the session's tools fill it.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

#include <string>
#include <vector>

// Each model of a simulated system of systems keeps its own data-dictionary scope: referenced models
// are registered with duplicate checks of their dictionaries above 0, and the dictionary
// associations of parent and child are not checked when not 0; 0 by default (registered by the
// engine with its switches).
VN_DECLARE_FEATURE(VNDataDictionaryDataScopeSimSystemOfSystems);

namespace vnsv::except {
struct DiagnosticCollection;
}

namespace vndd {

// The check level of model-dictionary associations (0 by default: they are checked).
VN_EXPORT int getMdlDictCheckLevel();
VN_EXPORT void setMdlDictCheckLevel(int level);

// Whether the parent dictionary references the child, directly or through dictionaries it
// references. A dictionary that the table names as unreadable adds a diagnostic naming it to the
// collection when the search reaches it (and is passed over); a dictionary the table does not hold
// references nothing.
VN_EXPORT bool dictionaryReferencesDictionary(const std::string& parent, const std::string& child,
                                              vnsv::except::DiagnosticCollection& diagnostics);

// The table: a dictionary's direct references (replacing what it had), a dictionary that cannot be
// read, and the emptying of the table (the check level back to 0).
VN_EXPORT void setDictionaryReferences(const std::string& dictionary, std::vector<std::string> references);
VN_EXPORT void setDictionaryUnreadable(const std::string& dictionary);
VN_EXPORT void clearDictionaries();

// --- simulation-target consistency
// An access interval: the dictionaries may cache what they read between begin and end. Intervals
// nest; each begin is matched by one end. The stand-in counts them: the open intervals and the
// intervals begun so far in the process.
VN_EXPORT void notifyAccessIntervalBegin();
VN_EXPORT void notifyAccessIntervalEnd();
VN_EXPORT int openAccessIntervals();
VN_EXPORT long accessIntervalsBegun();

} // namespace vndd
