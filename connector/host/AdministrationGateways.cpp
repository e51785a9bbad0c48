// The two administration gateways: commands of the administration service that the framework
// holds, run and listed for the desktop. Each starts the host first; without a tracked service the
// answer is an empty text.

#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"

#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/codecvt_ustring_to_string.hpp"

#include <mutex>
#include <string>
#include <vector>

using namespace connhost;

namespace {

std::shared_ptr<connector::administration::Administration> trackedAdministration()
{
    if (administrationTracker && !administrationTracker->IsEmpty()) {
        return administrationTracker->GetService();
    }
    return nullptr;
}

void answerWith(dxArray_tag** outputs, const std::string& answer)
{
    outputs[0] = matrix::to_dravex(matrix::create(answer.data(), answer.size()));
}

} // namespace

void connhostExecuteAdminCommand(int, dxArray_tag** outputs, int, const dxArray_tag** inputs)
{
    std::lock_guard<std::mutex> lock(hostMutex);
    start();
    const fl::i18n::codecvt_ustring_to_string toUtf8("UTF-8", true);
    const std::string name = matrix::get_string(inputs[0]);
    const dxArray_tag* cell = inputs[1];
    matrix::_complete_opaque_dimensions(cell);
    std::size_t count = 1;
    const std::size_t* dims = dxGetDimensions(cell);
    for (std::size_t d = 0; d < dxGetNumberOfDimensions(cell); ++d) {
        count *= dims[d];
    }
    std::vector<std::string> arguments;
    arguments.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        arguments.push_back(matrix::get_string(dxGetCell(cell, i), toUtf8));
    }
    std::string answer;
    if (auto administration = trackedAdministration()) {
        answer = administration->executeCommand(name, arguments).get();
    }
    answerWith(outputs, answer);
}

void connhostListAdminCommands(int, dxArray_tag** outputs, int, const dxArray_tag**)
{
    std::lock_guard<std::mutex> lock(hostMutex);
    start();
    std::string answer;
    if (auto administration = trackedAdministration()) {
        for (const auto& command : administration->listCommands().get()) {
            answer += command.name;
            answer += " - ";
            answer += command.description;
            answer += '\n';
        }
    }
    answerWith(outputs, answer);
}
