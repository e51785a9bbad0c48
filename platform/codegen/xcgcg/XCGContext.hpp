#pragma once
// The model's code-generation context: the option word and the flags and records that the pass
// drivers test. The values are the code generator's; the drivers only read them.

#include "platform/codegen/xcgcg/OptimizableVarSet.hpp"

#include <cstdint>
#include <map>
#include <string>

class VNRootBD;

namespace XCGCG {

class XCGContext {
public:
    XCGContext();
    ~XCGContext();
    XCGContext(const XCGContext&) = delete;
    XCGContext& operator=(const XCGContext&) = delete;

    // The 64-bit option word.
    std::uint64_t getOptionWord() const { return options_; }
    void setOptionWord(std::uint64_t word) { options_ = word; }
    void setOption(unsigned bit, bool on);

    // The range-analysis flag of the model record; every read is counted.
    bool getRangeAnalysisMode() const;
    void setRangeAnalysisMode(bool on) { rangeAnalysis_ = on; }
    long rangeAnalysisReads() const { return rangeAnalysisReads_; }

    bool hasUnpaddedTypeRecord() const { return unpaddedTypes_; }
    void setUnpaddedTypeRecord(bool present) { unpaddedTypes_ = present; }

    bool getGlobalsToLocals() const { return globalsToLocals_; }
    void setGlobalsToLocals(bool on) { globalsToLocals_ = on; }

    bool getTargetFunctionFlag() const { return targetFunctions_; }
    void setTargetFunctionFlag(bool on) { targetFunctions_ = on; }

    bool getVerifierCodeGen() const { return verifierCodeGen_; }
    void setVerifierCodeGen(bool on) { verifierCodeGen_ = on; }

    bool hasVerifierOverflowFlagRecord() const { return verifierOverflowFlag_; }
    void setVerifierOverflowFlagRecord(bool present) { verifierOverflowFlag_ = present; }

    // Null when the model has no such set; every call is counted.
    const OptimizableVarSet* getOptimizableVarSet() const;
    void setOptimizableVarSet(bool present) { hasOptimizableVars_ = present; }
    long optimizableVarSetQueries() const { return optimizableVarSetQueries_; }

    // --- struct types of referenced models
    // The diagram's context (made on first use, kept with the diagram).
    static XCGContext& of(const VNRootBD& diagram);
    // Records that the struct type is generated as the bus type; a later mapping of the same
    // struct type replaces the earlier one.
    void mapStruct2BusType(const std::string& structTypeName, const std::string& busTypeName);
    // The bus type of the struct type, else null.
    const std::string* getBusTypeForStruct(const std::string& structTypeName) const;
    const std::map<std::string, std::string>& getStructToBusTypeMap() const { return structToBus_; }

private:
    std::map<std::string, std::string> structToBus_;
    std::uint64_t options_ = 0;
    bool rangeAnalysis_ = false;
    bool unpaddedTypes_ = false;
    bool globalsToLocals_ = false;
    bool targetFunctions_ = false;
    bool verifierCodeGen_ = false;
    bool verifierOverflowFlag_ = false;
    bool hasOptimizableVars_ = false;
    OptimizableVarSet optimizableVars_;
    mutable long rangeAnalysisReads_ = 0;
    mutable long optimizableVarSetQueries_ = 0;
};

} // namespace XCGCG
