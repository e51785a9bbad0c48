/*
 * Gives cache packages a part type of their own on top of ModelRefOPCPartDefinition.
 */
#pragma once
// A part of an artefact cache package.

#include "buildinfo/vn_export.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPartDefinition.hpp"

namespace mdlref {

class VN_EXPORT PackagedModelOPCPartDefinition : public ModelRefOPCPartDefinition {
public:
    // The first four parameters share one type, so swapped arguments still compile.
    PackagedModelOPCPartDefinition(vnsvString source, vnsvString destination, vnsvString purpose, vnsvString type,
                                   std::vector<vnsvString> parameters);
    ~PackagedModelOPCPartDefinition() override;
};

} // namespace mdlref
