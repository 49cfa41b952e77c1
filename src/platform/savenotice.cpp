#include "savenotice.h"

#include "prompt.h"

#include <QCoreApplication>
#include <QThread>

// A program with an event loop says it once the action that saved has returned, on its own
// thread (a save may run on a worker thread, or in the middle of a batch); without one (the
// driver, the tests) at once.
void SavePath::Say(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread()->loopLevel() > 0) {
        QMetaObject::invokeMethod(app, [text] { Prompt::Message(text); }, Qt::QueuedConnection);
        return;
    }
    Prompt::Message(text);
}

QString SavePath::TwoRunsText()
{
    return QStringLiteral("두 번의 실행 내용이 섞여 있을 수 있습니다.");
}
