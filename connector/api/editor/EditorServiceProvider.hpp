#pragma once
// Receives the requests of the editor service, each at the handle of its own type.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::editor::v1 {

class VN_EXPORT SyntaxHighlighting;
class VN_EXPORT FormatCode;
class VN_EXPORT CodeAnalyzer;
class VN_EXPORT OpenOrCreateInEditor;
class VN_EXPORT OpenToLineInEditor;

class VN_EXPORT EditorServiceProvider : public connector::ServiceProviderAPI<EditorServiceProvider> {
public:
    ~EditorServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<SyntaxHighlighting>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<FormatCode>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<CodeAnalyzer>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<OpenOrCreateInEditor>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<OpenToLineInEditor>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::editor::v1
