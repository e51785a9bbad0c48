// The graphical interface record: its defaults, its adders, and its model-file form written and read
// back, with what the reader refuses.

#include "messages/Vantric/ModelFile.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelfileio/vnsStream.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace GraphicalInterface;

// Turns a record into model-file text in memory. The record goes out under the name child, the
// same name the reading tests pass to read(), and finish() runs before the text is taken from the
// stream. withTestPoints goes straight to write() and decides whether the test-pointed signals are
// included.
std::string written(const vnsGraphicalInterface& record, bool withTestPoints = true)
{
    std::ostringstream out;
    vns::writer::blockDiagramXML writer(out);
    record.write(writer, vnsvString(u"child"), withTestPoints, false);
    writer.finish();
    return out.str();
}

// A record with at least one element in every list and every flag away from its default.
vnsGraphicalInterface fullRecord()
{
    // A field that the writer or reader dropped would still compare equal after a round trip if it
    // held its default here. A field added to the record therefore needs a value in this function
    // before the round-trip and refusal tests cover it.
    vnsGraphicalInterface r;
    const Inport in(vnsvString(u"In 1"), vnsvString(u"sig"), vnsvString(u"m/s"), vnsvString(u"<sig>"),
                    vnsvString(u"BusA"), Inport::LATCH_INPUT, true);
    // The adders get the addresses of locals that end with this function, so the returned record
    // is usable only because they copy what they are given.
    r.addInport(&in);
    const Outport out(vnsvString(u"Out1"), vnsvString(u"y"), vnsvString(u"inherit"), vnsvString(), vnsvString(), true);
    r.addOutport(&out);
    Trigport trig;
    trig.name = u"Trigger";
    trig.triggerType = "function-call";
    trig.statesWhenEnabling = "held";
    r.addTrigport(trig);
    r.addEnableport(Enableport(u"Enable", "reset"));
    r.connports.emplace_back(vnsvString(u"LConn1"), vnsvString(u"LEFT_SIDE"), vnsvString(u"electrical"));
    r.modelVersion = vnsvString(u"1.7");
    r.paramArgNames = vnsvString(u"k,Gain1.Gain");
    r.modelReferenceNames.emplace_back(u"child/Sub/M|grandchild");
    ExternalFileReference ref;
    ref.path = vnsvString(u"child/M");
    ref.reference = vnsvString(u"grandchild.vnx");
    ref.type = ExternalFileReference::MODEL_BLOCK;
    ref.sid = vnsvString(u"12");
    r.addExternalFileReference(&ref);
    r.provideFunction({u"f", u"Gy = f(u)", u"a/b/"});
    r.requiredFunctions.push_back({u"g"});
    TestPointedSignal tp(vnsvString(u"s"), vnsvString(u"child/G"), 3, true, false, vnsvString(u"t"), true, -4, false, 5,
                         true);
    tp.pathList.emplace_back(vnsvString(u"child/G"), 1);
    // Two path entries with different numbers let the round trip notice a lost entry or a changed
    // order.
    tp.pathList.emplace_back(vnsvString(u"child/H"), 2);
    r.addTestPointedSignal(&tp);
    r.resetEvents.push_back({vnsvString(u"r1"), true});
    const PeriodicEvent ev{vnsvString(u"0.01"), vnsvString(u"0.005"), vnsvString(u"1")};
    r.addPeriodicEvent(&ev);
    const ParameterArgument arg(vnsvString(u"k"), vnsvString(u"k"), vnsvString(u"<Model Workspace>"), vnsvString(), true);
    r.addParameterArgument(&arg);
    r.hasInitializeEvent = true;
    r.hasTerminateEvent = true;
    r.isExportFunctionModel = true;
    r.hasParameterArgumentInfo = true;
    // Off is the non-default value here, since a new record has this flag on, unlike the four
    // flags set above.
    r.orderedModelArguments = false;
    return r;
}

} // namespace

