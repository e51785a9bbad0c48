/*
 * Defines the two block icon switches in one shared category, both with the default 0, which their
 * descriptions count as off.
 */
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"

VN_DEFINE_FEATURE(MathGraphicsInBlockIcons, "Block icons from math-graphics resources (on above 0)",
                  "graphics/GraphicsFeatures", "Vantric Editor [Block Graphics]", 0, 0, nullptr);
VN_DEFINE_FEATURE(VNBlockIconSVG, "Block icons from SVG resources (levels 0-3; on above 0)",
                  "graphics/GraphicsFeatures", "Vantric Editor [Block Graphics]", 0, 0, nullptr);
