/*
 * Checks that WriteDataItems and ReadDataItems carry a tree of data items, the item aspects and
 * the list's own aspects through a byte stream and back into another list. The helpers written and
 * readInto wrap each call in a QBuffer, and describe and extensionClasses flatten a list into text
 * that tests can compare. Each test runs between WkDataProviderInitialization and
 * WkDataProviderFinalization through the fixture. Broken streams are built with TWkPropertyWriter
 * and run as parameters, each expecting one exact EReadError message. The last tests register
 * extra classes with RegisterClasses and unregister them by name when they finish.
 */
#include "components/data/consumer_view_list.h"
#include "components/data/data_consumer.h"
#include "components/data/data_errors.h"
#include "components/data/data_provider_unit.h"
#include "components/data/items_stream.h"
#include "components/data/property_stream.h"
#include "test_provider.h"

#include <QBuffer>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An aspect no stream knows: it is left out when writing.
class UnregisteredAspect : public TAggregatedPersistentEx {
public:
    using TAggregatedPersistentEx::TAggregatedPersistentEx;
    // The writer looks up this name and does not find it, so the aspect is dropped from the
    // written stream.
    const char* ClassName() const override { return "TUnregisteredAspect"; }

protected:
    // Returns no interface of its own, so the aspect only adds a class name to its owner.
    void* OwnInterface(const QUuid&) override { return nullptr; }
};

// The buffer must be open for writing before WriteDataItems runs. The bytes returned are the whole
// stream, including its closing end marker.
QByteArray written(TWkBaseDataItems& list) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDataItems(buffer, list);
    return buffer.data();
}

// Reads into whatever the list already holds, so existing items and aspects stay. Errors such as
// EReadError reach the caller unchanged.
void readInto(const QByteArray& bytes, TWkBaseDataItems& list) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadDataItems(buffer, list);
}

// One line per item, indented by level: id, caption, read-only, image indexes.
QString describe(TWkBaseDataItems& list, int level = 0) {
    // Builds one line per item and puts each item's sub-items right after it, indented one level
    // deeper. For example, B with child C gives "B ...\n  C ...\n".
    QString out;
    for (int i = 0; i < list.Count(); ++i) {
        TWkBaseDataItem* item = list.ItemObject(i);
        // Indents by two spaces per level, so a grandchild line starts with four spaces.
        out += QString(level * 2, ' ') + item->ID();
        // Each aspect adds its part only when the item has it, so an item without a text aspect
        // shows just its ID.
        if (auto* text = item->FindExtension<TWkDataItemTextImpl>())
            out += QStringLiteral(" '%1'").arg(text->PlainCaption());
        if (auto* blockable = item->FindExtension<TWkDataItemBlockableTextImpl>())
            out += blockable->ReadOnly() ? QStringLiteral(" ro") : QStringLiteral(" rw");
        // Prints the image index and then the selected index. The values 3 and -7 print as " img
        // 3/-7".
        if (auto* image = item->FindExtension<TWkDataItemImageImpl>())
            out +=
                QStringLiteral(" img %1/%2").arg(image->ImageIndex()).arg(image->SelectedIndex());
        out += '\n';
        // Recurses with level + 1, so the nesting of the text follows the nesting of the items.
        if (auto* sub = item->FindExtension<TWkBaseDataItemSubItems>())
            out += describe(*sub->List(), level + 1);
    }
    return out;
}

// Keeps the order of the extension indexes, so a comparison also checks the order in which aspects
// were added.
QStringList extensionClasses(TExtensibleInterfacedPersistent& object) {
    QStringList names;
    for (int i = 0; i < object.ExtensionCount(); ++i)
        names << QString::fromLatin1(object.Extension(i)->ClassName());
    return names;
}

// Every test of the suite, including the parameterized one below, gets provider start-up and
// shutdown around it.
class ItemsStream : public ::testing::Test {
protected:
    void SetUp() override { WkDataProviderInitialization(); }
    void TearDown() override { WkDataProviderFinalization(); }
};

