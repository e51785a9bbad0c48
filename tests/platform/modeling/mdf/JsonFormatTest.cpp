/*
 * Checks the JSON form of a model in both directions: what the serializer writes, what the parser
 * rebuilds, and what either of them refuses. The fixture fills one model, which is written, read
 * back and compared by element names, since names survive even when ids are remapped. The parser
 * tests instead assemble small texts from string helpers, put one fault into each, and compare the
 * message id and the place named in the message. Those tests have no fixture, so they call pkg()
 * first to have the test metaclasses in place before a text names them.
 */
#include "platform/modeling/mdf/io/JsonParser.hpp"
#include "platform/modeling/mdf/io/JsonSerializer.hpp"

#include "platform/dxruntime/foundation/IMsgIDException.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using mdf::core::Element;
using mdf::core::ElementImpl;
using mdf::core::Model;
using mdf::core::Value;
using mdf::core::io::JsonParser;
using mdf::core::io::JsonSerializer;
using mdftest::pkg;

// createElement hands back a pointer that already carries a reference for the caller, so the
// handle adopts it. Counting it again would leave one reference that nobody drops.
Element make(const Model& model, const mdf::core::meta::Class& cls, const std::u16string& name)
{
    Element e(model->createElement(cls, boost::uuids::nil_uuid()), mdf::core::adoptReference);
    e->setName(name);
    return e;
}

// Empty data gives an empty value, which clears the property; the refusal test below uses this to
// undo its changes.
void set(const Element& e, const mdf::core::meta::Property* p, Value::Data data)
{
    e->setValue(*p, Value(*p, std::move(data)));
}

// The collection itself decides where the target goes: a sequence appends, while a keyed one sorts
// it in. Adding b and then a to byName reads back as a, b.
void add(const Element& e, const mdf::core::meta::Property* p, const Element& target)
{
    e->insertValue(*p, Value(*p, target));
}

// Names come in the collection's own order and with repeats, so comparing the result checks order
// and duplicates as well as membership.
std::vector<std::u16string> namesIn(const Element& e, const mdf::core::meta::Property* p)
{
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < e->getCount(*p); ++i) {
        names.push_back(e->getAt(*p, i)->getName());
    }
    return names;
}

// Searches contained elements as well as top-level ones and returns the first match. An unknown
// name gives an empty handle, and using the arrow on that throws.
Element byName(const Model& model, const std::u16string& name)
{
    for (ElementImpl* e : model->getElements()) {
        if (e->getName() == name) {
            return Element(e);
        }
    }
    return Element();
}

// Every kind of property of the test metamodel, in one model.
class JsonForm : public ::testing::Test {
protected:
    // Runs after the member initializers below, so the elements exist by now and only their values
    // and links are filled in.
    JsonForm()
    {
        set(root, pkg().number, std::int64_t{-7});
        set(root, pkg().flag, true);
        set(root, pkg().text, std::u16string(u"Gr\u00fc\u00dfe \U0001F600 \"quoted\"\n"));
        set(root, pkg().words, mdf::core::Words{0, 1, 0xFFFFFFFFU});
        // b goes in before a, against both the order of creation and the order of names. A reader
        // that sorted or followed the elements list would give a, b and be noticed.
        add(root, pkg().children, b);
        add(root, pkg().children, a);
        // The same target twice in a row: refs keeps duplicates, so a, a, special has to come back
        // with its three entries.
        add(root, pkg().refs, a);
        add(root, pkg().refs, a);
        add(root, pkg().refs, special);
        set(root, pkg().favourite, special);
        add(root, pkg().tags, a);
        add(root, pkg().byName, b);
        add(root, pkg().byName, a);
        set(a, pkg().number, std::int64_t{2});
        set(b, pkg().number, std::int64_t{1});
        // a2 enters the collection while its number is still unset and gets its 9 only afterwards.
        // This also makes special its container.
        add(special, pkg().byNumber, a2);
        set(a2, pkg().number, std::int64_t{9});
    }

    // Pretty printing is on, so callers that want the one-line form use a serializer of their own.
    std::string text(const Model& m) const
    {
        JsonSerializer s;
        s.setPrettyPrint(true);
        return s.serializeToString(m);
    }

