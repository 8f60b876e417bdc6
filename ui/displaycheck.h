#pragma once

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <vector>

namespace trinka {

/// Made just before the application object: holds Qt's messages back while the application opens
/// its display. When no display can be opened the player reads one line naming the display that
/// failed, and the program ends with exit code 1, instead of Qt's advice to reinstall and an abort.
/// Otherwise the messages go on, unchanged, to the handler that was there before.
class DisplayCheck {
  public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    /// The application object is made: passes on what was held and restores the previous handler.
    void Opened();

    /// The line printed when no display could be opened.
    static QString FailureLine(const QString& platform, const QString& display, const QString& wayland);

  private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void PassOn(const HeldMessage& message) const;

    QString m_platform; // as asked for with -platform or QT_QPA_PLATFORM, if at all
    QString m_display;  // as asked for with -display or DISPLAY
    std::mutex m_mutex;
    std::vector<HeldMessage> m_held;
    bool m_opened = false;
};

} // namespace trinka