TEST_F(ItemsStream, ATreeReadsBackAsItWasWritten) {
    TestProvider source;
    // The images aspect has no image lists set. The unregistered aspect must be left out of the
    // stream without breaking the read.
    source.root.AddExtension<TWkCustomDataItemsImages>();
    source.root.AddExtension<UnregisteredAspect>();
    // A non-ASCII caption checks that text survives the round trip.
    source.AddItem(QStringLiteral("A"), QStringLiteral("Ünïcode caption"));
    TWkBaseDataItem* b = source.AddItem(QStringLiteral("B"), QString());
    auto* image = b->AddExtension<TWkDataItemImageImpl>();
    image->SetImageIndex(3);
    // A negative selected index checks that signed values keep their sign.
    image->SetSelectedIndex(-7);
    // Gives B a child list. C is created with that list as owner and then appended to it.
    TWkDataItemsList* children = MakeSubItems(*b);
    auto c = std::make_unique<TWkBaseDataItem>(children);
    c->SetID(QStringLiteral("C"));
    auto* blockable = c->AddExtension<TWkDataItemBlockableTextImpl>();
    blockable->SetCaption(QStringLiteral("blocked"));
    blockable->SetReadOnly(true);
    // The raw pointer is taken before the move, because D is hung under C afterwards.
    TWkBaseDataItem* cItem = c.get();
    children->Append(std::move(c));
    source.AddItem(QStringLiteral("D"), QStringLiteral("grandchild"), MakeSubItems(*cItem));
    // E goes into the same child list after C, so the read order must be C, its child D, then E.
    source.AddItem(QStringLiteral("E"), QStringLiteral("second child"), children);

    TestProvider target;
    // The target starts with no items, so every line of the description comes from the stream.
    readInto(written(source.root), target.root);

    EXPECT_EQ(describe(target.root), QStringLiteral("A 'Ünïcode caption'\n"
                                                    "B '' img 3/-7\n"
                                                    "  C 'blocked' ro\n"
                                                    "    D 'grandchild'\n"
                                                    "  E 'second child'\n"));
    // Comparing with the source's own description proves that nothing was lost or reordered.
    EXPECT_EQ(describe(target.root), describe(source.root));
    // The list's stored aspect joined the ones the target list had; the unregistered one stayed
    // behind.
    EXPECT_EQ(extensionClasses(target.root),
              (QStringList{"TWkBaseDataItemsListManagement", "TWkCustomDataItemsTextRenderer",
                           "TWkCustomDataItemsImages"}));
    // The true argument lets the search reach D, which sits two levels below the root.
    IWkDataItem* d = target.root.FindItem(QStringLiteral("D"), true);
    ASSERT_NE(d, nullptr);
    // The parent links are rebuilt on read: D's owner list hangs under the new C.
    EXPECT_EQ(d->OwnerList()->ParentItem()->ID(), QStringLiteral("C"));
    // Read items belong to the target provider, not to the provider that wrote them.
    EXPECT_EQ(d->OwnerList()->Provider(), static_cast<IWkDataProvider*>(&target));
}

// A form that holds a provider and image lists, as a stored form does.
struct ImagesForm {
    // The provider is made a child of the form, so the form is the owner under which image lists
    // are looked up by name. The image lists are created as children of the form with the given
    // object names.
    explicit ImagesForm(const QStringList& names) {
        provider.setParent(&form);
        for (const QString& name : names)
            (new TCustomImageList(&form))->setObjectName(name);
    }
    // Returns null when the form has no child of that name.
    TCustomImageList* List(const QString& name) const {
        return form.findChild<TCustomImageList*>(name);
    }
    // Adds the images aspect on first use, so tests can ask for it before a read or after one. If
    // the read already added the aspect, the existing one is returned.
    TWkCustomDataItemsImages& Images() {
        auto* images = provider.root.FindExtension<TWkCustomDataItemsImages>();
        return images != nullptr ? *images
                                 : *provider.root.AddExtension<TWkCustomDataItemsImages>();
    }

    // Declared before the provider, so the form is built first and destroyed last.
    QObject form;
    TestProvider provider;
};

