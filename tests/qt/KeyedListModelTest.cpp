// What a container's model announces when it takes new rows: removes for keys that went, inserts for
// new keys, moves for kept keys in new places, and dataChanged for exactly the roles that changed,
// with the model always consistent (QAbstractItemModelTester) and always holding the new rows.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <string>
#include <vector>

#include "KeyedListModel.h"

namespace ost {
namespace {

// A row named by its key and one value: "a" is keyed "a" with text "a"; "a=x" is keyed "a" with
// text "x"; "label:" has no key (kind "label"), "button:b" is a button keyed "b".
KeyedRow row(const std::string& spec) {
    QString text = QString::fromStdString(spec);
    KeyedRow made;
    made.kind = "label";
    if (int colon = static_cast<int>(text.indexOf(':')); colon >= 0) {
        made.kind = text.left(colon);
        text = text.mid(colon + 1);
    }
    QString key = text.section('=', 0, 0);
    made.key = key;
    made.values = {{"text", text.contains('=') ? text.section('=', 1) : key}};
    return made;
}

std::vector<KeyedRow> rows(const std::vector<std::string>& specs) {
    std::vector<KeyedRow> made;
    for (const auto& spec : specs) {
        made.push_back(row(spec));
    }
    KeyedListModel::assignKeys(made);
    return made;
}

// What the model said while it took `after`, as "inserted 2-3", "removed 0-0", "moved 2->0",
// "changed 1 element".
class Listener {
  public:
    explicit Listener(KeyedListModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             heard.push_back(said("inserted ", range(first, last)));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             heard.push_back(said("removed ", range(first, last)));
                         });
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved,
            [this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                heard.push_back(
                    said("moved ", std::to_string(first)).append("->").append(std::to_string(to)));
            });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged,
            [this, &model](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                std::string names;
                for (int role : roles) {
                    names.append(" ").append(model.roleNames().value(role).toStdString());
                }
                heard.push_back(said("changed ", range(first.row(), last.row())).append(names));
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { heard.push_back("reset"); });
    }
    std::vector<std::string> heard;

  private:
    // Appended rather than joined with `+`: GCC 12 warns falsely on a literal joined to a temporary.
    static std::string said(const char* what, const std::string& detail) {
        return std::string(what).append(detail);
    }
    static std::string range(int first, int last) {
        return first == last ? std::to_string(first)
                             : std::to_string(first).append("-").append(std::to_string(last));
    }
};

std::vector<std::string> texts(const KeyedListModel& model) {
    std::vector<std::string> shown;
    for (int i = 0; i < model.count(); ++i) {
        shown.push_back(model.keyAt(i).toStdString().append("=").append(
            model.valuesAt(i)["text"].toString().toStdString()));
    }
    return shown;
}

TEST(KeyedListModel, AnnouncesRemovesInsertsMovesAndOnlyTheChangedRoles) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"same rows", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"one value changed", {"a", "b", "c"}, {"a", "b=B", "c"}, {"changed 1 element"}},
        {"two rows apart",
         {"a", "b", "c", "d"},
         {"a=A", "b", "c", "d=D"},
         {"changed 0 element", "changed 3 element"}},
        {"rows appended", {"a", "b"}, {"a", "b", "c", "d"}, {"inserted 2-3"}},
        {"row inserted in the middle", {"a", "c"}, {"a", "b", "c"}, {"inserted 1"}},
        {"rows removed from the middle", {"a", "b", "c", "d"}, {"a", "d"}, {"removed 1-2"}},
        {"removed apart", {"a", "b", "c", "d"}, {"b", "d"}, {"removed 2", "removed 0"}},
        {"moved to the front", {"a", "b", "c"}, {"c", "a", "b"}, {"moved 2->0"}},
        {"moved and changed", {"a", "b", "c"}, {"c=C", "a", "b"}, {"moved 2->0", "changed 0 element"}},
        {"swapped", {"a", "b"}, {"b", "a"}, {"moved 1->0"}},
        {"replaced", {"a", "b"}, {"x"}, {"removed 0-1", "inserted 0"}},
        {"from empty", {}, {"a", "b"}, {"inserted 0-1"}},
        {"to empty", {"a", "b"}, {}, {"removed 0-1"}},
        // Rows without an id are keyed by their kind and ordinal: taking the first of two labels away
        // leaves the second where the first was, drawn with the second's values.
        {"keyless rows by ordinal",
         {"label:=x", "label:=y"},
         {"label:=y"},
         {"removed 1", "changed 0 element"}},
        // The same id on another kind is another delegate.
        {"kind changed under one key", {"label:a"}, {"button:a"}, {"removed 0", "inserted 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.update(rows(c.before));
        Listener listener(model);
        model.update(rows(c.after));
        EXPECT_EQ(listener.heard, c.heard);
        KeyedListModel fresh;
        fresh.update(rows(c.after));
        EXPECT_EQ(texts(model), texts(fresh)) << "the model holds the new rows whatever it announced";
    }
}