    // Members are initialized in the order of declaration, so the model has to stand before the
    // elements made in it. The order of the elements matters too: other, root and special stay
    // uncontained, and the top-level check expects them in just this order.
    Model model = Model::create(boost::uuids::nil_uuid());
    Element other = make(model, pkg().other, u"other");
    Element root = make(model, pkg().item, u"root");
    Element a = make(model, pkg().item, u"a");
    Element b = make(model, pkg().item, u"b");
    Element special = make(model, pkg().specialItem, u"special");
    Element a2 = make(model, pkg().item, u"a2");
};

// Takes the model read back and looks its elements up by name, so it serves for kept and for
// remapped ids alike. A failed ASSERT leaves this function only, and the calling test goes on.
void expectSameContent(const Model& back)
{
    const Element root = byName(back, u"root");
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root->getValue(*pkg().number).asInteger(), -7);
    EXPECT_TRUE(root->getValue(*pkg().flag).asBool());
    EXPECT_EQ(root->getValue(*pkg().text).asString(), u"Gr\u00fc\u00dfe \U0001F600 \"quoted\"\n");
    // 0xFFFFFFFF is the largest 32-bit word; it would come back changed if the words passed
    // through a signed 32-bit number.
    EXPECT_EQ(root->getValue(*pkg().words).asWords(), (mdf::core::Words{0, 1, 0xFFFFFFFFU}));
    EXPECT_EQ(namesIn(root, pkg().children), (std::vector<std::u16string>{u"b", u"a"}));
    EXPECT_EQ(namesIn(root, pkg().refs), (std::vector<std::u16string>{u"a", u"a", u"special"}));
    EXPECT_EQ(root->getValue(*pkg().favourite).asElement()->getName(), u"special");
    EXPECT_EQ(namesIn(root, pkg().tags), (std::vector<std::u16string>{u"a"}));
    // Added as b, a but read as a, b, because the keyed collection orders by its key.
    EXPECT_EQ(namesIn(root, pkg().byName), (std::vector<std::u16string>{u"a", u"b"}));
    // The way back of the containment is restored by containing.
    EXPECT_EQ(byName(back, u"a")->getValue(*pkg().owner).asElement(), root);
    EXPECT_EQ(byName(back, u"a")->getContainer(), root);
    const Element special = byName(back, u"special");
    EXPECT_TRUE(special->isA(pkg().specialItem));
    EXPECT_EQ(namesIn(special, pkg().byNumber), (std::vector<std::u16string>{u"a2"}));
    EXPECT_EQ(byName(back, u"a2")->getContainer(), special);
    // Never set stays unset.
    EXPECT_TRUE(special->getValue(*pkg().number).isEmpty());
    // An unset property must come back empty and not as an empty text.
    EXPECT_TRUE(byName(back, u"a")->getValue(*pkg().text).isEmpty());
    // The top-level elements in the order they were made.
    std::vector<std::u16string> top;
    // Contained elements are left out here: a and b belong to root, and a2 belongs to special.
    for (const Element& e : back->getTopLevelElements()) {
        top.push_back(e->getName());
    }
    EXPECT_EQ(top, (std::vector<std::u16string>{u"other", u"root", u"special"}));
}

TEST_F(JsonForm, ReadsBackWhatItWroteWithTheSameIds)
{
    const std::string written = text(model);
    // The way back to the container is not written, since the containment already says it. The
    // parsed model has it all the same, which expectSameContent checks.
    EXPECT_EQ(written.find("\"owner\""), std::string::npos);
    JsonParser parser;
    const Model back = parser.parseString(written);
    expectSameContent(back);
    EXPECT_EQ(back->getUuid(), model->getUuid());
    EXPECT_EQ(byName(back, u"root")->getUuid(), root->getUuid());
    EXPECT_EQ(back->getNumElements(), model->getNumElements());
    // Writing the parsed model again must give the same bytes, so the text depends on the content
    // and not on how the model came about.
    EXPECT_EQ(text(back), written);
}

TEST_F(JsonForm, RemappingGivesEveryElementAndTheModelAFreshId)
{
    JsonParser parser;
    parser.setShouldRemapUuids(true);
    const Model back = parser.parseString(text(model));
    // The links must have followed the new ids, or the references would lead nowhere or to other
    // elements.
    expectSameContent(back);
    EXPECT_NE(back->getUuid(), model->getUuid());
    // Holds the old ids as texts. None of the new elements may carry one of them, not even one
    // that belonged to a different element.
    std::set<std::string> before;
    for (const ElementImpl* e : model->getElements()) {
        before.insert(boost::uuids::to_string(e->getUuid()));
    }
    for (const ElementImpl* e : back->getElements()) {
        EXPECT_EQ(before.count(boost::uuids::to_string(e->getUuid())), 0U);
    }
}