// The target already holds R and is shown through a consumer view, so the test checks items that
// are added, not a list that is rebuilt.
TEST_F(ItemsStream, ItemsReadIntoAShownListAreAddedInTheirOrder) {
    TestProvider source;
    source.AddItem(QStringLiteral("X"), QStringLiteral("first"));
    TWkBaseDataItem* y = source.AddItem(QStringLiteral("Y"), QStringLiteral("second"));
    source.AddItem(QStringLiteral("Z"), QStringLiteral("child"), MakeSubItems(*y));

    TestProvider target;
    target.AddItem(QStringLiteral("R"), QStringLiteral("kept"));
    // Asking for the item-list capability is what makes ViewList return a view.
    TWkDataConsumer consumer(nullptr, {TWkDataConsumer::caItemList});
    consumer.SetProvider(&target);
    TWkCustomDataConsumerViewList* view = consumer.ViewList();
    ASSERT_NE(view, nullptr);
    // Each row is prefixed with one dot per nesting level, so a child of Y shows as ".Z".
    const auto rows = [view] {
        QStringList shown;
        for (int i = 0; i < view->Count(); ++i)
            shown << QString(view->ItemLevel(i), '.') + view->Item(i)->ID();
        return shown;
    };
    // Clears the log so that Changes holds only what the read caused.
    target.log.clear();
    readInto(written(source.root), target.root);

    // Z is not shown yet, because Y's sub-items are folded.
    EXPECT_EQ(rows(), QStringList({"R", "X", "Y"}));
    // Row 2 is Y, after R and X, and toggling it unfolds Z.
    view->ToggleItem(2);
    EXPECT_EQ(rows(), QStringList({"R", "X", "Y", ".Z"})) << "Y came with its child";
    // The pattern matches both "changing" and "changed" entries at index 0.
    const QStringList adds = target.Changes().filter(QRegularExpression("^chang\\w+ 0 "));
    EXPECT_EQ(adds, QStringList({"changing 0 list", "changed 0 item X", "changing 0 list",
                                 "changed 0 item Z", "changing 0 list", "changed 0 item Y"}))
        << "each item read is announced as added, its sub-items before it";
}

// The source form names its image lists Normal, Grey and Hot, and each slot of the images aspect
// points at one of them.
TEST_F(ItemsStream, ImageListReferencesAreStoredByNameAndFoundUnderTheOwner) {
    ImagesForm source({"Normal", "Grey", "Hot"});
    source.Images().SetImages(source.List("Normal"));
    source.Images().SetDisabledImages(source.List("Grey"));
    source.Images().SetHotImages(source.List("Hot"));
    const QByteArray bytes = written(source.provider.root);

    // The target creates the same names in another order, so a match can only come from looking up
    // the name, not the position.
    ImagesForm target({"Hot", "Normal", "Grey"});
    readInto(bytes, target.provider.root);
    TWkCustomDataItemsImages& read = target.Images();
    EXPECT_EQ(read.Images(), target.List("Normal"));
    EXPECT_EQ(read.DisabledImages(), target.List("Grey"));
    EXPECT_EQ(read.HotImages(), target.List("Hot"));

    // This form has only Grey, so only the disabled-images slot can be resolved.
    ImagesForm partial({"Grey"});
    readInto(bytes, partial.provider.root);
    EXPECT_EQ(partial.Images().Images(), nullptr) << "a name the owner lacks stays empty";
    EXPECT_EQ(partial.Images().DisabledImages(), partial.List("Grey"));
    EXPECT_EQ(partial.Images().HotImages(), nullptr);
}

// Deleting the list must clear the slot that pointed at it, before anything is written.
TEST_F(ItemsStream, AnImageListFreedFirstIsNoLongerReferred) {
    ImagesForm source({"Normal", "Hot"});
    source.Images().SetImages(source.List("Normal"));
    source.Images().SetHotImages(source.List("Hot"));
    delete source.List("Normal");
    EXPECT_EQ(source.Images().Images(), nullptr);
    const QByteArray bytes = written(source.provider.root);
    // Looks for the byte sequence the test uses for the stored Images property.
    EXPECT_FALSE(bytes.contains("\x06Images")) << "the freed list is not stored";

    ImagesForm target({"Normal", "Hot"});
    // Even though the target has a list named Normal, it stays unset because nothing named it in
    // the stream.
    readInto(bytes, target.provider.root);
    EXPECT_EQ(target.Images().Images(), nullptr);
    EXPECT_EQ(target.Images().HotImages(), target.List("Hot"));
}

