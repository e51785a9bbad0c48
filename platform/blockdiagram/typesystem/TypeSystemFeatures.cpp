/*
 * Defines the two feature switches that the header declares, one for absolute-time types and one
 * for string types.
 */
#include "platform/blockdiagram/typesystem/TypeSystemFeatures.hpp"

VN_DEFINE_FEATURE(AbsoluteTime, "Absolute-time data types (on when non-zero)", "typesystem/TypeSystemFeatures",
                  "Type system", 0, 0, nullptr);
VN_DEFINE_FEATURE(VNStringSupport, "String data types (on at 1)", "typesystem/TypeSystemFeatures", "Type system", 0, 0,
                  nullptr);
