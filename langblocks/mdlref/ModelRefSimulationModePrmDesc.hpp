#pragma once
// The descriptor of a model block's SimulationMode: an enumeration whose value is read and written
// through the block's simulation-mode accessors (so dialog edits and programmatic sets obey the
// same protected-model rules), and which writes its choice text to the model file, leaving out a
// default value when asked to.

#include "buildinfo/vn_export.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"

class VN_EXPORT ModelRefSimulationModePrmDesc : public VNEnumPrmDesc<VNBlock, int, VNBlock> {
public:
    // The choice table is the simulation-mode table (not owned); the value lives in the block.
    ModelRefSimulationModePrmDesc(const char* name, const char* alias, const vnsvStringOrID& prompt, VNPrmAttribs attribs,
                                  const EnumMsgIds* table, VnFeature* feature, ParamCategory category);
    ~ModelRefSimulationModePrmDesc() override;

    VNPrmDesc* clone() const override;
    void bdWrite_Impl(VNRootBD* diagram, VNSVKRObjectBase* object, int index, vns::writer::blockDiagram* writer,
                      bool skipDefault, BdWriterFunctor& functor) const override;
    int getEnumValue(VNSVKRObjectBase* object, int index, bool flag) const override;
    vnsvDiagnosticImpl* setEnumValue(VNSVKRObjectBase* object, int index, int value, bool flag) const override;

protected:
    ModelRefSimulationModePrmDesc(const ModelRefSimulationModePrmDesc& other);
};