// A list is stored only when it has a name and sits under the form that owns the provider. Each
// case is checked by writing and by reading back into a fresh form.
TEST_F(ItemsStream, OnlyImageListsFoundAgainByNameAreStored) {
    ImagesForm source({"Normal"});
    // This list has the right owner but no object name.
    TCustomImageList unnamed(&source.form);
    // This list has the right name but no owner.
    TCustomImageList elsewhere;
    elsewhere.setObjectName(QStringLiteral("Normal"));
    const struct {
        const char* what;
        TCustomImageList* images;
        bool stored;
    } cases[] = {
        {"named under the owner", source.List("Normal"), true},
        {"without a name", &unnamed, false},
        {"under another owner", &elsewhere, false},
        {"none", nullptr, false},
    };
    for (const auto& c : cases) {
        // Each case overwrites the slot, so cases do not depend on one another.
        source.Images().SetImages(c.images);
        EXPECT_EQ(written(source.provider.root).contains("\x06Images"), c.stored) << c.what;
        ImagesForm target({"Normal"});
        // The read side must agree with the write side: the slot is filled only in the stored
        // case.
        readInto(written(source.provider.root), target.provider.root);
        EXPECT_EQ(target.Images().Images(), c.stored ? target.List("Normal") : nullptr) << c.what;
    }
}

// A bare list whose only aspect is unregistered. Its expected stream holds only an empty Items
// collection and the stream end, with no Extensions property at all.
TEST_F(ItemsStream, ExtensionsAreWrittenOnlyWhenOneIsRegistered) {
    TWkDataItemsList list(nullptr);
    list.AddExtension<UnregisteredAspect>();
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    TWkPropertyWriter writer(expected);
    writer.WritePropName("Items");
    writer.WriteCollectionBegin();
    // Closes the Items collection, which holds no elements.
    writer.WriteListEnd();
    // Ends the stream.
    writer.WriteListEnd();
    EXPECT_EQ(written(list), expected.data());
}

// THackWriter carries a property path prefix and a root that WriteDataItems may change while it
// works. The test checks both are restored and that only the list's own property names get the
// prefix.
TEST_F(ItemsStream, CollectionsAreWrittenWithoutTheHoldingPropertysPath) {
    TestProvider source;
    TWkBaseDataItem* parent = source.AddItem(QStringLiteral("P"), QStringLiteral("parent"));
    source.AddItem(QStringLiteral("K"), QStringLiteral("kid"), MakeSubItems(*parent));
    source.AddItem(QStringLiteral("Q"), QStringLiteral("next"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    THackWriter writer(buffer);
    // The prefix is prepended to the names of top-level list properties.
    writer.SetPropPath(QStringLiteral("Provider."));
    QObject form;
    writer.SetRoot(&form);
    WriteDataItems(writer, source.root);
    EXPECT_EQ(writer.GetPropPath(), "Provider.") << "given back afterwards";
    EXPECT_EQ(writer.Root(), &form) << "the writer's root too";

    // Only the names of the list's own properties carry the path.
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    TWkPropertyWriter w(expected);
    // Writes the ClassName property that opens each collection element.
    const auto element = [&](const char* className) {
        w.WritePropName("ClassName");
        w.WriteString(QString::fromLatin1(className));
    };
    // Writes an item element with one text aspect. The first end closes the text aspect element
    // and the second closes the Extensions collection, leaving the item element open for the
    // caller.
    const auto item = [&](const char* id, const char* caption) {
        element("TWkBaseDataItem");
        w.WritePropName("ID");
        w.WriteString(QString::fromLatin1(id));
        w.WritePropName("Extensions");
        w.WriteCollectionBegin();
        element("TWkDataItemTextImpl");
        w.WritePropName("Caption");
        w.WriteString(QString::fromLatin1(caption));
        w.WriteListEnd();
        w.WriteListEnd();
    };
    w.WritePropName("Provider.Extensions");
    w.WriteCollectionBegin();
    // The list-management aspect stores no properties, so its element closes right away.
    element("TWkBaseDataItemsListManagement");
    w.WriteListEnd();
    element("TWkCustomDataItemsTextRenderer");
    w.WriteListEnd();
    // Closes the list's Extensions collection.
    w.WriteListEnd();
    w.WritePropName("Provider.Items");
    w.WriteCollectionBegin();
    item("P", "parent");
    // The sub-item list is written as one element of the SubItems collection, and its own
    // properties are not prefixed.
    w.WritePropName("SubItems");
    w.WriteCollectionBegin();
    element("TWkDataItemsList");
    w.WritePropName("Items");
    w.WriteCollectionBegin();
    item("K", "kid");
    // Closes K, then Items, then the sub-list element, then SubItems, then P.
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    // Q follows P at the top level, after P's element is closed.
    item("Q", "next");
    w.WriteListEnd();
    // Closes the top-level Items collection, and the next end ends the stream.
    w.WriteListEnd();
    w.WriteListEnd();
    EXPECT_EQ(buffer.data(), expected.data());
}

// Every cut from zero bytes up to one byte short of the whole must throw EReadError. Each cut gets
// a fresh list, so earlier partial reads cannot affect it.
TEST_F(ItemsStream, EveryCutOfAGoodStreamFailsCleanly) {
    TestProvider source;
    TWkBaseDataItem* parent = source.AddItem(QStringLiteral("P"), QStringLiteral("parent"));
    source.AddItem(QStringLiteral("K"), QStringLiteral("kid"), MakeSubItems(*parent));
    const QByteArray bytes = written(source.root);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        TWkDataItemsList list(nullptr);
        EXPECT_THROW(readInto(bytes.left(size), list), EReadError) << "cut at " << size;
    }
}

// Builds a stream with the writer, which does not check structure.
QByteArray stream(const std::function<void(TWkPropertyWriter&)>& build) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWkPropertyWriter writer(buffer);
    build(writer);
    return buffer.data();
}

