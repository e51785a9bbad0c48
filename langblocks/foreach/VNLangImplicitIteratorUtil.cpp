/*
 * Supplies the two text tables for the partition and concatenation choices and registers the three
 * switches that the For Each code consults. Each table object pairs a row array private to this
 * file with its row count, so other code reaches the rows only through the exported object.
 */
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"

#include <iterator>

VN_FILE_STATICS();

namespace {

// The two tables hold the same rows; each keeps its own so that either can change alone.
constexpr EnumStrValue ImplicitInputIterOpt_values[] = {
    {"on", IMPLICIT_INP_ITER_ON, ENUM_STR_VISIBLE},
    {"off", IMPLICIT_INP_ITER_OFF, ENUM_STR_VISIBLE},
    {"Along dimension", IMPLICIT_INP_ITER_ON, ENUM_STR_HIDDEN},
    {"None", IMPLICIT_INP_ITER_OFF, ENUM_STR_HIDDEN},
};

constexpr EnumStrValue ImplicitOutputIterOpt_values[] = {
    {"on", IMPLICIT_OUT_ITER_ON, ENUM_STR_VISIBLE},
    {"off", IMPLICIT_OUT_ITER_OFF, ENUM_STR_VISIBLE},
    {"Along dimension", IMPLICIT_OUT_ITER_ON, ENUM_STR_HIDDEN},
    {"None", IMPLICIT_OUT_ITER_OFF, ENUM_STR_HIDDEN},
};

} // namespace

// Constant-initialised: other files' load-time code may read them whatever the load order.
constinit const EnumStrs ImplicitInputIterOpt_EnumStr{static_cast<std::int32_t>(std::size(ImplicitInputIterOpt_values)),
                                                      ImplicitInputIterOpt_values};
// The count comes from the array itself, 4 here, so an added row is counted without a second edit.
// constinit makes the build fail if the initialiser ever stops being a constant expression.
constinit const EnumStrs ImplicitOutputIterOpt_EnumStr{
    static_cast<std::int32_t>(std::size(ImplicitOutputIterOpt_values)), ImplicitOutputIterOpt_values};

// 9 is 1 + 8, so bits 0 and 3 start set and bit 4 (16) starts clear: signal logging is allowed,
// variable-size partitioned inputs are not.
VN_DEFINE_TESTING_HOOK(ImplicitIteratorSubsystem, "Implicit Iterator Subsystem", "foreach/VNLangImplicitIteratorUtil",
                       "Vantric Engine [Subsystem - If/Switch/For/While]", 9, nullptr);
VN_DEFINE_FEATURE(ForEachSubsystemParameterization,
                  "Support different parameters for different iterations in For Each Subsystem",
                  "foreach/VNLangImplicitIteratorUtil", "Vantric Engine [Subsystem - ForEach]", 355860, 1, nullptr);
VN_DEFINE_TESTING_HOOK(ForEachCodeGenLoopUnrolling, "Support loop unrolling in code generation for For Each Subsystem",
                       "foreach/VNLangImplicitIteratorUtil",
                       "Vantric Subsystems and Models [Subsystem - For Each/for/while]", 0, nullptr);
