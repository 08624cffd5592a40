// A kind of element, row cell or header view that no QML file draws is not drawn as nothing: the
// window's registry reports it as a QML error naming the kind, and the self-test fails on any such
// error.

#include <gtest/gtest.h>

#include <QQmlComponent>

#include <memory>
#include <string>

#include "SelfTest.h"
#include "WindowHarness.h"

namespace ost {
namespace {

class EmptyScreen : public ViewController {
  public:
    UiElement body() override { return vstack({}); }
};

struct KindCase {
    const char* lookup;     // the registry's function
    const char* knownKind;  // one it has a file for
    const char* knownFile;
    const char* family;  // as the error names it
};

const KindCase kindCases[] = {
    {"elementFile", "label", "LabelElement.qml", "element kind"},
    {"cellFile", "twoLabel", "TwoLabelCell.qml", "row cell"},
    {"headerFile", "separator", "SeparatorHeader.qml", "header view"},
    {"layerFile", "sheet", "ActionSheetView.qml", "layer"},
};

// The registry's answer for `kind`, through the window's own engine and module.
QString fileFor(WindowHarness& harness, const char* lookup, const char* kind) {
    QQmlComponent probe(&harness.engine());
    probe.setData(QStringLiteral("import QtQml\nimport Ostrel\nQtObject { readonly property string file: "
                                 "Kinds.%1(\"%2\") }\n")
                      .arg(QString::fromLatin1(lookup), QString::fromLatin1(kind))
                      .toUtf8(),
                  QUrl(QStringLiteral("qrc:/kind-probe/KindProbe.qml")));
    std::unique_ptr<QObject> object(probe.create());
    if (object == nullptr) {
        ADD_FAILURE() << probe.errorString().toStdString();
        return QStringLiteral("<not made>");
    }
    return object->property("file").toString();
}

TEST(WindowUnknownKind, AKindNothingDrawsIsAnErrorTheSelfTestCounts) {
    WindowHarness harness(std::make_unique<EmptyScreen>());
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.lookup);
        SelfTest::QmlProblems problems;
        EXPECT_EQ(fileFor(harness, c.lookup, c.knownKind), QString::fromLatin1(c.knownFile));
        EXPECT_TRUE(problems.take().isEmpty());

        EXPECT_EQ(fileFor(harness, c.lookup, "sparkline"), QString());
        QStringList found = problems.take();
        ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
        EXPECT_NE(found.first().indexOf(QStringLiteral("%1 \"sparkline\"").arg(c.family)), -1)
            << found.first().toStdString();

        // An empty place is no kind at all, and no error.
        EXPECT_EQ(fileFor(harness, c.lookup, ""), QString());
        EXPECT_TRUE(problems.take().isEmpty());
    }
}

}  // namespace
}  // namespace ost
