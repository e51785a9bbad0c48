#pragma once
// The code generator's per-run environment: the model's code-generation context, the system
// functions and the run settings that the pass drivers query.
//
// Besides the queries, the environment is where a run is scripted (settings, which transforms a
// predicate query accepts, how many changes a counting transform reports when it runs) and where
// the drivers' effects are recorded (the steps that ran, the predicates asked), so that a test can
// play the code generator.

#include "platform/codegen/pass/VncgSystemFcns.hpp"
#include "platform/codegen/xcgcg/XCGContext.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VNCG::Pass {

class Env {
public:
    Env();
    ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    XCGCG::XCGContext* getXcgContext() const { return context_.get(); }
    const VncgSystemFcns* getVncgSystemFcns() const { return &systemFcns_; }

    // Run settings.
    XCGCG::XCGContext& context() { return *context_; }
    VncgSystemFcns& systemFcns() { return systemFcns_; }
    void setCodingPLCCodegen(bool on) { codingPLC_ = on; }
    bool getCodingPLCCodegen() const { return codingPLC_; }
    void setXlateMode(bool on) { xlateMode_ = on; }
    bool getXlateMode() const { return xlateMode_; }
    void setCodingCovSideEffects(bool on) { covSideEffects_ = on; }
    bool getCodingCovSideEffects() const { return covSideEffects_; }
    void setFixptPrefix(std::string prefix) { fixptPrefix_ = std::move(prefix); }
    const std::string& getFixptPrefixText() const { return fixptPrefix_; }
    // What Driver::doesDriverNeedServices answers (1 unless set).
    void setServicesNeeded(std::int32_t value) { servicesNeeded_ = value; }
    std::int32_t getServicesNeeded() const { return servicesNeeded_; }
    // Whether the model has complex data that ComplexLoweringConfig must lower.
    void setHasComplexData(bool on) { complexData_ = on; }
    bool hasComplexData() const { return complexData_; }
    // Makes every driver of this run execute its steps as they are added, whatever it asked for.
    void setImmediateExecutionForced(bool on) { immediateForced_ = on; }
    bool isImmediateExecutionForced() const { return immediateForced_; }

    // Driver::evaluatePredicate answers from here (false for a name never set).
    void setPredicate(const std::string& transform, bool applies) { predicates_[transform] = applies; }
    bool predicateFor(const std::string& transform) const;

    // Each run of a counting transform of this name reports the next value (0 once they are used up).
    void scriptChanges(const std::string& transform, std::vector<std::int32_t> perRun);
    std::int32_t takeChanges(const std::string& transform);

    // Recording.
    void record(std::string line) { runLog_.push_back(std::move(line)); }
    const std::vector<std::string>& runLog() const { return runLog_; }
    void notePredicateQuery(const std::string& transform) { predicateQueries_.push_back(transform); }
    const std::vector<std::string>& predicateQueries() const { return predicateQueries_; }
    void clearRecords();

private:
    std::unique_ptr<XCGCG::XCGContext> context_;
    VncgSystemFcns systemFcns_;
    bool codingPLC_ = false;
    bool xlateMode_ = false;
    bool covSideEffects_ = false;
    std::string fixptPrefix_;
    std::int32_t servicesNeeded_ = 1;
    bool complexData_ = false;
    bool immediateForced_ = false;
    std::map<std::string, bool> predicates_;
    std::map<std::string, std::deque<std::int32_t>> changes_;
    std::vector<std::string> runLog_;
    std::vector<std::string> predicateQueries_;
};

// Run queries of the environment.
bool codingPLCCodegen(Env* env);
bool xlateMode(Env* env);
bool codingCovSideEffects(Env* env);
std::string getFixptPrefix(Env* env);

} // namespace VNCG::Pass
