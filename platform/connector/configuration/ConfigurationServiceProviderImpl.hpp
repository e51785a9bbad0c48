#pragma once
// The configuration service's provider: its requests on a configuration store. A get answers with
// the option as the store shows it (secrets redacted) or with no option; a set writes the value with
// its source and answers with the option as it then applies (redacted the same way); a keys request
// answers with the keys under the request's text ("" for every key).
//
// Header-only: it implements the provider interface of connapi_configuration (link that library).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/configuration/ConfigurationGet.hpp"
#include "connector/api/configuration/ConfigurationKeys.hpp"
#include "connector/api/configuration/ConfigurationKeysResponse.hpp"
#include "connector/api/configuration/ConfigurationOptionResponse.hpp"
#include "connector/api/configuration/ConfigurationServiceProvider.hpp"
#include "connector/api/configuration/ConfigurationSet.hpp"
#include "platform/connector/standin/StandIn.hpp"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace connector::configuration {

class VN_EXPORT ConfigurationServiceProviderImpl final
    : public standin::StandIn<ConfigurationServiceProviderImpl, ConfigurationServiceProvider,
                              std::shared_ptr<Configuration>> {
public:
    // The provider's base is made first; then the store goes in as its implementation's store.
    explicit ConfigurationServiceProviderImpl(std::shared_ptr<Configuration> store) : StandIn(std::move(store)) {}
    ~ConfigurationServiceProviderImpl() override = default;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationGet>&& request, Address&&,
                                            std::shared_ptr<Context>&&) override
    {
        return answer([&] { return optionAnswer(store().getOption(request->key)); });
    }

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationSet>&& request, Address&&,
                                            std::shared_ptr<Context>&&) override
    {
        return answer([&] {
            Configuration& configuration = store();
            configuration.setOption(request->key, request->value, request->source).get();
            return optionAnswer(configuration.getOption(request->key));
        });
    }

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<ConfigurationKeys>&& request, Address&&,
                                            std::shared_ptr<Context>&&) override
    {
        return answer([&] {
            std::set<std::string> keys = store().getKeysWithPrefix(request->text);
            return std::unique_ptr<Message>(std::make_unique<ConfigurationKeysResponse>(std::move(keys)));
        });
    }

private:
    Configuration& store() const
    {
        const auto& configuration = input<0>();
        if (!configuration) {
            throw std::runtime_error("The configuration service has no store.");
        }
        return *configuration;
    }

    static std::unique_ptr<Message> optionAnswer(std::unique_ptr<Option> option)
    {
        if (!option) {
            return std::make_unique<ConfigurationOptionResponse>();
        }
        return std::make_unique<ConfigurationOptionResponse>(*option);
    }

    template <class F>
    static Future<std::unique_ptr<Message>> answer(F&& work)
    {
        try {
            return makeReadyFuture(work());
        } catch (...) {
            return makeFailedFuture<std::unique_ptr<Message>>(std::current_exception());
        }
    }
};

} // namespace connector::configuration