TEST(KeyedListModel, KeysAreTheIdElseTheKindAndOrdinalAndStayUnique) {
    std::vector<KeyedRow> made = rows({"label:", "button:ok", "label:", "image:", "button:ok"});
    std::vector<std::string> keys;
    for (const auto& r : made) {
        keys.push_back(r.key.toStdString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"label#0", "id:ok", "label#1", "image#0", "id:ok#1"}));
}

// A child model is kept while its row is kept, so a change deep in a screen is heard only by the
// model that holds it.
TEST(KeyedListModel, AKeptRowKeepsItsChildrenModelAndOnlyThatModelHearsTheirChange) {
    auto column = [](std::vector<std::string> inner) {
        KeyedRow stack = row("stack:column");
        stack.children = rows(inner);
        std::vector<KeyedRow> top{stack, row("button:done")};
        KeyedListModel::assignKeys(top);
        return top;
    };
    KeyedListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.update(column({"a", "b"}));
    KeyedListModel* inner = model.itemsAt(0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(model.itemsAt(1), nullptr) << "a leaf has no children's model";
    EXPECT_EQ(model.data(model.index(0), KeyedListModel::ItemsRole).value<QObject*>(), inner);

    Listener outer(model);
    Listener children(*inner);
    model.update(column({"a", "b=B", "c"}));
    EXPECT_EQ(model.itemsAt(0), inner);
    EXPECT_TRUE(outer.heard.empty());
    EXPECT_EQ(children.heard, (std::vector<std::string>{"changed 1 element", "inserted 2"}));

    // A row that stops holding children loses its model: the "items" role changes.
    std::vector<KeyedRow> flat{row("stack:column"), row("button:done")};
    KeyedListModel::assignKeys(flat);
    model.update(flat);
    EXPECT_EQ(model.itemsAt(0), nullptr);
    EXPECT_EQ(outer.heard.back(), "changed 0 items");
}

TEST(KeyedListModel, ExposesItsRolesToQml) {
    KeyedListModel model;
    model.update(rows({"button:ok=Done"}));
    QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names.value(KeyedListModel::KeyRole), "key");
    EXPECT_EQ(names.value(KeyedListModel::KindRole), "kind");
    EXPECT_EQ(names.value(KeyedListModel::ElementRole), "element");
    EXPECT_EQ(names.value(KeyedListModel::ItemsRole), "items");
    EXPECT_EQ(model.data(model.index(0), KeyedListModel::KindRole), "button");
    EXPECT_EQ(model.data(model.index(0), KeyedListModel::KeyRole), "id:ok");
    EXPECT_EQ(model.data(model.index(0), KeyedListModel::ElementRole).toMap()["text"], "Done");
    EXPECT_FALSE(model.data(model.index(1), KeyedListModel::KindRole).isValid());
}

}  // namespace
}  // namespace ost
