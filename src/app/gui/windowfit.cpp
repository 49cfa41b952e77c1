/*
 * Fits top-level windows to the available area of their screen. ResizeWithinScreen cuts the wanted
 * size at once and, for a window not yet visible, attaches one FitOnceFramed child that cuts it
 * again on the first paint, once the desktop's frame is known. AvailableWindowSize subtracts that
 * frame (frame geometry less geometry) from the screen's available size, so both cuts use the same
 * rule.
 */
#include "windowfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Object name that marks the helper, so ResizeWithinScreen can find an existing one and never
// attach a second.
const char* const kFitOnceFramed = "FitOnceFramed";

// Cuts its window once more when the window is first painted: by then the desktop has framed
// and mapped it, so the frame's size is known.
class FitOnceFramed : public QObject
{
public:
    explicit FitOnceFramed(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kFitOnceFramed));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is removed before anything else, so only the first paint triggers the second
        // cut. The resize is queued to run after the paint event, not inside it.
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            QWidget* window = m_window;
            QMetaObject::invokeMethod(
                window,
                [window] { window->resize(window->size().boundedTo(AvailableWindowSize(window))); },
                Qt::QueuedConnection);
            deleteLater();
        }
        // Returning false lets the paint go on as usual.
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

QSize AvailableWindowSize(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // expandedTo keeps the result at least 1×1, even when the frame is larger than the screen.
    return (screen->availableGeometry().size() - frame).expandedTo(QSize(1, 1));
}

void ResizeWithinScreen(QWidget* window, QSize wanted)
{
    window->resize(wanted.boundedTo(AvailableWindowSize(window)));
    if (!window->isVisible() &&
        !window->findChild<QObject*>(QLatin1String(kFitOnceFramed), Qt::FindDirectChildrenOnly))
        new FitOnceFramed(window);
}