TEST_F(JsonForm, OnOneLineWithoutPrettyPrinting)
{
    JsonSerializer s;
    // The text property of root contains a newline itself. It must be escaped inside the JSON
    // string, so no raw line break is left in the output.
    EXPECT_EQ(s.serializeToString(model).find('\n'), std::string::npos);
    EXPECT_NE(text(model).find("\n  \"version\": 1,\n"), std::string::npos);
}

TEST_F(JsonForm, WhatCannotBeWrittenFaithfullyIsRefused)
{
    const Model elsewhere = Model::create(boost::uuids::nil_uuid());
    // The element lives in the other model, so its id would name nothing in the text of this one.
    const Element stranger = make(elsewhere, pkg().item, u"stranger");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* id;
    };
    // The lambdas capture by reference and run one at a time in the loop, while stranger and the
    // fixture's elements are still alive.
    const Case cases[] = {
        {"a reference into another model", [&] { set(a, pkg().favourite, stranger); },
         "mdf:messages:JsonForeignReference"},
        {"an unpaired surrogate", [&] { set(b, pkg().text, std::u16string(u"x") + char16_t(0xD800)); },
         "mdf:messages:JsonInvalidText"},
    };
    // The cases share one model. Both changed properties are cleared at the end of each round, so
    // the fault of one case cannot be what the next one trips over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        try {
            // The result is dropped on purpose: the call has to throw, and the line after it is
            // reached only if it did not.
            text(model);
            ADD_FAILURE() << "no exception";
        } catch (const fl::except::IMsgIDException& e) {
            EXPECT_EQ(e.get_error_id(), c.id) << e.what();
        }
        set(a, pkg().favourite, {});
        set(b, pkg().text, {});
    }
}

// One element document: the element objects as given.
std::string doc(const std::string& elements)
{
    // The arguments are raw JSON, joined by commas by the caller. An empty string gives an empty
    // elements list, and anything malformed goes in as it is, which the refusal cases rely on.
    return R"({"format": "mdf.core.model+json", "version": 1, "model": "00000000-0000-4000-8000-000000000000", )"
           R"("elements": [)" +
           elements + "]}";
}