TEST(GraphicalInterfaceRecord, ANewRecordIsEmptyWithOrderedArgumentsOn)
{
    const vnsGraphicalInterface r;
    EXPECT_TRUE(r.inports.empty() && r.outports.empty() && r.trigports.empty() && r.enableports.empty());
    EXPECT_TRUE(r.connports.empty() && r.modelReferenceNames.empty() && r.externalFileReferences.empty());
    EXPECT_TRUE(r.providedFunctions.empty() && r.requiredFunctions.empty() && r.testPointedSignals.empty());
    EXPECT_TRUE(r.resetEvents.empty() && r.periodicEvents.empty() && r.parameterArguments.empty());
    EXPECT_TRUE(r.modelVersion.empty() && r.paramArgNames.empty());
    EXPECT_FALSE(r.hasInitializeEvent || r.hasTerminateEvent || r.isExportFunctionModel || r.hasParameterArgumentInfo);
    EXPECT_TRUE(r.orderedModelArguments);
}

TEST(GraphicalInterfaceRecord, AddersAppendCopiesThatShareTheInternedTexts)
{
    vnsGraphicalInterface r;
    const vnsvString bus(u"BusRecordTest");
    // The interned text may have other holders, and bus itself is one, so the later check is on
    // the difference from this baseline and not on an absolute count.
    const long before = bus.use_count();
    {
        const Inport in(vnsvString(u"a"), vnsvString(), vnsvString(u"inherit"), vnsvString(), bus, Inport::NO_LATCH, false);
        r.addInport(&in);
        // Adding the same inport again gives a second entry; equal ports are not merged.
        r.addInport(&in);
    }
    // A null pointer is ignored, so the size checked next is still 2 and not 3.
    r.addInport(nullptr);
    ASSERT_EQ(r.inports.size(), 2U);
    // The local inport gave up its own reference at the end of the block. The two extra uses are
    // the two stored copies, which share the text instead of duplicating it.
    EXPECT_EQ(bus.use_count(), before + 2);
    EXPECT_EQ(r.inports[1].busName, bus);
}

TEST(GraphicalInterfaceRecord, WrittenAndReadBackItIsEqualOnEveryField)
{
    const vnsGraphicalInterface original = fullRecord();
    vnsGraphicalInterface back;
    back.read(written(original), vnsvString(u"child"));
    EXPECT_TRUE(back == original);
    // And one field changed is seen by the comparison.
    back.testPointedSignals[0].pathList[1].second = 3;
    // The change is deep inside the record: the second path entry of the first signal goes from 2
    // to 3. Equality has to descend into nested lists to see it, and without that the check above
    // would prove little.
    EXPECT_FALSE(back == original);
}

TEST(GraphicalInterfaceRecord, WithoutTestPointsTheSignalsAreLeftOut)
{
    vnsGraphicalInterface back;
    back.read(written(fullRecord(), false), vnsvString(u"child"));
    EXPECT_TRUE(back.testPointedSignals.empty());
    // The inport still arrives, which shows that the record was really read and that only the
    // signals are missing.
    EXPECT_EQ(back.inports.size(), 1U);
}

