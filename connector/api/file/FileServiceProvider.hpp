/*
 * Declares the abstract receiver of file requests, with one overload of handle for each request
 * type, so the static type of the request pointer picks the function. Each overload gets the
 * request, an address and a shared context, and answers later through a Future of a base Message
 * pointer.
 */
#pragma once
// Receives the requests of the file service. The connector hands each request to the handle of its
// own type; the file service implements them.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/ServiceProviderAPI.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::file::v1 {

// Forward declarations are enough because the handles name these types only inside unique_ptr
// references. The request headers include this one, so including them here would form a cycle. An
// implementation that reads or destroys a request needs that request's own header.
class VN_EXPORT CreateFile;
class VN_EXPORT OpenOrCreateFile;
class VN_EXPORT OpenFile;
class VN_EXPORT UpdateFile;
class VN_EXPORT CloseFile;
class VN_EXPORT RenameFile;
class VN_EXPORT MoveFile;
class VN_EXPORT DeleteFile;
class VN_EXPORT ListFolder;

// Passes itself to its base as the template argument, so the base can name this provider type. A
// derived class stays abstract until it overrides all the handles.
class VN_EXPORT FileServiceProvider : public connector::ServiceProviderAPI<FileServiceProvider> {
public:
    // Pure but defined in the source file, since destroying an implementation runs this destructor
    // too.
    ~FileServiceProvider() override = 0;

    // One handle per request type, in this order: implementations outside the connector rely on it.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<CreateFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    // The arguments are rvalue references, so ownership passes only when the implementation moves
    // from them. Work that goes on after the return must move them out first, or the references
    // may dangle.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<OpenOrCreateFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<OpenFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<UpdateFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<CloseFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<RenameFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<MoveFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<DeleteFile>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
    // A new handle belongs after this one: placed earlier, it could shift the virtual table slots
    // that already built implementations use.
    virtual Future<std::unique_ptr<Message>> handle(std::unique_ptr<ListFolder>&& request, Address&& address,
                                                    std::shared_ptr<Context>&& context) = 0;
};

} // namespace connector::file::v1
