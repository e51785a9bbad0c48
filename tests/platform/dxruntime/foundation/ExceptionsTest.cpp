#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

// The fatal exception is not a foundation exception: code that turns those into diagnostics lets it pass.
static_assert(!std::is_base_of_v<fl::except::IException, Korbelt::System::FatalException>);
static_assert(std::is_base_of_v<std::exception, Korbelt::System::FatalException>);

using Mixed = Vantric::DataType::OutputPortCannotAcceptMixedDataType;

TEST(FoundationExceptions, AMessageExceptionIsCaughtByEveryInterfaceWithItsIdentifierAndText)
{
    const std::string text = "Output port 2 of 'a/b' cannot accept a signal of mixed data types.";
    try {
        throw fl::except::Exception<Mixed>(2, u"a/b");
    } catch (const fl::except::IUserException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:DataType:OutputPortCannotAcceptMixedDataType");
        EXPECT_EQ(e.get_message_id(), resource_core::BaseMsgID(Mixed(2, u"a/b")));
        EXPECT_EQ(std::string(e.what()), text);
    }
    const fl::except::Exception<Mixed, std::runtime_error> copy = fl::except::Exception<Mixed, std::runtime_error>(Mixed(2, u"a/b"));
    try {
        throw copy;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), text);
        const auto* asId = dynamic_cast<const fl::except::IMsgIDException*>(&e);
        ASSERT_NE(asId, nullptr);
        EXPECT_EQ(fl::except::IMsgIDException::get_error_id(Vantric::dialog::Classic_CB()), "Vantric:dialog:Classic_CB");
    }
    EXPECT_THROW(throw fl::except::Exception<Vantric::dialog::Classic_CB>(), fl::except::IException);
}

TEST(FoundationExceptions, OutOfMemoryAndFatalExceptionsDescribeThemselves)
{
    EXPECT_THROW(throw fl::except::bad_alloc(), std::bad_alloc);
    EXPECT_THROW(throw fl::except::bad_alloc(), fl::except::IException);

    EXPECT_STREQ(Korbelt::System::FatalException(-1).what(), "FatalException(assert)");
    EXPECT_STREQ(Korbelt::System::FatalException(0).what(), "FatalException(unknown)");
    EXPECT_STREQ(Korbelt::System::FatalException(11).what(), "FatalException");
    EXPECT_EQ(Korbelt::System::FatalException(11).message(), nullptr);

    const Korbelt::System::FatalException withMessage{Vantric::dialog::Classic_CB()};
    EXPECT_STREQ(withMessage.what(), "Classic");
    ASSERT_NE(withMessage.message(), nullptr);
    EXPECT_EQ(withMessage.message()->getKey(), "Classic_CB");
}