// "Items" holding one element whose body is given, then the ends of the list and the stream.
QByteArray oneItem(const std::function<void(TWkPropertyWriter&)>& body) {
    return stream([&](TWkPropertyWriter& w) {
        w.WritePropName("Items");
        w.WriteCollectionBegin();
        body(w);
        w.WriteListEnd();
        w.WriteListEnd();
        w.WriteListEnd();
    });
}

// The ClassName property that opens every element.
void className(TWkPropertyWriter& w, const char* name) {
    w.WritePropName("ClassName");
    w.WriteString(QString::fromLatin1(name));
}

// Sub-items nested depth levels under one root item.
void nested(TWkPropertyWriter& w, int depth) {
    className(w, "TWkBaseDataItem");
    if (depth == 0)
        return;
    w.WritePropName("SubItems");
    w.WriteCollectionBegin();
    className(w, "TWkDataItemsList");
    w.WritePropName("Items");
    w.WriteCollectionBegin();
    nested(w, depth - 1);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
}

// The name becomes the test name suffix, and the message must match exactly.
struct BadStream {
    const char* name;
    QByteArray bytes;
    QString message;
};

// Appends raw bytes after a prefix the writer built, giving values the writer itself would never
// produce.
QByteArray withRaw(const QByteArray& prefix, const QByteArray& raw) {
    return prefix + raw;
}

