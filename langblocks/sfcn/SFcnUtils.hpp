#pragma once
// Queries of S-Function blocks that the engine and other block kinds make: the S-function's records,
// its function-call outputs and inputs, its exported functions, inlining and its relation to state
// charts. Unless said otherwise the block is an S-Function block; a block without the record
// answers false (or null) and the setters change nothing.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct SimStruct_tag;

// The S-function's instance record; null when the block (or its record) has no information record.
VN_EXPORT SimStruct_tag* GetSFcnSimStruct(const VNBlock* block);
// Port 0 only: the S-function has a function-call output table and not every element of output 0
// is a function call.
VN_EXPORT bool SfcnSomeOutElsFcnCall(const VNBlock* block, int port);
// Port 0 only: the table exists and its entry for the element is nonzero.
VN_EXPORT bool SfcnElIsFcnCall(const VNBlock* block, int port, int element);
// The S-function of a referenced model (the instance record's model-reference kind is 2).
VN_EXPORT bool IsModelRefSfcn(const VNBlock* block);
VN_EXPORT bool SfcnIsInlined(const VNBlock* block);
VN_EXPORT bool isOldMultiRateBlockBasedSfcnBlock(const VNBlock* block);
VN_EXPORT bool GetSFcnUsingHBXCustomCodeFunctions(const VNBlock* block);
// The full path of the language implementation's file; null when there is none or its file record
// is not valid.
VN_EXPORT const char* GetSFcnFullPathFileName(const VNBlock* block);
// Any block: the owner of the block's graph when that owner is a state-chart block, else null.
VN_EXPORT const VNBlock* SfcnToQuillanSubsystem(const VNBlock* block);
// Bit 5 (exports function calls) and bit 6 (accepts function-call inputs) of the record's flag word.
VN_EXPORT bool GetSFcnExportsFunctionCalls(const VNBlock* block);
VN_EXPORT void SetSFcnExportsFunctionCalls(VNBlock* block);
VN_EXPORT bool GetSFcnAcceptsFcnCallInputs(const VNBlock* block);
VN_EXPORT void SetSFcnAcceptsFcnCallInputs(VNBlock* block);
// Bit 0 of the flag byte of the port's exported-function entry (false without the table or entry).
VN_EXPORT bool GetSFcnInportIsLatched(const VNBlock* block, int port);
// Any block: the input port's pre-compile data type is 9 (function call).
VN_EXPORT bool SFcnInportIsFcnCall(const VNBlock* block, int port);
// Frees the exported-function table (null, count 0); nothing without a record.
VN_EXPORT void SFcnDestroyExportedFcnsInSubclass(VNBlock* block);
// The first S-Function block among the blocks of the subsystem's content graph, null when none.
VN_EXPORT const VNBlock* GetQuillanSFcnBlock(const VNBlock* subsystem);
VN_EXPORT const VNBlock* FindQuillanSFcnBlockForQuillanSubsystem(const VNBlock* subsystem);
// An S-Function block directly inside a state chart.
VN_EXPORT bool BlockIsQuillanSFunction(const VNBlock* block);
// An S-Function block directly inside a state chart whose chart subsystem is a chart, a state
// transition table or a test sequence.
VN_EXPORT bool GetIsQNSFunctionForExtModeLoggingSupport(const VNBlock* block);