TEST(GraphicalInterfaceRecord, WhatTheReaderCannotReadGetsItsDiagnosticAndChangesNothing)
{
    const std::string good = written(fullRecord());
    // The good text up to its first Inport tag, leaving the GraphicalInterface and ModelFile
    // elements open. A case appends one bad element and the two end tags, so that element is the
    // only thing wrong with it. This relies on the writer spelling the tag exactly this way.
    const std::string inportOpen = good.substr(0, good.find("<Inport>"));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not XML", "GraphicalInterface { }"},
        {"document type",
         "<?xml version=\"1.0\"?><!DOCTYPE GraphicalInterface [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<GraphicalInterface>&x;</GraphicalInterface>"},
        {"no record", "<ModelFile><BlockDiagram/></ModelFile>"},
        {"missing flag", "<GraphicalInterface><P name=\"ModelVersion\" kind=\"string\" value=\"\"/></GraphicalInterface>"},
        {"unknown element", inportOpen + "<Unknown/></GraphicalInterface></ModelFile>"},
        {"bad latch",
         inportOpen + "<Inport><P name=\"Name\" value=\"a\"/><P name=\"SignalName\" value=\"\"/>"
                      "<P name=\"UnitExpr\" value=\"\"/><P name=\"DisplayName\" value=\"\"/><P name=\"BusName\" value=\"\"/>"
                      "<P name=\"Latch\" value=\"7\"/><P name=\"OutputFunctionCall\" value=\"off\"/></Inport>"
                      "</GraphicalInterface></ModelFile>"},
        {"missing name",
         inportOpen + "<RequiredFunction/></GraphicalInterface></ModelFile>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a record full of non-default values, so a read that cleared or
        // overwrote anything before failing would be noticed.
        vnsGraphicalInterface r = fullRecord();
        try {
            r.read(c.text, vnsvString(u"child"));
            ADD_FAILURE() << "read";
        } catch (const fl::except::IMsgIDException& e) {
            // Every cause gives the same identifier; SCOPED_TRACE above tells which case failed.
            EXPECT_EQ(e.get_message_id().getName(), "Vantric:ModelFile:CannotReadGraphicalInterface");
        }
        // Checked after the handler, so it holds whether or not read() threw. It requires that a
        // failed read leaves no partly filled record behind.
        EXPECT_TRUE(r == fullRecord());
    }
}

TEST(GraphicalInterfaceRecord, ARecordNestedDeeperThanTheBoundIsRefusedByTheParser)
{
    // The 300 elements are all closed again below, so the text is well formed and depth is what
    // the parser has to object to.
    std::string text = "<GraphicalInterface>";
    for (int i = 0; i < 300; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < 300; ++i) {
        text += "</a>";
    }
    text += "</GraphicalInterface>";
    vnsGraphicalInterface r;
    try {
        r.read(text, vnsvString(u"deep"));
        ADD_FAILURE() << "read";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:ModelFile:CannotReadGraphicalInterface");
        // An unknown element is refused under the same identifier, so only the word in the message
        // shows that the depth bound was the reason.
        EXPECT_NE(std::string(e.what()).find("deeper"), std::string::npos) << e.what();
    }
}

TEST(GraphicalInterfaceStream, AFileBufferReadsBackTheRecord)
{
    const std::string dir = ::testing::TempDir();
    // The process number keeps test processes that run at the same time from sharing one file.
    const std::string file = dir + "/gi-stream-" + std::to_string(::getpid()) + ".xml";
    {
        std::ofstream out(file, std::ios::binary);
        // The inner block closes the stream, which flushes the text to disk before it is read
        // back.
        out << written(fullRecord());
    }
    const vnsStream stream = vnsStream::getFileBuffer(vnsvString(fl::i18n::to_ustring(file)));
    vnsGraphicalInterface back;
    back.read(stream, vnsvString(u"child"));
    EXPECT_TRUE(back == fullRecord());
    // Removing the file also sets up the next check, which asks for the same path and must now
    // fail.
    std::remove(file.c_str());

    try {
        vnsStream::getFileBuffer(vnsvString(fl::i18n::to_ustring(file)));
        ADD_FAILURE() << "a missing file was read";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), "Vantric:ModelFile:CannotLoad");
    }
    // A stream that holds no record leaves the record as it was.
    vnsGraphicalInterface unchanged = fullRecord();
    // This stream is built from text and not from a file, and its only tag is never closed.
    EXPECT_THROW(unchanged.read(vnsStream(std::string("<notARecord")), vnsvString(u"child")), fl::except::IException);
    EXPECT_TRUE(unchanged == fullRecord());
}
