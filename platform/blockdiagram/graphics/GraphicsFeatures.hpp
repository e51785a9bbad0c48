#pragma once
// Switches of the editor's block graphics that the blocks read.

#include "platform/blockdiagram/VnFeature.hpp"

// Block icons drawn from math-graphics resources: on above 0; off by default.
VN_DECLARE_FEATURE(MathGraphicsInBlockIcons);
// Block icons from SVG resources (levels 0 to 3): on above 0; off by default.
VN_DECLARE_FEATURE(VNBlockIconSVG);