// The properties are the raw members between the braces, so an empty string gives an empty object.
// For instance, "number": 1.5 ends up as "properties": {"number": 1.5}.
std::string item(const char* id, const std::string& properties, const char* cls = "test.mdf.Item")
{
    return std::string(R"({"metaclass": ")") + cls + R"(", "id": ")" + id + R"(", "name": "n", "properties": {)" +
           properties + "}}";
}

// Ids in the form the parser accepts, lower case with dashes; the cases below show that the same
// digits without dashes or in upper case are refused.
constexpr const char* kA = "00000000-0000-4000-8000-00000000000a";
constexpr const char* kB = "00000000-0000-4000-8000-00000000000b";

// The parse fails with the message and the text in it.
void expectRefused(const std::string& text, const char* id, const std::string& inMessage)
{
    // An exception of another type is not caught here and fails the test through the framework.
    try {
        JsonParser().parseString(text);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IMsgIDException& e) {
        EXPECT_EQ(e.get_error_id(), id) << e.what();
        // A search for a part of the message, so a case may give as little as "5 given" or spell
        // out the whole place.
        EXPECT_NE(std::string(e.what()).find(inMessage), std::string::npos) << e.what();
    }
}

TEST(JsonParse, RefusesBadTextsWithTheFaultAndThePlace)
{
    // The texts name their metaclasses, and the parser can resolve such a name only if the class
    // exists. Without this call a case could fail with an unknown metaclass instead of its own
    // fault.
    static_cast<void>(pkg());
    struct Case {
        const char* what;
        std::string text;
        const char* id;
        const char* place;
    };
    // Places are paths into the text with indexes from 0, so the second of two elements is
    // /elements/1. The numbers sit just past their limits: 4294967296 is one more than a 32-bit
    // word holds, and 9223372036854775808 is one more than the largest signed 64-bit integer. The
    // truncated text keeps 40 bytes, so its fault lies at byte 40, where the input ends. For the
    // nesting case, four levels are already used up by the document, the list, the element and its
    // properties.
    const Case cases[] = {
        {"no JSON", "model", "mdf:messages:JsonNotJson", "at byte 0)"},
        {"a truncated text", doc(item(kA, "")).substr(0, 40), "mdf:messages:JsonNotJson", "at byte 40)"},
        {"no object", "[]", "mdf:messages:JsonWrongKind", "At / "},
        {"a number beyond a double", doc(item(kA, R"("number": 1e400)")), "mdf:messages:JsonNotJson", "1e400"},
        {"no elements", R"({"format": "mdf.core.model+json", "version": 1, "model": "00000000-0000-4000-8000-000000000000"})",
         "mdf:messages:JsonWrongKind", "member \"elements\""},
        {"another format", R"({"format": "other", "version": 1})", "mdf:messages:JsonWrongFormat", "'other'"},
        {"another version", R"({"format": "mdf.core.model+json", "version": 3})", "mdf:messages:JsonWrongVersion",
         "version 3"},
        {"an unknown metaclass", doc(item(kA, "", "test.mdf.Nothing")), "mdf:messages:JsonUnknownMetaClass",
         "/elements/0/metaclass"},
        {"an abstract metaclass", doc(item(kA, "", "mdf.core.Element")), "mdf:messages:JsonAbstractMetaClass",
         "/elements/0/metaclass"},
        {"an unknown property", doc(item(kA, R"("nope": 1)")), "mdf:messages:JsonUnknownProperty",
         "/elements/0/properties/nope"},
        {"an id of another form", doc(item("0000000000004000800000000000000a", "")), "mdf:messages:JsonBadId",
         "/elements/0/id"},
        {"an upper-case id", doc(item("00000000-0000-4000-8000-00000000000A", "")), "mdf:messages:JsonBadId",
         "/elements/0/id"},
        {"an id used twice", doc(item(kA, "") + "," + item(kA, "")), "mdf:messages:JsonDuplicateId",
         "/elements/1/id"},
        {"a dangling id", doc(item(kA, std::string(R"("favourite": ")") + kB + "\"")),
         "mdf:messages:JsonDanglingReference", "/elements/0/properties/favourite"},
        {"a text where a reference belongs", doc(item(kA, R"("favourite": "the other one")")),
         "mdf:messages:JsonBadId", "/elements/0/properties/favourite"},
        {"a number where a reference belongs", doc(item(kA, R"("favourite": 3)")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/favourite"},
        {"a reference to an element of the wrong class",
         doc(item(kA, std::string(R"("favourite": ")") + kB + "\"") + "," + item(kB, "", "test.mdf.Other")),
         "mdf:messages:JsonWrongElementType", "/elements/0/properties/favourite"},
        {"one id where a collection belongs", doc(item(kA, std::string(R"("children": ")") + kA + "\"")),
         "mdf:messages:JsonWrongKind", "/elements/0/properties/children"},
        {"a dangling id in a collection", doc(item(kA, std::string(R"("refs": [")") + kA + R"(", ")" + kB + "\"]")),
         "mdf:messages:JsonDanglingReference", "/elements/0/properties/refs/1"},
        {"a text where an integer belongs", doc(item(kA, R"("number": "7")")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/number"},
        {"an integer beyond 64 bits", doc(item(kA, R"("number": 9223372036854775808)")),
         "mdf:messages:JsonWrongKind", "/elements/0/properties/number"},
        {"a fraction where an integer belongs", doc(item(kA, R"("number": 1.5)")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/number"},
        {"a number where a truth value belongs", doc(item(kA, R"("flag": 1)")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/flag"},
        {"a word beyond 32 bits", doc(item(kA, R"("words": [1, 4294967296])")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/words/1"},
        {"a negative word", doc(item(kA, R"("words": [-1])")), "mdf:messages:JsonWrongKind",
         "/elements/0/properties/words/0"},
        {"an element that is no object", doc("7"), "mdf:messages:JsonWrongKind", "/elements/0"},
        {"nesting beyond the limit", doc(item(kA, R"("words": [[[[[[[[[[[[[[1]]]]]]]]]]]]]])")),
         "mdf:messages:JsonTooDeep", "16 levels"},
        {"a key twice at the top", R"({"format": "mdf.core.model+json", "format": "other", "version": 1})",
         "mdf:messages:JsonDuplicateKey", "At /format "},
        {"a key twice in an element",
         doc(item(kA, "") + "," +
             R"({"metaclass": "test.mdf.Item", "id": "00000000-0000-4000-8000-00000000000b", "name": "b", "name": "c"})"),
         "mdf:messages:JsonDuplicateKey", "At /elements/1/name "},
        {"a property twice", doc(item(kA, R"("number": 1, "flag": true, "number": 2)")),
         "mdf:messages:JsonDuplicateKey", "At /elements/0/properties/number "},
        {"three checksum words", doc(item(kA, R"("checksum": [1, 2, 3])")), "mdf:messages:JsonWrongWordCount",
         "At /elements/0/properties/checksum of the model text: 4 words expected, 3 given"},
        {"five checksum words", doc(item(kA, R"("checksum": [1, 2, 3, 4, 5])")), "mdf:messages:JsonWrongWordCount",
         "5 given"},
        {"no checksum words", doc(item(kA, R"("checksum": [])")), "mdf:messages:JsonWrongWordCount", "0 given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.id, c.place);
    }
}

constexpr const char* kC = "00000000-0000-4000-8000-00000000000c";

// Builds a JSON array of quoted ids. The string starts as the bracket alone, so a size above 1
// means that an id is already there and a comma is due. Two ids give ["x", "y"], and an empty list
// gives [].
std::string ids(std::initializer_list<const char*> list)
{
    std::string out = "[";
    for (const char* id : list) {
        out += (out.size() > 1 ? ", \"" : "\"") + std::string(id) + "\"";
    }
    return out + "]";
}

// The model holds one container per element and moves an element to the latest, and it leaves out
// a link that would put an element inside itself: a text that says either would load and lose a
// link at the next save. The message names the element, the place, and the place of the first claim.
TEST(JsonParse, RefusesAnElementWithTwoOwnersOrInsideItself)
{
    static_cast<void>(pkg());
    // The message is a std::string here, because several of the expected texts are put together
    // from the ids.
    struct Case {
        const char* what;
        std::string text;
        const char* id;
        std::string message;
    };
    const std::string children = R"("children": )";
    // The claim that comes second is the one reported, with the first in brackets. Under "two
    // containers", element 0 takes kC first, so the children of element 1 are at fault. Claims
    // need not follow the order in the text: within one element byNumber counts as first although
    // children is written before it. In a ring, the link that closes it is refused: kA holds kB,
    // kB holds kC, and kC holding kA fails at /elements/2. An owner entry claims a container just
    // as a containment does.
    const Case cases[] = {
        {"two containers",
         doc(item(kA, children + ids({kC})) + "," + item(kB, children + ids({kC})) + "," + item(kC, "")),
         "mdf:messages:JsonOwnedTwice",
         std::string("At /elements/1/properties/children/0 of the model text: the element '") + kC +
             "' is owned already (at /elements/0/properties/children/0)"},
        {"two containments of one container",
         doc(item(kA, children + ids({kC}) + R"(, "byNumber": )" + ids({kC})) + "," + item(kC, "")),
         "mdf:messages:JsonOwnedTwice",
         "At /elements/0/properties/children/0 of the model text: the element '00000000-0000-4000-8000-00000000000c' "
         "is owned already (at /elements/0/properties/byNumber/0)"},
        {"listed twice in one containment", doc(item(kA, children + ids({kB, kB})) + "," + item(kB, "")),
         "mdf:messages:JsonOwnedTwice", "At /elements/0/properties/children/1 "},
        {"a way back to another container",
         doc(item(kA, children + ids({kB})) + "," + item(kB, std::string(R"("owner": ")") + kC + "\"") + "," +
             item(kC, "")),
         "mdf:messages:JsonOwnedTwice", "At /elements/1/properties/owner "},
        {"a way back, then another container",
         doc(item(kB, std::string(R"("owner": ")") + kC + "\"") + "," + item(kA, children + ids({kB})) + "," +
             item(kC, "")),
         "mdf:messages:JsonOwnedTwice", "(at /elements/0/properties/owner)"},
        {"itself", doc(item(kA, children + ids({kA}))), "mdf:messages:JsonContainmentCycle",
         std::string("At /elements/0/properties/children/0 of the model text: the element '") + kA +
             "' would contain itself"},
        {"each other", doc(item(kA, children + ids({kB})) + "," + item(kB, children + ids({kA}))),
         "mdf:messages:JsonContainmentCycle",
         std::string("At /elements/1/properties/children/0 of the model text: the element '") + kA},
        {"a ring through a way back",
         doc(item(kA, children + ids({kB}) + R"(, "owner": ")" + kC + "\"") + "," + item(kB, children + ids({kC})) +
             "," + item(kC, "")),
         "mdf:messages:JsonContainmentCycle",
         std::string("At /elements/1/properties/children/0 of the model text: the element '") + kC},
        {"a ring of three", doc(item(kA, children + ids({kB})) + "," + item(kB, R"("byNumber": )" + ids({kC})) + "," +
                                item(kC, children + ids({kA}))),
         "mdf:messages:JsonContainmentCycle",
         std::string("At /elements/2/properties/children/0 of the model text: the element '") + kA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.id, c.message);
    }
}

TEST(JsonParse, BothEndsOfOneContainmentMayBeWritten)
{
    static_cast<void>(pkg());
    // Whichever end is read first, the second one states the same container again and must not
    // count as a second owner.
    for (const bool wayBackFirst : {false, true}) {
        SCOPED_TRACE(wayBackFirst);
        const std::string container = item(kA, R"("children": )" + ids({kB}));
        const std::string contained = item(kB, std::string(R"("owner": ")") + kA + "\"");
        const Model m =
            JsonParser().parseString(doc(wayBackFirst ? contained + "," + container : container + "," + contained));
        // ASSERT and not EXPECT, because the next line takes element 0 and would read past an
        // empty list.
        ASSERT_EQ(m->getTopLevelElements().size(), 1U);
        const Element top = m->getTopLevelElements()[0];
        // A count of 1 shows that the two statements made one link and not two entries.
        EXPECT_EQ(top->getCount(*pkg().children), 1U);
        EXPECT_EQ(top->getAt(*pkg().children, 0)->getContainer(), top);
    }
}

TEST(JsonParse, RefusesTextsBeyondItsLimits)
{
    static_cast<void>(pkg());
    JsonParser parser;
    const std::string two = doc(item(kA, "") + "," + item(kB, ""));
    // The text loads under the default limits, so the refusals further down come from the lowered
    // limit and not from the text.
    ASSERT_EQ(parser.parseString(two)->getNumElements(), 2U);
    struct Case {
        const char* what;
        mdf::core::io::JsonLimits limits;
        const char* id;
    };
    mdf::core::io::JsonLimits bytes;
    // One byte less than the text has, the tightest bound that must still refuse it.
    bytes.maxBytes = two.size() - 1;
    mdf::core::io::JsonLimits elements;
    elements.maxElements = 1;
    mdf::core::io::JsonLimits depth;
    // The text needs four levels even with empty properties: the document, the elements list, the
    // element and its properties object.
    depth.maxDepth = 3;
    const Case cases[] = {
        {"more bytes", bytes, "mdf:messages:JsonTooLarge"},
        {"more elements", elements, "mdf:messages:JsonTooManyElements"},
        {"deeper nesting", depth, "mdf:messages:JsonTooDeep"},
    };
    // One parser serves all cases. setLimits replaces the whole set, and each set lowers a single
    // value, so the limit of the previous case no longer applies.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parser.setLimits(c.limits);
        try {
            parser.parseString(two);
            ADD_FAILURE() << "no exception";
        } catch (const fl::except::IMsgIDException& e) {
            EXPECT_EQ(e.get_error_id(), c.id) << e.what();
        }
    }
}

TEST(JsonParse, AReferenceMayNameAnElementThatComesLater)
{
    static_cast<void>(pkg());
    // kA at index 0 names kB, which is described only at index 1. References therefore cannot be
    // resolved until the later elements are known.
    const Model m = JsonParser().parseString(
        doc(item(kA, std::string(R"("children": [")") + kB + "\"]") + "," + item(kB, "")));
    const std::vector<Element> top = m->getTopLevelElements();
    // Two elements were read, and a single top-level one shows that the containment took effect.
    ASSERT_EQ(top.size(), 1U);
    EXPECT_EQ(top[0]->getCount(*pkg().children), 1U);
}

TEST(MetaClassRegistry, FindsTheClassesThatExistByQualifiedName)
{
    EXPECT_EQ(mdf::core::meta::Class::find("test.mdf.SpecialItem"), &pkg().specialItem);
    EXPECT_EQ(mdf::core::meta::Class::find("mdf.core.Element"), &Element::metaClass());
    // An unknown name gives a null pointer and no exception, so a caller has to test the result.
    EXPECT_EQ(mdf::core::meta::Class::find("test.mdf.Missing"), nullptr);
    // The root class can be found by name but has no elements of its own, which is why a text that
    // uses it as a metaclass is refused above.
    EXPECT_TRUE(Element::metaClass().isAbstract());
    EXPECT_FALSE(pkg().item.isAbstract());
}

} // namespace