std::vector<BadStream> badStreams() {
    // Stops right after the Items name, so raw bytes stand where the collection should start.
    const QByteArray itemsName = stream([](TWkPropertyWriter& w) { w.WritePropName("Items"); });
    // Stops after the first element's ID name, so the raw bytes are read as the ID value.
    const QByteArray itemBegin = stream([](TWkPropertyWriter& w) {
        w.WritePropName("Items");
        w.WriteCollectionBegin();
        className(w, "TWkBaseDataItem");
        w.WritePropName("ID");
    });
    return {
        {"Empty", {}, "Unexpected end of stream"},
        {"ItemsNotACollection", stream([](TWkPropertyWriter& w) {
             // A plain integer stands where the Items collection must start.
             w.WritePropName("Items");
             w.WriteInteger(1);
         }),
         "Expected collection"},
        {"UnknownListProperty", stream([](TWkPropertyWriter& w) {
             // Colour is not a property of a list.
             w.WritePropName("Colour");
             w.WriteInteger(1);
         }),
         "Property Colour does not exist"},
        {"ElementWithoutClassName", oneItem([](TWkPropertyWriter& w) {
             // ID comes before any ClassName, so the reader cannot tell what to make.
             w.WritePropName("ID");
             w.WriteString("x");
         }),
         "Missing ClassName property"},
        {"UnregisteredClass", oneItem([](TWkPropertyWriter& w) { className(w, "TNoSuchItem"); }),
         "Class TNoSuchItem not found"},
        {"AspectAsItem", oneItem([](TWkPropertyWriter& w) { className(w, "TWkDataItemTextImpl"); }),
         "Invalid class type"},
        {"ListAspectOnItem", oneItem([](TWkPropertyWriter& w) {
             // A list aspect placed among an item's Extensions.
             className(w, "TWkBaseDataItem");
             w.WritePropName("Extensions");
             w.WriteCollectionBegin();
             className(w, "TWkCustomDataItemsTextRenderer");
             w.WriteListEnd();
             w.WriteListEnd();
         }),
         "Invalid class type"},
        {"ItemAsSubItemList", oneItem([](TWkPropertyWriter& w) {
             // An item class placed where the sub-item list element must be.
             className(w, "TWkBaseDataItem");
             w.WritePropName("SubItems");
             w.WriteCollectionBegin();
             className(w, "TWkBaseDataItem");
         }),
         "Invalid class type"},
        {"WrongValueType", oneItem([](TWkPropertyWriter& w) {
             // An integer given where ID needs text.
             className(w, "TWkBaseDataItem");
             w.WritePropName("ID");
             w.WriteInteger(5);
         }),
         "Invalid property value"},
        {"HugeTextLength", withRaw(itemBegin, QByteArray("\x02\xFF\xFF\xFF\xFF", 5)),
         "Text too long in stream"},
        {"TextLongerThanStream",
         withRaw(itemBegin, QByteArray("\x02\x10\x00\x00\x00"
                                       "ab",
                                       7)),
         "Unexpected end of stream"},
        {"BadUtf8", withRaw(itemBegin, QByteArray("\x02\x02\x00\x00\x00\xC3(", 7)),
         "Invalid property value"},
        {"UnknownValueType", withRaw(itemsName, QByteArray("\x7F", 1)), "Expected collection"},
        {"BinaryPropertyName", QByteArray("\x03I\x01m", 4), "Invalid property name"},
        {"TooDeep", oneItem([](TWkPropertyWriter& w) { nested(w, MaxStreamNesting + 1); }),
         "Items nested too deeply"},
    };
}

// Inherits the ItemsStream fixture, so each parameter also runs between provider start-up and
// shutdown.
class BadItemsStream : public ItemsStream, public ::testing::WithParamInterface<BadStream> {};

// Catches only EReadError. A read that succeeds is reported with FAIL, and an exception of another
// type fails the test as uncaught.
TEST_P(BadItemsStream, IsRefusedWithAReadError) {
    TWkDataItemsList list(nullptr);
    try {
        readInto(GetParam().bytes, list);
        FAIL() << "read without error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

// Names each instance after its case, for example
// Cases/BadItemsStream.IsRefusedWithAReadError/TooDeep.
INSTANTIATE_TEST_SUITE_P(Cases, BadItemsStream, ::testing::ValuesIn(badStreams()),
                         [](const auto& info) { return std::string(info.param.name); });

// One level less than the TooDeep case must still read.
TEST_F(ItemsStream, NestingUpToTheLimitIsRead) {
    TWkDataItemsList list(nullptr);
    readInto(oneItem([](TWkPropertyWriter& w) { nested(w, MaxStreamNesting); }), list);
    int depth = 0;
    // Walks down through the first item's sub-list until an item has none, counting levels. With
    // nested(w, 1), the root item has a sub-list, so depth becomes 1, and its item has none, so
    // the loop stops.
    for (TWkBaseDataItems* level = &list; level->Count() > 0; ++depth) {
        auto* sub = level->ItemObject(0)->FindExtension<TWkBaseDataItemSubItems>();
        if (sub == nullptr)
            break;
        level = sub->List();
    }
    EXPECT_EQ(depth, MaxStreamNesting);
}

// The first item is complete. The second stops after the Colour name with no value, so the read
// fails inside it.
TEST_F(ItemsStream, AFailedReadKeepsTheItemsBeforeItAndFreesTheHalfReadOne) {
    const QByteArray bytes = stream([](TWkPropertyWriter& w) {
        w.WritePropName("Items");
        w.WriteCollectionBegin();
        className(w, "TWkBaseDataItem");
        w.WritePropName("ID");
        w.WriteString("good");
        w.WriteListEnd();
        className(w, "TWkBaseDataItem");
        w.WritePropName("ID");
        w.WriteString("half");
        w.WritePropName("Colour");
    });
    TWkDataItemsList list(nullptr);
    EXPECT_THROW(readInto(bytes, list), EReadError);
    // Only the complete item is kept, and the half-read one is not added.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ItemObject(0)->ID(), QStringLiteral("good"));
}

// Writes MaxStreamItems + 1 items, since the loop includes MaxStreamItems.
TEST_F(ItemsStream, TheItemCountIsCapped) {
    const QByteArray bytes = stream([](TWkPropertyWriter& w) {
        w.WritePropName("Items");
        w.WriteCollectionBegin();
        for (int i = 0; i <= MaxStreamItems; ++i) {
            className(w, "TWkBaseDataItem");
            w.WriteListEnd();
        }
        w.WriteListEnd();
        w.WriteListEnd();
    });
    TWkDataItemsList list(nullptr);
    try {
        readInto(bytes, list);
        FAIL() << "read without error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Too many items in stream"));
    }
    // The items read before the cap stay in the list.
    EXPECT_EQ(list.Count(), MaxStreamItems);
}

} // namespace

