#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QQmlApplicationEngine;
class QQuickItem;

namespace ost {

class MainQueuePump;
class ResourceImageProvider;
class UiBridge;

// --self-test: compiles every QML file of the app, shows a screen with every element kind, shared
// cell and header view (and fails when one of the files the window's registry names for them was
// not drawn), then an alert, an action sheet, the side menu, a modal screen, the developer panel
// (in developer builds) and the HUD over it, and checks that every image the screens name is there
// and readable. Any QML error or warning fails it.
class SelfTest {
  public:
    // While one exists, every warning or error QML reports is kept (and still passed on to the
    // handler before it); any kept problem fails the self-test. One at a time.
    class QmlProblems {
      public:
        QmlProblems();
        ~QmlProblems();
        QmlProblems(const QmlProblems&) = delete;
        QmlProblems& operator=(const QmlProblems&) = delete;
        // The problems kept since the last take.
        QStringList take();

      private:
        static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
        QtMessageHandler previous_ = nullptr;
        QStringList found_;
    };

    SelfTest(QQmlApplicationEngine& engine, UiBridge& bridge, MainQueuePump& pump,
             const ResourceImageProvider& images);

    // 0 when all is well, 1 otherwise; the findings go to stderr.
    int run();

    // Every image name the app's code and resources refer to.
    static QStringList imageNames();

  private:
    bool compileEveryFile();
    bool showEveryKind();
    bool checkImages();
    // Notes the QML files whose objects are under `item` ("LabelElement" of "LabelElement_QMLTYPE_12").
    void noteDrawnFiles(const QQuickItem* item);
    // Whether every file the registry (Kinds) names for an element kind, row cell or header view was
    // drawn at some point.
    bool drewEveryKind();

    QQmlApplicationEngine& engine_;
    UiBridge& bridge_;
    MainQueuePump& pump_;
    const ResourceImageProvider& images_;
    QSet<QString> drawnFiles_;
};

}  // namespace ost
