#include "ui/lostwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace trinka {
namespace {

// Watches, for as long as it lives, for a question box to show, and answers it yes as soon as its
// own event loop runs.
class AnswerYes : public QObject {
  public:
    AnswerYes() { QCoreApplication::instance()->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            // Queued on the box itself, so it is dropped if the box goes first.
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void CloseLostWindow(QWidget& window) {
    const AnswerYes answer;
    window.close();
}

} // namespace trinka