namespace {

// An item aspect registered after start-up, with properties of its own.
class RatingAspect : public TWkDataItemAggregatedObject {
public:
    using TWkDataItemAggregatedObject::TWkDataItemAggregatedObject;
    const char* ClassName() const override { return "TRatingAspect"; }
    // Writes Stars before Note. ReadProperty accepts them in any order, because it dispatches on
    // the name.
    void WriteProperties(THackWriter& writer) override {
        writer.WritePropName("Stars");
        writer.WriteInteger(stars);
        writer.WritePropName("Note");
        writer.WriteString(note);
    }
    // Returns false for any other name and leaves that name to the caller.
    bool ReadProperty(TWkPropertyReader& reader, const QString& name) override {
        if (name == QLatin1String("Stars"))
            stars = reader.ReadInteger();
        else if (name == QLatin1String("Note"))
            note = reader.ReadString();
        else
            return false;
        return true;
    }
    int stars = 0;
    QString note;

protected:
    void* OwnInterface(const QUuid&) override { return nullptr; }
};

// A list aspect registered after start-up.
class OrderAspect : public TWkDataItemsAggregatedObject {
public:
    using TWkDataItemsAggregatedObject::TWkDataItemsAggregatedObject;
    const char* ClassName() const override { return "TOrderAspect"; }
    // Writes its only property, Descending, as a boolean.
    void WriteProperties(THackWriter& writer) override {
        writer.WritePropName("Descending");
        writer.WriteBoolean(descending);
    }
    // Returns false for any name other than Descending and leaves it to the caller.
    bool ReadProperty(TWkPropertyReader& reader, const QString& name) override {
        if (name != QLatin1String("Descending"))
            return false;
        descending = reader.ReadBoolean();
        return true;
    }
    bool descending = false;

protected:
    void* OwnInterface(const QUuid&) override { return nullptr; }
};

// An item class registered after start-up, with a property of its own beside "ID".
class TaggedItem : public TWkBaseDataItem {
public:
    using TWkBaseDataItem::TWkBaseDataItem;
    const char* ClassName() const override { return "TTaggedItem"; }
    // Writes the base item properties first, then Tag. Reading hands every name other than Tag
    // back to the base.
    void WriteProperties(THackWriter& writer) override {
        TWkBaseDataItem::WriteProperties(writer);
        writer.WritePropName("Tag");
        writer.WriteInteger(tag);
    }
    bool ReadProperty(TWkPropertyReader& reader, const QString& name) override {
        if (name != QLatin1String("Tag"))
            return TWkBaseDataItem::ReadProperty(reader, name);
        tag = reader.ReadInteger();
        return true;
    }
    int tag = 0;
};

// The ancestry names shared by both aspect registrations below.
const QString aggregated = QStringLiteral("TAggregatedPersistentEx");
const QString aggregatedBase = QStringLiteral("TAggregatedPersistent");

// Each entry gives a class name, its ancestry and a maker. The second type of ExtensionMaker is
// the kind of owner it accepts: items for the rating, lists for the order. A fresh vector is built
// on each call, so tests can call it again to collect the names to unregister.
std::vector<TWkRegisteredClass> laterClasses() {
    return {
        {"TRatingAspect",
         {"TWkDataItemAggregatedObject", aggregated, aggregatedBase},
         ExtensionMaker<RatingAspect, TWkBaseDataItem>()},
        {"TOrderAspect",
         {"TWkDataItemsAggregatedObject", aggregated, aggregatedBase},
         ExtensionMaker<OrderAspect, TWkBaseDataItems>()},
        {"TTaggedItem",
         {"TWkBaseDataItem", "TExtensibleInterfacedPersistent"},
         ItemMaker<TaggedItem>()},
    };
}

// A provider holding a tagged item with a rating under a plain parent, and an ordered root.
struct LaterTree {
    // The root gets a descending OrderAspect. P is a plain item, and T is a TaggedItem with tag 42
    // and a rating of 4 stars noted "steady", placed in P's sub-list.
    LaterTree() {
        source.root.AddExtension<OrderAspect>()->descending = true;
        TWkBaseDataItem* parent = source.AddItem(QStringLiteral("P"), QStringLiteral("parent"));
        TWkDataItemsList* children = MakeSubItems(*parent);
        auto tagged = std::make_unique<TaggedItem>(children);
        tagged->SetID(QStringLiteral("T"));
        tagged->tag = 42;
        auto* rating = tagged->AddExtension<RatingAspect>();
        rating->stars = 4;
        rating->note = QStringLiteral("steady");
        children->Append(std::move(tagged));
    }
    TestProvider source;
};

} // namespace

