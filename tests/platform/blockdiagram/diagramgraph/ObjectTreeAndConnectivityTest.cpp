#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"

#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(QBInterface, ReferencesShareTheirObjectAndAreCounted)
{
    const QBClass base("Base");
    const QBClass derived("Derived", &base);
    const long before = QBInterface::liveReferences();
    const QBInterface object(&derived);
    std::unique_ptr<QBInterface> reference(object.getReference());
    EXPECT_TRUE(reference->refersToSameObject(object));
    EXPECT_FALSE(QBInterface(&derived).refersToSameObject(object));
    EXPECT_EQ(reference->getClass(), &derived);
    EXPECT_EQ(reference->getClass()->getSuperClass(), &base);
    EXPECT_EQ(QBInterface::liveReferences(), before + 2);
    reference.reset();
    EXPECT_EQ(QBInterface::liveReferences(), before + 1);
}

TEST(QBInterface, ClassesAndApplicationsAreFoundByNameWhileTheyLive)
{
    const QBInterface probe(nullptr);
    EXPECT_EQ(probe.getDatabaseClass("QBTestClass"), nullptr);
    EXPECT_EQ(QBInterface::getApplication("QBTestApp"), nullptr);
    {
        const QBClass c("QBTestClass");
        QBApplication app("QBTestApp", true);
        app.addLocalClass(&c);
        EXPECT_EQ(probe.getDatabaseClass("QBTestClass"), &c);
        EXPECT_EQ(QBInterface::getApplication("QBTestApp"), &app);
        ASSERT_NE(app.getObject(), nullptr);
        EXPECT_EQ(app.getLocalClassSearchOptional(app.getObject(), "QBTestClass", 0), &c);
        EXPECT_EQ(app.getLocalClassSearchOptional(app.getObject(), "Other", 0), nullptr);
        const QBApplication bare("QBTestApp2", false);
        EXPECT_EQ(bare.getObject(), nullptr);
    }
    EXPECT_EQ(probe.getDatabaseClass("QBTestClass"), nullptr);
    EXPECT_EQ(QBInterface::getApplication("QBTestApp"), nullptr);
}

TEST(ConnectivityTransaction, RecordsOpeningsAnnouncementsAndClosingsInOrder)
{
    ConnectivityTransaction::clearRecording();
    vntest::DiagramBuilder b;
    auto& block = b.block(GROUND_BLOCK, u"G", 0, 0);
    {
        const ConnectivityTransaction::ConnectivityTransactionForVariants t;
        EXPECT_EQ(ConnectivityTransaction::openCount(), 1);
        ConnectivityTransaction::portsOnVariantBasedBlockChanged(&block);
    }
    EXPECT_EQ(ConnectivityTransaction::openCount(), 0);
    EXPECT_EQ(ConnectivityTransaction::recordedTexts(), (std::vector<std::string>{"open", "G", "close"}));
    ASSERT_EQ(ConnectivityTransaction::recordedEvents().size(), 3U);
    EXPECT_EQ(ConnectivityTransaction::recordedEvents()[1].block, &block);
    ConnectivityTransaction::clearRecording();
    EXPECT_TRUE(ConnectivityTransaction::recordedEvents().empty());
}
