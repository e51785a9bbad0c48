#pragma once
// A model-file writer functor that records each write: "name=text/type" for a text value,
// "name=[n]/type" for an array value of n elements.

#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <string>
#include <vector>

namespace vntest {

class RecordingBdWriter : public BdWriterFunctor {
public:
    void writeTextValue(const VNPrmDesc*, vns::writer::blockDiagram*, const char* name, const char* text,
                        int prmType) override
    {
        writes.push_back(std::string(name) + "=" + text + "/" + std::to_string(prmType));
    }
    void writeArrayValue(const VNPrmDesc*, vns::writer::blockDiagram*, const char* name, const dxArray_tag* value,
                         int prmType) override
    {
        writes.push_back(std::string(name) + "=[" + std::to_string(dxGetNumberOfElements(value)) + "]/" +
                         std::to_string(prmType));
    }

    std::vector<std::string> writes;
};

} // namespace vntest