TEST_F(ItemsStream, ClassesRegisteredLaterStreamTheirOwnProperties) {
    // Registration must come before writing, because the writer leaves out classes it does not
    // know.
    RegisterClasses(laterClasses());
    LaterTree tree;
    const QByteArray bytes = written(tree.source.root);
    // Each property name of the later classes must appear in the stream.
    for (const char* stored : {"\x03Tag", "\x05Stars", "\x04Note",
                               "\x0A"
                               "Descending"})
        EXPECT_TRUE(bytes.contains(stored)) << stored;

    TestProvider target;
    readInto(bytes, target.root);
    auto* order = target.root.FindExtension<OrderAspect>();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->descending);
    // The cast succeeds only if the reader made a TaggedItem, not a plain item.
    auto* tagged = dynamic_cast<TaggedItem*>(target.root.FindItem(QStringLiteral("T"), true));
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->tag, 42);
    // T's owner list hangs under P, as in the source.
    EXPECT_EQ(tagged->Items()->Parent()->ID(), QStringLiteral("P"));
    auto* rating = tagged->FindExtension<RatingAspect>();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->stars, 4);
    EXPECT_EQ(rating->note, QStringLiteral("steady"));
    // Writing the read tree again gives the same bytes, so nothing was added or dropped on read.
    EXPECT_EQ(written(target.root), bytes);

    // Unregisters every later class, so later tests see the registry without them.
    std::vector<QString> names;
    for (const TWkRegisteredClass& c : laterClasses())
        names.push_back(c.name);
    UnregisterClasses(names);
}

TEST_F(ItemsStream, AClassTheRegistryCannotMakeIsRefused) {
    RegisterClasses(laterClasses());
    LaterTree tree;
    // The stream is written while the classes are registered, and they are removed right after.
    const QByteArray bytes = written(tree.source.root);
    std::vector<QString> names;
    for (const TWkRegisteredClass& c : laterClasses())
        names.push_back(c.name);
    UnregisterClasses(names);

    // Only TOrderAspect is registered again in each case. It is the first class met, because the
    // list's Extensions come before its Items, and that is why every message names TOrderAspect.
    const struct {
        const char* what;
        std::vector<TWkRegisteredClass> registered;
        QString message;
    } cases[] = {
        {"unregistered", {}, QStringLiteral("Class TOrderAspect not found")},
        {"without maker",
         {{"TOrderAspect", {"TWkDataItemsAggregatedObject", aggregated, aggregatedBase}}},
         QStringLiteral("Invalid class type")},
        {"made for items only",
         {{"TOrderAspect",
           {"TWkDataItemsAggregatedObject", aggregated, aggregatedBase},
           ExtensionMaker<OrderAspect, TWkBaseDataItem>()}},
         QStringLiteral("Invalid class type")},
    };
    for (const auto& c : cases) {
        RegisterClasses(c.registered);
        TestProvider target;
        try {
            readInto(bytes, target.root);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
        // Removes the case's registration so the next case starts without TOrderAspect.
        UnregisterClasses({"TOrderAspect"});
    }
}
